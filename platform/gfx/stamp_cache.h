#pragma once
// Small shapes and text runs that a surface is drawn with frame after frame
// (map symbols, labels, readouts), kept as coverage masks: a repeat is one
// blend of its mask in the call's colour instead of a new stroke or glyph run.
// A call's pixels depend only on its key, never on what the cache has seen
// before: a key's mask is made at its first sighting, and made the same
// again after an eviction. One cache per surface, used by the thread
// that draws the surface; bounded by the bytes of its masks.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::gfx {

// A stretch of one row of a stamp with ink, its coverage bytes at `offset`.
struct StampRun {
  std::uint16_t row = 0, x = 0, length = 0;
  std::uint32_t offset = 0;
};

struct Stamp {
  enum class State { fresh, made, refused };
  State state = State::fresh;  // just met; made; or not worth a stamp (too dense a large shape)
  int x = 0;                  // device offset of the stamp's corner from the key's anchor pixel
  int y = 0;
  int width = 0;
  int height = 0;
  // The inked stretches of each row: a ring or a slanted line is mostly empty.
  std::vector<StampRun> runs;
  std::vector<std::uint8_t> coverage;
  // The A8 mask itself, kept for a small stamp, for the blends Cairo does
  // (under a clip's edge, in a translucent colour, into 16 bits).
  cairo_surface_t* mask = nullptr;
};

class StampCache {
 public:
  static constexpr std::size_t kDefaultBudget = 8u << 20;
  static constexpr std::size_t kMaxKeys = 8192;

  explicit StampCache(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}
  ~StampCache();
  StampCache(const StampCache&) = delete;
  StampCache& operator=(const StampCache&) = delete;

  // The stamp under the key; a fresh one on its first sighting, for the caller to make.
  Stamp* find(const std::string& key);
  // Gives the noted key its stamp; the cache owns its mask from then on.
  void store(const std::string& key, Stamp stamp);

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
