/*
 * Narrows a list of draw records by a test on each record and hands back another list, so queries
 * can be chained.
 */
#include "platform/gfx/record_list.h"

#include <cmath>

namespace platform::gfx {

RecordList RecordList::find(RecordOp op) const {
  return filter([op](const DrawRecord& r) { return r.op == op; });
}

RecordList RecordList::findText(std::u16string_view text) const {
  return filter([text](const DrawRecord& r) { return r.text.present && r.text.text == text; });
}

// Only a record's own points count, not the lines between them, and a distance equal to the
// tolerance matches. A record without layout points is tested by its device points even when
// layout is asked for.
RecordList RecordList::near(PointD p, double tolerance, bool layout) const {
  return filter([&](const DrawRecord& r) {
    const std::vector<PointD>& pts = (layout && r.hasLayout) ? r.layoutPoints : r.devicePoints;
    for (const PointD& q : pts)
      if (std::hypot(q.x - p.x, q.y - p.y) <= tolerance) return true;
    return false;
  });
}

RecordList RecordList::withPenTag(int tag) const {
  return filter([tag](const DrawRecord& r) { return r.pen.present && r.pen.tag == tag; });
}

RecordList RecordList::withBrushTag(int tag) const {
  return filter([tag](const DrawRecord& r) { return r.brush.present && r.brush.tag == tag; });
}

RecordList RecordList::withFontTag(int tag) const {
  return filter([tag](const DrawRecord& r) { return r.font.present && r.font.tag == tag; });
}

RecordList RecordList::since(std::string_view mark) const {
  std::uint64_t id = 0;
  // Searched from the end, so a repeated mark means its last use: with ids 2 and 5 under one name,
  // records from 5 up are kept, later marks' included.
  for (std::size_t i = records_.size(); i-- > 0;) {
    if (records_[i].mark == mark) {
      id = records_[i].markId;
      break;
    }
  }
  // Id 0 counts as not found; without this, every record would pass the test below.
  if (id == 0) return RecordList();
  return filter([id](const DrawRecord& r) { return r.markId >= id; });
}

std::vector<std::u16string> RecordList::texts() const {
  std::vector<std::u16string> out;
  for (const DrawRecord& r : records_)
    if (r.op == RecordOp::string && r.text.present) out.push_back(r.text.text);
  return out;
}

}  // namespace platform::gfx
