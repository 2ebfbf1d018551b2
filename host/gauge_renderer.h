#pragma once
// Draws a gauge instance the way the host does: its element tree in order,
// each element's frame or value from its callback, its artwork or (for the
// image element of a display) the picture the module drew, text elements in
// their colour. Each element drawn gets the host's on-screen flag back.
#include <cairo.h>

#include <string>

#include "host/artwork_store.h"
#include "host/sim_host.h"

namespace host {

// Paints a picture the module drew at (x, y).
void paintPicture(cairo_t* cr, const platform::gfx::Surface& picture, double x, double y);

// A new ARGB image of the gauge at its own size times `scale`; the caller destroys it.
cairo_surface_t* renderGauge(GaugeInstance& gauge, ArtworkStore& artwork, double scale = 1.0);

// The gauge's size in pixels: its first element's, or its first bitmap's.
void gaugeSize(const GaugeInstance& gauge, ArtworkStore& artwork, int* width, int* height);

// PNG snapshots; false when the file cannot be written.
bool writeGaugePng(GaugeInstance& gauge, ArtworkStore& artwork, const std::string& path, double scale = 1.0);
// The gauges of one window laid out in rows in description order, on a dark ground.
bool writeWindowPng(SimHost& sim, std::int32_t windowId, ArtworkStore& artwork, const std::string& path,
                    double scale = 1.0);
// Every window of the panel that has gauges, one under the other with its name.
bool writeContactSheet(SimHost& sim, ArtworkStore& artwork, const std::string& path, double scale = 1.0);

}  // namespace host
