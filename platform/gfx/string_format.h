#pragma once
// Alignment of text against its point or rectangle. Shared and mutable: later
// draws see what earlier ones set.
#include "platform/gfx/status_holder.h"

namespace platform::gfx {

enum class StringAlignment { near = 0, center = 1, far = 2 };

class StringFormat : public StatusHolder {
 public:
  StringFormat() = default;
  StringFormat(const StringFormat&) = default;
  StringFormat& operator=(const StringFormat&) = default;

  Status setAlignment(StringAlignment a) { return set(alignment_, a); }
  Status setLineAlignment(StringAlignment a) { return set(lineAlignment_, a); }
  StringAlignment alignment() const { return alignment_; }
  StringAlignment lineAlignment() const { return lineAlignment_; }

 private:
  Status set(StringAlignment& field, StringAlignment a) {
    if (Status s = liveness(); s != Status::ok) return note(s);
    if (a != StringAlignment::near && a != StringAlignment::center && a != StringAlignment::far)
      return note(Status::invalidArgument);
    field = a;
    return Status::ok;
  }
  StringAlignment alignment_ = StringAlignment::near;
  StringAlignment lineAlignment_ = StringAlignment::near;
};

}  // namespace platform::gfx
