/*
 * Picks a hatch's fore pixels by remainders kept non-negative, so patterns repeat across zero.
 */
#include "platform/gfx/brush.h"

namespace platform::gfx {

bool HatchBrush::isSet(int style, int x, int y) {
  switch (style) {
    case 2: return (((x - y) % 8) + 8) % 8 == 0;
    case 24: return ((x % 4) + 4) % 4 == 0;
    default: return false;
  }
}

}  // namespace platform::gfx
