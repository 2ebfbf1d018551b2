// The PFD's ILS scales with their marks from a cached layer: the marks move
// only with the layout, the index is drawn over them every frame.
#include "display/ils_scales.h"
#include "display/pfd_display_base.h"

namespace gfx = platform::gfx;

void PfdDisplayBase::drawIlsScaleThroughLayer(const IlsScaleStyle& style, bool vertical, double deviation) {
    gfx::Graphics* g = graphics();
    if (!g) return;
    IlsScaleStyle marks = style;
    marks.indexPen = nullptr;
    LayerKey key;
    key.add(vertical).add(style.spacing).add(style.centre.x).add(style.centre.y).add(style.markShape).add(style.size);
    key.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(style.scalePen)));
    drawThroughLayer(cachedLayer(vertical ? kLayerIlsVertical : kLayerIlsHorizontal), key,
                     [&] { drawIlsScale(*graphics(), marks, vertical, deviation); });
    IlsScaleStyle index = style;
    index.scalePen = nullptr;
    drawIlsScale(*g, index, vertical, deviation);
}
