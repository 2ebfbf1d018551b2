#include "resources/artwork_table.h"

namespace artwork {

namespace {
constexpr Resource kResources[] = {
    {4592, "system", 10, 10, 1, Style::Blank},
};
}  // namespace

std::span<const Resource> resources() { return kResources; }

const Resource* findResource(std::int32_t id) {
    for (const Resource& r : kResources) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

}  // namespace artwork
