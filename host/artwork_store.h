#pragma once
// The gauges' bitmaps by resource id, read from the artwork folder the build
// draws ("<id>.png", frames stacked down the image) and kept once read.
#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>

namespace host {

class ArtworkStore {
public:
    explicit ArtworkStore(std::string folder) : folder_(std::move(folder)) {}
    ~ArtworkStore();
    ArtworkStore(const ArtworkStore&) = delete;
    ArtworkStore& operator=(const ArtworkStore&) = delete;

    // The bitmap of a resource, or null when the folder has none.
    cairo_surface_t* image(std::int32_t id);

private:
    std::string folder_;
    std::map<std::int32_t, cairo_surface_t*> images_;   // null entries remember a missing file
};

}  // namespace host
