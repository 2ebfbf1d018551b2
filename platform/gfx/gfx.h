#pragma once
// The whole drawing layer in one include, for the displays and the host.
// `gfx::` is the short name the displays use for it.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/lifetime.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/region.h"
#include "platform/gfx/status.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/surface.h"

namespace gfx = platform::gfx;
