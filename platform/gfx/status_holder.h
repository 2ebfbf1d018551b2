#pragma once
// Base of every drawing-layer object: keeps the last failure until asked, and
// knows whether the layer is still running for it.
#include "platform/gfx/lifetime.h"
#include "platform/gfx/status.h"

#include <cstdint>

namespace platform::gfx {

class StatusHolder {
 public:
  // Returns the last non-ok status and resets it to ok.
  Status lastStatus() {
    Status s = last_;
    last_ = Status::ok;
    return s;
  }

  // The status a call starts from: notStarted when the object is inert.
  Status liveness() const { return (epoch_ != 0 && epoch_ == currentEpoch()) ? Status::ok : Status::notStarted; }
  bool alive() const { return liveness() == Status::ok; }

 protected:
  StatusHolder() : epoch_(currentEpoch()) {
    if (epoch_ == 0) last_ = Status::notStarted;
  }
  StatusHolder(const StatusHolder& other) : epoch_(currentEpoch()), last_(other.last_) {
    if (epoch_ == 0) last_ = Status::notStarted;
  }
  StatusHolder& operator=(const StatusHolder&) = default;
  ~StatusHolder() = default;

  // Records a call's outcome and passes it on.
  Status note(Status s) {
    if (s != Status::ok) last_ = s;
    return s;
  }
  // Sets a construction-time failure.
  void fail(Status s) { last_ = s; }

 private:
  std::uint64_t epoch_;
  Status last_ = Status::ok;
};

}  // namespace platform::gfx
