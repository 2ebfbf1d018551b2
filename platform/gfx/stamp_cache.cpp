/*
 * A cache of stamps under byte-string keys that drops the least recently used, bounded by total
 * bytes and by number of keys. A hash table of small cells leads to numbered slots holding key and
 * stamp, and a linked list over the same numbers keeps the order of use. A lookup makes a blank
 * entry when the key is new, and storing fills an existing entry. The cache owns the masks it is
 * given and releases them on replacement, eviction and destruction. Nothing here locks the cache's
 * tables.
 */
#include "platform/gfx/stamp_cache.h"

#include <atomic>
#include <cstring>

namespace platform::gfx {
namespace {

std::atomic<bool> stampsOn{true};

std::size_t maskBytes(cairo_surface_t* mask) {
  return mask ? static_cast<std::size_t>(cairo_image_surface_get_stride(mask)) * cairo_image_surface_get_height(mask)
              : 0;
}

// Used both to add to and to subtract from the running total, so a stored stamp must not change
// size in place.
std::size_t stampBytes(const Stamp& stamp) {
  return maskBytes(stamp.mask) + stamp.coverage.size() + stamp.runs.size() * sizeof(StampRun);
}

// Two 64-bit words folded through their 128-bit product: a few cycles for sixteen bytes of key.
std::uint64_t fold(std::uint64_t a, std::uint64_t b) {
  __extension__ typedef unsigned __int128 Wide;
  const Wide product = static_cast<Wide>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

// The copy works at any alignment, and bytes beyond n stay zero.
std::uint64_t load(const char* p, std::size_t n) {
  std::uint64_t word = 0;
  if (n) std::memcpy(&word, p, n);
  return word;
}

}  // namespace

bool stampsEnabled() { return stampsOn.load(std::memory_order_relaxed); }
void setStampsEnabled(bool on) { stampsOn.store(on, std::memory_order_relaxed); }

// Takes sixteen bytes a round while more than sixteen remain, so a 40-byte key has two rounds and
// its last 8 bytes go into the final mix. The length goes in too, since a short tail is padded
// with zeros.
std::uint64_t StampCache::hashKey(std::string_view key) {
  constexpr std::uint64_t k0 = 0xA0761D6478BD642Full, k1 = 0xE7037ED1A0B428DBull, k2 = 0x8EBC6AF09C88C6E3ull;
  const char* p = key.data();
  std::size_t n = key.size();
  std::uint64_t h = k0 ^ n;
  for (; n > 16; p += 16, n -= 16) h = fold(load(p, 8) ^ k1, load(p + 8, 8) ^ h);
  const std::uint64_t a = load(p, n < 8 ? n : 8), b = n > 8 ? load(p + 8, n - 8) : 0;
  return fold(fold(a ^ k1, b ^ h) ^ k2, k1 ^ key.size());
}

StampCache::StampCache(std::size_t budgetBytes, KeyHash hash) : budget_(budgetBytes), hash_(hash) {}

StampCache::~StampCache() {
  // Evicted slots have a null mask, so going through every slot ever made releases each mask once.
  for (std::uint32_t s = 0; s < made_; ++s)
    if (cairo_surface_t* mask = slot(s).stamp.mask) cairo_surface_destroy(mask);
}

Stamp* StampCache::find(std::string_view key) {
  const std::uint64_t hash = hash_(key);
  std::uint32_t s = lookup(key, hash);
  if (s != kNone) {
    if (s != newest_) {
      unlink(s);
      pushFront(s);
    }
    foundNext(s);
    return &slot(s).stamp;
  }
  while (count_ >= kMaxKeys) evictOldest();
  // Keeps at least half the cells empty, which keeps searches short and gives them an empty cell
  // to stop at. With 64 cells the 33rd key doubles the table.
  if ((count_ + 1) * 2 > cells_.size()) grow();
  // Freed slots are used first. New ones come in chunks that do not move, so pointers to stamps
  // survive growth, and links_ gets one entry for each slot so that the numbers match.
  if (free_.empty()) {
    if (made_ % kChunk == 0) chunks_.push_back(std::make_unique<Slot[]>(kChunk));
    s = made_++;
    links_.emplace_back();
  } else {
    s = free_.back();
    free_.pop_back();
  }
  Slot& entry = slot(s);
  entry.setKey(key);
  entry.hash = hash;
  insertCell({s, static_cast<std::uint32_t>(hash)});
  pushFront(s);
  ++count_;
  foundNext(s);
  return &entry.stamp;
}

// Takes over the mask in every case: it is either kept or destroyed here. A key without a slot is
// not added.
void StampCache::store(std::string_view key, Stamp stamp) {
  const std::uint32_t s = lookup(key, hash_(key));
  const std::size_t size = stampBytes(stamp);
  if (s == kNone || size > budget_) {
    if (stamp.mask) cairo_surface_destroy(stamp.mask);
    // Larger than the whole budget: drawn as asked from now on.
    if (s != kNone) slot(s).stamp.state = Stamp::State::refused;
    return;
  }
  Stamp& kept = slot(s).stamp;
  // The old size leaves the total before the new one enters: replacing 300 bytes with 500 adds
  // 200.
  bytes_ -= stampBytes(kept);
  if (kept.mask) cairo_surface_destroy(kept.mask);
  bytes_ += size;
  kept = std::move(stamp);
  kept.serial = ++serials_;
  // The newest key is at the front, so eviction never reaches it first.
  while (bytes_ > budget_ && count_ > 1) evictOldest();
}

// Needs at least one key. The slot's hash must still be intact when its cell is erased, because
// the search for the cell starts from it.
void StampCache::evictOldest() {
  const std::uint32_t s = oldest_;
  Slot& entry = slot(s);
  bytes_ -= stampBytes(entry.stamp);
  if (entry.stamp.mask) cairo_surface_destroy(entry.stamp.mask);
  entry.stamp = Stamp{};
  eraseCell(s);
  unlink(s);
  free_.push_back(s);
  --count_;
}

std::uint32_t StampCache::lookup(std::string_view key, std::uint64_t hash) const {
  if (cells_.empty()) return kNone;
  const std::size_t mask = cells_.size() - 1;
  // The low 32 bits choose the first cell and screen out most other keys without touching their
  // slots; the full hash and the key then decide. The table size is a power of two, so the mask
  // acts as a remainder: with 64 cells, tag 130 starts at cell 2.
  const auto tag = static_cast<std::uint32_t>(hash);
  for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
    const Cell& cell = cells_[i];
    if (cell.slot == kNone) return kNone;  // the table is never full
    if (cell.tag == tag) {
      const Slot& entry = slot(cell.slot);
      if (entry.hash == hash && entry.key() == key) return cell.slot;
    }
  }
}

void StampCache::Slot::setKey(std::string_view key) {
  length = static_cast<std::uint32_t>(key.size());
  if (key.size() <= kShortKey) {
    if (!key.empty()) std::memcpy(shortKey, key.data(), key.size());
  } else {
    longKey.assign(key);  // into the bytes an evicted key left
  }
}

// Does not look for duplicates and relies on an empty cell being there.
void StampCache::insertCell(Cell cell) {
  const std::size_t mask = cells_.size() - 1;
  std::size_t i = cell.tag & mask;
  while (cells_[i].slot != kNone) i = (i + 1) & mask;
  cells_[i] = cell;
}

// Linear probing without tombstones: the cells after the freed one that may
// move back into it do, so every key stays reachable from its home cell.
void StampCache::eraseCell(std::uint32_t s) {
  const std::size_t mask = cells_.size() - 1;
  std::size_t hole = slot(s).hash & mask;
  while (cells_[hole].slot != s) hole = (hole + 1) & mask;
  for (std::size_t j = (hole + 1) & mask; cells_[j].slot != kNone; j = (j + 1) & mask) {
    const std::size_t home = cells_[j].tag & mask;
    // A cell may move back if the hole is not before its home. With the hole at 5, a key in cell 7
    // whose home is 4 moves (3 >= 2); one whose home is 6 stays (1 < 2), as a search from 6 would
    // miss cell 5. The mask makes the distances hold across the table's end.
    if (((j - home) & mask) >= ((j - hole) & mask)) {
      cells_[hole] = cells_[j];
      hole = j;
    }
  }
  cells_[hole] = Cell{};
}

void StampCache::grow() {
  std::vector<Cell> old = std::move(cells_);
  cells_.assign(old.empty() ? 64 : 2 * old.size(), Cell{});
  // The home cell depends on the table size, so every cell is placed anew, from its stored tag
  // alone.
  for (const Cell& cell : old)
    if (cell.slot != kNone) insertCell(cell);
}

// Only a hint: a wrong guess (the frame drew otherwise, the key was evicted) costs a fetch.
void StampCache::foundNext(std::uint32_t s) {
  if (s == lastFound_) return;  // found again (just made): the guess stands
  if (lastFound_ != kNone) {
    Link& last = links_[lastFound_];
    const Slot& found = slot(s);
    last.then = s;
    last.thenTag = static_cast<std::uint32_t>(found.hash);
    // These pointers may be out of date by the time they are used, so they may only be prefetched,
    // which does not fault on a bad address, and not read through.
    last.thenRuns = found.stamp.runs.data();
    last.thenCoverage = found.stamp.coverage.data();
  }
  lastFound_ = s;
  const Link& link = links_[s];
  if (link.then == kNone) return;
  // Worked out from the tag each time, since the table may have grown since the guess was noted.
  __builtin_prefetch(&cells_[link.thenTag & (cells_.size() - 1)]);
  const char* next = reinterpret_cast<const char*>(&slot(link.then));
  for (std::size_t line = 0; line < 3; ++line) __builtin_prefetch(next + 64 * line);
  if (link.thenRuns) __builtin_prefetch(link.thenRuns);
  if (link.thenCoverage) __builtin_prefetch(link.thenCoverage);
}

// At either end of the list there is no neighbour to update, so newest_ or oldest_ takes the new
// value instead.
void StampCache::unlink(std::uint32_t s) {
  Link& link = links_[s];
  (link.newer != kNone ? links_[link.newer].older : newest_) = link.older;
  (link.older != kNone ? links_[link.older].newer : oldest_) = link.newer;
  link.newer = link.older = kNone;
}

// The slot must not be in the list already. In an empty list it becomes both newest and oldest.
void StampCache::pushFront(std::uint32_t s) {
  links_[s].newer = kNone;
  links_[s].older = newest_;
  (newest_ != kNone ? links_[newest_].newer : oldest_) = s;
  newest_ = s;
}

}  // namespace platform::gfx
