#pragma once
// A snapshot of records with the filters tests chain:
//   recorder.since("frame 3").findText(u"FL350").withBrushTag(12)
#include "platform/gfx/draw_record.h"

#include <string_view>
#include <vector>

namespace platform::gfx {

class RecordList {
 public:
  RecordList() = default;
  explicit RecordList(std::vector<DrawRecord> records) : records_(std::move(records)) {}

  RecordList find(RecordOp op) const;
  RecordList findText(std::u16string_view text) const;
  // Records with a key point (or, for text, the anchor) within `tolerance` of
  // `p`, in layout units when the surface has them and `layout` is set.
  RecordList near(PointD p, double tolerance, bool layout = true) const;
  RecordList withPenTag(int tag) const;
  RecordList withBrushTag(int tag) const;
  RecordList withFontTag(int tag) const;
  // Records after the last mark with this label.
  RecordList since(std::string_view mark) const;
  std::vector<std::u16string> texts() const;

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  const DrawRecord& operator[](std::size_t i) const { return records_[i]; }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }
  const std::vector<DrawRecord>& records() const { return records_; }

 private:
  template <class Pred>
  RecordList filter(Pred pred) const {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : records_)
      if (pred(r)) out.push_back(r);
    return RecordList(std::move(out));
  }
  std::vector<DrawRecord> records_;
};

}  // namespace platform::gfx
