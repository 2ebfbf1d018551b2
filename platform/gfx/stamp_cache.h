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
#include <memory>
#include <string>
#include <string_view>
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
  // Told apart from every other stamp the cache kept, before or since; 0 for one it does not keep.
  std::uint64_t serial = 0;
};

// The cache looks a key up by a 64-bit hash of its bytes in an open table and
// then compares the bytes themselves, so two keys share a stamp only when
// they are equal. Its entries are reused slots linked by index from the most
// to the least recently used: a hit allocates nothing.
class StampCache {
 public:
  static constexpr std::size_t kDefaultBudget = 8u << 20;
  static constexpr std::size_t kMaxKeys = 8192;
  using KeyHash = std::uint64_t (*)(std::string_view key);

  // `hash` is for tests that make keys collide; the default spreads them well.
  explicit StampCache(std::size_t budgetBytes = kDefaultBudget, KeyHash hash = hashKey);
  ~StampCache();
  StampCache(const StampCache&) = delete;
  StampCache& operator=(const StampCache&) = delete;

  // The stamp under the key; a fresh one on its first sighting, for the caller to make.
  Stamp* find(std::string_view key);
  // Gives the noted key its stamp; the cache owns its mask from then on.
  void store(std::string_view key, Stamp stamp);

  std::size_t bytes() const { return bytes_; }
  std::size_t keys() const { return count_; }

  static std::uint64_t hashKey(std::string_view key);

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  // Most keys are under 160 bytes: held in the slot, beside the stamp they
  // find, a hit reads a few neighbouring lines. A longer one is kept apart.
  static constexpr std::size_t kShortKey = 160;
  struct alignas(64) Slot {
    std::uint64_t hash = 0;
    Stamp stamp;
    std::uint32_t length = 0;
    char shortKey[kShortKey];
    std::string longKey;
    std::string_view key() const { return {length <= kShortKey ? shortKey : longKey.data(), length}; }
    void setKey(std::string_view key);
  };
  // Neighbours in the order of use, apart from the slots so that moving a
  // key to the front touches little memory; and the key found next the last
  // time this one was (a frame draws its calls in the order the last did),
  // with its hash's low half, to fetch its cell and slot ahead of the call,
  // and where its runs and coverage were, to fetch them too (a guess that
  // has gone stale is only an address never read).
  struct Link {
    std::uint32_t newer = kNone, older = kNone;
    std::uint32_t then = kNone, thenTag = 0;
    const void* thenRuns = nullptr;
    const void* thenCoverage = nullptr;
  };
  // A table cell: the slot (kNone if empty) and the hash's low half, to
  // pass over most other keys without reading their bytes.
  struct Cell {
    std::uint32_t slot = kNone, tag = 0;
  };

  std::uint32_t lookup(std::string_view key, std::uint64_t hash) const;
  void insertCell(Cell cell);
  void eraseCell(std::uint32_t s);
  void grow();
  void unlink(std::uint32_t s);
  void pushFront(std::uint32_t s);
  void evictOldest();
  void foundNext(std::uint32_t s);

  std::size_t budget_;
  KeyHash hash_;
  std::size_t bytes_ = 0;
  std::uint64_t serials_ = 0;
  std::size_t count_ = 0;
  // Slots in chunks: a stamp found stays where it is while others are added,
  // and slots made one after another (as a frame first meets its keys) lie together.
  static constexpr std::size_t kChunk = 32;
  Slot& slot(std::uint32_t s) { return chunks_[s / kChunk][s % kChunk]; }
  const Slot& slot(std::uint32_t s) const { return chunks_[s / kChunk][s % kChunk]; }
  std::vector<std::unique_ptr<Slot[]>> chunks_;
  std::uint32_t made_ = 0;  // slots handed out so far
  std::vector<Link> links_;
  std::vector<std::uint32_t> free_;
  std::vector<Cell> cells_;  // a power of two in size, at most half full
  std::uint32_t newest_ = kNone, oldest_ = kNone;
  std::uint32_t lastFound_ = kNone;
};

// Whether the Cairo back end uses stamps at all (on unless switched off, to
// time and compare the drawing without them).
bool stampsEnabled();
void setStampsEnabled(bool on);

}  // namespace platform::gfx
