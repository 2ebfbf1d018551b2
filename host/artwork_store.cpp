/*
 * Loads a PNG through cairo when its id is first asked for, then serves the same surface, which
 * the store owns and destroys.
 */
#include "host/artwork_store.h"

namespace host {

ArtworkStore::~ArtworkStore() {
    for (auto& [id, image] : images_) {
        if (image) cairo_surface_destroy(image);
    }
}

cairo_surface_t* ArtworkStore::image(std::int32_t id) {
    auto found = images_.find(id);
    if (found != images_.end()) return found->second;
    std::string path = folder_ + "/" + std::to_string(id) + ".png";
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through an error surface, not a null pointer, so the status
    // decides.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        image = nullptr;
    }
    images_[id] = image;
    return image;
}

}  // namespace host
