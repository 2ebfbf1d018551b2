#pragma once
// A path's figures appended to a Cairo context's current path, in its user units.
#include "platform/gfx/path_data.h"

#include <cairo.h>

namespace platform::gfx {

void appendPathTo(cairo_t* cr, const PathData& path);

}  // namespace platform::gfx
