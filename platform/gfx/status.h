#pragma once
// Result of every drawing-layer call. Nothing in the layer throws; a failure is
// returned and also kept by the object it happened on (see StatusHolder).
namespace platform::gfx {

enum class Status {
  ok = 0,
  invalidArgument,
  outOfMemory,
  wrongState,
  notImplemented,
  familyNotFound,
  notStarted,
  genericError,
};

const char* statusName(Status status);

}  // namespace platform::gfx
