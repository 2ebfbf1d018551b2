#pragma once
// The process-wide table of live surfaces by device context. The host and the
// module it loads each carry the drawing layer, but a device context the host
// hands to a gauge must name the same surface in both, as it does on the
// real platform; so the table lives in one shared library that both use.
#include <cstdint>

namespace platform::gfx::registry {

// A new id, unique in the process.
std::uintptr_t nextSurfaceId();
void addSurface(std::uintptr_t id, void* surface);
void removeSurface(std::uintptr_t id);
// The surface of an id, null when none lives.
void* findSurface(std::uintptr_t id);

// Objects a copy of the layer keeps to the end of the process (its text
// engine, whose faces the shared font caches may hold): listed here they stay
// reachable even after the module that made them is unloaded.
void keepForever(const void* object);

}  // namespace platform::gfx::registry
