/*
 * Keeps drawing records in arrival order and writes them out as JSON. Records are numbered from
 * one counter, and a mark remembers the number the next record will get, so a cut at a mark is a
 * comparison of numbers. One mutex guards the records, marks and counters; queries return copies,
 * which callers filter without holding it. Writing takes such a snapshot and turns it into text
 * record by record through the small formatting helpers.
 */
#include "platform/gfx/recorder.h"

#include "platform/gfx/wide_text.h"

#include <cstdio>
#include <fstream>

namespace platform::gfx {
namespace {

std::string num(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// Quoted because JSON has no hexadecimal numbers, and padded to eight digits, so 0xFF prints as
// 000000FF.
std::string hex(Argb v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\"%08X\"", v);
  return buf;
}

std::string quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

std::string points(const std::vector<PointD>& pts) {
  std::string out = "[";
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (i) out += ",";
    out += "[" + num(pts[i].x) + "," + num(pts[i].y) + "]";
  }
  return out + "]";
}

// Null tells a box that holds nothing from a real box of zero size.
std::string box(const BoundsD& b) {
  if (!b.valid) return "null";
  return "[" + num(b.minX) + "," + num(b.minY) + "," + num(b.maxX) + "," + num(b.maxY) + "]";
}

std::string rect(const RectF& r) {
  return "[" + num(r.x) + "," + num(r.y) + "," + num(r.width) + "," + num(r.height) + "]";
}

}  // namespace

// The sequence number is read but not used up: after three records the mark stores 4, and the next
// record gets 4. The id tells apart marks that share a label.
void Recorder::mark(std::string label) {
  std::lock_guard lock(mutex_);
  marks_.push_back({std::move(label), nextMark_++, nextSeq_});
}

// Numbering and storing happen under one lock, so the order in the log matches the sequence
// numbers. A record that comes before any mark keeps the label and id it arrived with.
void Recorder::append(DrawRecord record) {
  std::lock_guard lock(mutex_);
  record.seq = nextSeq_++;
  if (!marks_.empty()) {
    record.mark = marks_.back().label;
    record.markId = marks_.back().id;
  }
  records_.push_back(std::move(record));
}

RecordList Recorder::records() const {
  std::lock_guard lock(mutex_);
  return RecordList(records_);
}

RecordList Recorder::since(std::string_view label) const {
  std::lock_guard lock(mutex_);
  // Walks from the newest mark back, so a repeated label means its latest use. The result runs to
  // the end of the log, across later marks with other labels; an unknown label gives an empty
  // list.
  for (std::size_t i = marks_.size(); i-- > 0;) {
    if (marks_[i].label != label) continue;
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : records_)
      if (r.seq >= marks_[i].firstSeq) out.push_back(r);
    return RecordList(std::move(out));
  }
  return RecordList();
}

std::size_t Recorder::size() const {
  std::lock_guard lock(mutex_);
  return records_.size();
}

// The counters run on, so numbers and mark ids handed out before a clear are not reused after it.
void Recorder::clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
  marks_.clear();
}

// Reads nothing but the record, so it needs no lock. Rect, layout, pen, brush, font and text are
// left out when absent, while an invalid box or a missing clip is written as null.
std::string Recorder::toJson(const DrawRecord& r) {
  std::string s = "{";
  s += "\"seq\":" + std::to_string(r.seq);
  s += ",\"mark\":" + quote(r.mark);
  s += ",\"surface\":{\"id\":" + std::to_string(r.surfaceId) + ",\"name\":" + quote(r.surfaceName) +
       ",\"size\":[" + std::to_string(r.surfaceWidth) + "," + std::to_string(r.surfaceHeight) +
       "],\"format\":\"" + pixelFormatName(r.surfaceFormat) + "\"}";
  s += ",\"op\":\"" + std::string(recordOpName(r.op)) + "\"";
  s += ",\"status\":\"" + std::string(statusName(r.status)) + "\"";
  std::vector<PointD> local;
  for (const PointF& p : r.localPoints) local.push_back({p.x, p.y});
  s += ",\"local\":{\"points\":" + points(local);
  if (r.hasLocalRect) s += ",\"rect\":" + rect(r.localRect);
  if (r.op == RecordOp::arc || r.op == RecordOp::fillPie)
    s += ",\"start\":" + num(r.startAngle) + ",\"sweep\":" + num(r.sweepAngle);
  s += "}";
  s += ",\"device\":{\"points\":" + points(r.devicePoints) + ",\"box\":" + box(r.deviceBox) + "}";
  if (r.hasLayout) s += ",\"layout\":{\"points\":" + points(r.layoutPoints) + ",\"box\":" + box(r.layoutBox) + "}";
  const Affine& m = r.matrix;
  s += ",\"matrix\":[" + num(m.m11) + "," + num(m.m12) + "," + num(m.m21) + "," + num(m.m22) + "," + num(m.dx) +
       "," + num(m.dy) + "],\"depth\":" + std::to_string(r.depth);
  if (r.pen.present) {
    s += ",\"pen\":{\"argb\":" + hex(r.pen.argb) + ",\"width\":" + num(r.pen.width) +
         ",\"deviceWidth\":" + num(r.pen.deviceWidth) + ",\"dash\":[";
    for (std::size_t i = 0; i < r.pen.dash.size(); ++i) s += (i ? "," : "") + num(r.pen.dash[i]);
    s += "],\"cap\":" + std::to_string(r.pen.endCap) + ",\"tag\":" + std::to_string(r.pen.tag) + "}";
  }
  if (r.brush.present) {
    s += ",\"brush\":{\"kind\":\"" + std::string(r.brush.hatch ? "hatch" : "solid") + "\",\"argb\":" + hex(r.brush.argb);
    if (r.brush.hatch) s += ",\"style\":" + std::to_string(r.brush.hatchStyle) + ",\"back\":" + hex(r.brush.back);
    s += ",\"tag\":" + std::to_string(r.brush.tag) + "}";
  }
  if (r.font.present) {
    // The family is UTF-16 and quote works on bytes, so it is re-encoded as UTF-8 first; the face
    // goes in as it is.
    s += ",\"font\":{\"family\":" + quote(encodeUtf8(decodeUtf16(r.font.family))) + ",\"face\":" + quote(r.font.face) +
         ",\"size\":" + num(r.font.size) + ",\"style\":" + std::to_string(r.font.style) +
         ",\"tag\":" + std::to_string(r.font.tag) + "}";
  }
  if (r.text.present) {
    const RecordedText& t = r.text;
    s += ",\"text\":{\"utf16\":" + quote(encodeUtf8(decodeUtf16(t.text))) + ",\"shown\":" + quote(t.shown) +
         ",\"length\":" + std::to_string(t.length);
    if (t.hasFormat)
      s += ",\"format\":[" + std::to_string(t.alignment) + "," + std::to_string(t.lineAlignment) + "]";
    else
      s += ",\"format\":null";
    if (t.inRect)
      s += ",\"rect\":" + rect(t.rect);
    else
      s += ",\"point\":[" + num(t.point.x) + "," + num(t.point.y) + "]";
    s += ",\"box\":" + rect(t.box) + ",\"deviceBox\":" + box(t.deviceBox);
    if (r.hasLayout) s += ",\"layoutBox\":" + box(t.layoutBox);
    s += ",\"lines\":" + std::to_string(t.lineCount) + "}";
  }
  s += ",\"state\":{\"smoothing\":" + std::to_string(r.smoothing) + ",\"textHint\":" + std::to_string(r.textHint) +
       ",\"clip\":";
  if (r.clipped)
    s += "{\"box\":" + box(r.clipBox) + ",\"shapes\":" + std::to_string(r.clipShapes) + "}";
  else
    s += "null";
  s += "}";
  if (r.op == RecordOp::image)
    s += ",\"image\":{\"source\":" + std::to_string(r.imageSource) + ",\"dest\":[" + num(r.imageDest.x) + "," +
         num(r.imageDest.y) + "]}";
  if (r.op == RecordOp::clear) s += ",\"clear\":" + hex(r.clearArgb);
  return s + "}";
}

// Works on a snapshot, so drawing can go on logging during the file output, and records added
// meanwhile are not in the file. Binary mode keeps the line end a single byte on every platform.
bool Recorder::writeText(const std::string& path) const {
  RecordList all = records();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const DrawRecord& r : all) out << toJson(r) << '\n';
  return static_cast<bool>(out);
}

}  // namespace platform::gfx
