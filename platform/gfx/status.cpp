#include "platform/gfx/status.h"

namespace platform::gfx {

const char* statusName(Status status) {
  switch (status) {
    case Status::ok: return "ok";
    case Status::invalidArgument: return "invalidArgument";
    case Status::outOfMemory: return "outOfMemory";
    case Status::wrongState: return "wrongState";
    case Status::notImplemented: return "notImplemented";
    case Status::familyNotFound: return "familyNotFound";
    case Status::notStarted: return "notStarted";
    case Status::genericError: return "genericError";
  }
  return "unknown";
}

}  // namespace platform::gfx
