#pragma once
// Thread-safe, append-only log of drawing calls, shared by the surfaces that
// name it. Host and tests insert marks ("frame 12 / gauge PFD") to cut it up.
#include "platform/gfx/draw_record.h"
#include "platform/gfx/record_list.h"

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {

class Recorder {
 public:
  explicit Recorder(bool verbose = false) : verbose_(verbose) {}

  // Verbose logs also measures, clips, containers, saves, transforms and hints.
  void setVerbose(bool on) { verbose_.store(on); }
  bool verbose() const { return verbose_.load(); }
  // A log of the texts drawn alone (a witness of what the screens show):
  // other calls are not logged, and the drawing does not change for it. A
  // surface whose log keeps every call is drawn call by call instead.
  void setTextsOnly(bool on) { textsOnly_.store(on); }
  bool textsOnly() const { return textsOnly_.load(); }

  void mark(std::string label);
  void append(DrawRecord record);

  RecordList records() const;
  RecordList since(std::string_view mark) const;
  RecordList find(RecordOp op) const { return records().find(op); }
  RecordList findText(std::u16string_view text) const { return records().findText(text); }
  RecordList near(PointD p, double tolerance, bool layout = true) const { return records().near(p, tolerance, layout); }
  RecordList withPenTag(int tag) const { return records().withPenTag(tag); }
  RecordList withBrushTag(int tag) const { return records().withBrushTag(tag); }
  RecordList withFontTag(int tag) const { return records().withFontTag(tag); }
  std::vector<std::u16string> texts() const { return records().texts(); }
  std::size_t size() const;
  void clear();

  // One JSON object per line, floats with fixed precision.
  bool writeText(const std::string& path) const;
  static std::string toJson(const DrawRecord& r);

 private:
  struct Mark {
    std::string label;
    std::uint64_t id;
    std::uint64_t firstSeq;
  };
  mutable std::mutex mutex_;
  std::vector<DrawRecord> records_;
  std::vector<Mark> marks_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t nextMark_ = 1;
  std::atomic<bool> verbose_;
  std::atomic<bool> textsOnly_{false};
};

}  // namespace platform::gfx
