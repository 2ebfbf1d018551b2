/*
 * Hands out surface ids from an atomic counter and maps ids to surface pointers under one mutex.
 * The table does not own the surfaces, so an entry must be removed before its surface is
 * destroyed, or a lookup returns a dangling pointer.
 */
#include "platform/gfx/registry/surface_registry.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::gfx::registry {

namespace {
std::atomic<std::uintptr_t> nextId{1};
std::mutex liveMutex;
// Built on first use, so it is ready even for calls made during static initialisation.
std::unordered_map<std::uintptr_t, void*>& live() {
    static std::unordered_map<std::uintptr_t, void*> table;
    return table;
}
}  // namespace

std::uintptr_t nextSurfaceId() { return nextId.fetch_add(1); }

void addSurface(std::uintptr_t id, void* surface) {
    std::lock_guard lock(liveMutex);
    live()[id] = surface;
}

void removeSurface(std::uintptr_t id) {
    std::lock_guard lock(liveMutex);
    live().erase(id);
}

void* findSurface(std::uintptr_t id) {
    std::lock_guard lock(liveMutex);
    auto it = live().find(id);
    return it == live().end() ? nullptr : it->second;
}

void keepForever(const void* object) {
    // Never destroyed either, so the objects stay reachable through the exit handlers.
    static auto* kept = new std::vector<const void*>();
    std::lock_guard lock(liveMutex);
    kept->push_back(object);
}

}  // namespace platform::gfx::registry
