#include "platform/gfx/stamp_cache.h"

#include <atomic>

namespace platform::gfx {
namespace {

std::atomic<bool> stampsOn{true};

std::size_t maskBytes(cairo_surface_t* mask) {
  return mask ? static_cast<std::size_t>(cairo_image_surface_get_stride(mask)) * cairo_image_surface_get_height(mask)
              : 0;
}

std::size_t stampBytes(const Stamp& stamp) {
  return maskBytes(stamp.mask) + stamp.coverage.size() + stamp.runs.size() * sizeof(StampRun);
}

}  // namespace

bool stampsEnabled() { return stampsOn.load(std::memory_order_relaxed); }
void setStampsEnabled(bool on) { stampsOn.store(on, std::memory_order_relaxed); }

StampCache::~StampCache() {
  for (auto& [key, entry] : map_)
    if (entry.stamp.mask) cairo_surface_destroy(entry.stamp.mask);
}

Stamp* StampCache::find(const std::string& key) {
  auto it = map_.find(key);
  if (it == map_.end()) {
    while (map_.size() >= kMaxKeys) evictOldest();
    ages_.push_front(key);
    return &map_.emplace(key, Entry{Stamp{}, ages_.begin()}).first->second.stamp;
  }
  ages_.splice(ages_.begin(), ages_, it->second.age);
  return &it->second.stamp;
}

void StampCache::store(const std::string& key, Stamp stamp) {
  auto it = map_.find(key);
  const std::size_t size = stampBytes(stamp);
  if (it == map_.end() || size > budget_) {
    if (stamp.mask) cairo_surface_destroy(stamp.mask);
    // Larger than the whole budget: drawn as asked from now on.
    if (it != map_.end()) it->second.stamp.state = Stamp::State::refused;
    return;
  }
  bytes_ -= stampBytes(it->second.stamp);
  if (it->second.stamp.mask) cairo_surface_destroy(it->second.stamp.mask);
  bytes_ += size;
  it->second.stamp = std::move(stamp);
  // The newest key is at the front, so eviction never reaches it first.
  while (bytes_ > budget_ && map_.size() > 1) evictOldest();
}

void StampCache::evictOldest() {
  auto it = map_.find(ages_.back());
  bytes_ -= stampBytes(it->second.stamp);
  if (it->second.stamp.mask) cairo_surface_destroy(it->second.stamp.mask);
  map_.erase(it);
  ages_.pop_back();
}

}  // namespace platform::gfx
