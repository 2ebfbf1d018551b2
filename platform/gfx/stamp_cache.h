#pragma once
// Small shapes and text runs that a surface is drawn with frame after frame
// (map symbols, labels, readouts), kept as coverage masks: a repeat is one
// blend of its mask in the call's colour instead of a new stroke or glyph run.
// A key is only worth a mask when it comes back, so its first sighting is
// only noted and drawn as usual. One cache per surface, used by the thread
// that draws the surface; bounded by the bytes of its masks.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::gfx {

struct Stamp {
  cairo_surface_t* mask = nullptr;  // A8; null while the key has been seen only once
  int x = 0;                        // device offset of the mask's corner from the key's anchor pixel
  int y = 0;
  // Per row, the columns [first, last) that have ink: a thin slanted line's
  // mask is mostly empty.
  std::vector<std::uint16_t> spans;
};

class StampCache {
 public:
  static constexpr std::size_t kDefaultBudget = 4u << 20;
  static constexpr std::size_t kMaxKeys = 8192;

  explicit StampCache(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}
  ~StampCache();
  StampCache(const StampCache&) = delete;
  StampCache& operator=(const StampCache&) = delete;

  // The stamp under the key, or null on its first sighting (which is noted).
  // A key seen before but without a mask yet gives a stamp whose mask is null.
  Stamp* find(const std::string& key);
  // Gives the noted key its mask; the cache owns it from then on.
  void store(const std::string& key, cairo_surface_t* mask, int x, int y, std::vector<std::uint16_t> spans = {});

  std::size_t bytes() const { return bytes_; }
  std::size_t keys() const { return map_.size(); }

 private:
  struct Entry {
    Stamp stamp;
    std::list<std::string>::iterator age;
  };
  void evictOldest();

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::list<std::string> ages_;  // front: most recently used
  std::unordered_map<std::string, Entry> map_;
};

// Whether the Cairo back end uses stamps at all (on unless switched off, to
// time and compare the drawing without them).
bool stampsEnabled();
void setStampsEnabled(bool on);

}  // namespace platform::gfx
