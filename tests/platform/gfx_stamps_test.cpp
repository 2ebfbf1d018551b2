// Repeated small shapes and texts drawn through their masks: what the pixels
// show must be what the calls would have drawn one by one.
#include "tests/platform/gfx_test_support.h"

#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/path.h"
#include "platform/gfx/region.h"
#include "platform/gfx/stamp_cache.h"

#include <cstdlib>
#include <functional>
#include <list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace gfxtest {
namespace {

constexpr Argb kGrey = 0xFF404850;

class GfxStamps : public GfxTest {
 protected:
  ~GfxStamps() override { setStampsEnabled(true); }

  // The scene drawn three times with stamps (masks made, then reused) against once without.
  void drawBothWays(PixelFormat format, const std::function<void(Graphics&)>& scene) {
    setStampsEnabled(true);
    for (int i = 0; i < 3; ++i) {
      Graphics g(stamped_[format]);
      g.clear(kGrey);
      scene(g);
    }
    setStampsEnabled(false);
    Graphics g(direct_[format]);
    g.clear(kGrey);
    scene(g);
    setStampsEnabled(true);
  }
  // Far: by more than a sixteenth of a pixel's edge can make.
  PixelDifference compare(PixelFormat format) {
    return pixelDifference(surfaceOf(stamped_, format), surfaceOf(direct_, format), kGrey, 24);
  }

  struct Pair {
    Surface rgb24{160, 120, PixelFormat::rgb24};
    Surface argb32{160, 120, PixelFormat::argb32};
    Surface rgb565{160, 120, PixelFormat::rgb565};
    Surface& operator[](PixelFormat f) {
      return f == PixelFormat::rgb24 ? rgb24 : f == PixelFormat::argb32 ? argb32 : rgb565;
    }
  };
  static const Surface& surfaceOf(Pair& p, PixelFormat f) { return p[f]; }
  Pair stamped_, direct_;
  FontFamily sans_{u"Arial"};
};

TEST_F(GfxStamps, ATextRunFromItsMaskIsThePixelsOfTheRunItself) {
  struct Case {
    PixelFormat format;
    float size, x, y, degrees;
    TextHint hint;
    Argb colour;
  } cases[] = {
      {PixelFormat::rgb24, 14, 10.3f, 40.8f, 0, TextHint::antiAlias, 0xFF00FF00},
      {PixelFormat::rgb24, 22, 11.62f, 52.1f, 0, TextHint::clearTypeGridFit, 0xFFFFFFFF},
      {PixelFormat::rgb24, 9, 7.5f, 30.5f, 0, TextHint::singleBitGridFit, 0xFF00FFFF},
      {PixelFormat::argb32, 18, 20.37f, 60.91f, 30, TextHint::antiAlias, 0xFFFF8000},
      {PixelFormat::rgb24, 16, 30.2f, 20.7f, -12.5f, TextHint::antiAlias, 0x80FFFFFF},  // translucent
      {PixelFormat::rgb565, 16, 12.1f, 50.3f, 0, TextHint::antiAlias, 0xFFFFFF00},
  };
  for (const Case& c : cases) {
    const Font font(sans_, c.size);
    const SolidBrush brush(c.colour);
    drawBothWays(c.format, [&](Graphics& g) {
      g.setTextHint(c.hint);
      g.translate(c.x, c.y);
      g.rotate(c.degrees);
      g.drawString(u"MAB 250/FL120", -1, font, PointF{0, 0}, nullptr, brush);
      g.drawString(u"W", -1, font, PointF{60.25f, 20.75f}, nullptr, brush);
    });
    const PixelDifference d = compare(c.format);
    EXPECT_GT(d.ink, 100) << c.size;
    // Turned text is rasterised apart from Cairo, to a level or two of its coverage.
    if (c.degrees == 0) EXPECT_EQ(d.pixels, 0) << c.size << " at " << c.x << "," << c.y << " largest " << d.largest;
    else EXPECT_LE(d.largest, 2) << c.size << " at " << c.x << "," << c.y << ": " << d.pixels << " pixels differ";
  }
}

// An underlined run's glyphs come from a stamp as any run's do; its line is
// drawn under them as before, so the pixels are the call's own.
TEST_F(GfxStamps, AnUnderlinedRunIsStampedAndKeepsItsLine) {
  struct Case {
    PixelFormat format;
    float size, x, y;
    TextHint hint;
    Smoothing smoothing;
    Argb colour;
  } cases[] = {
      {PixelFormat::rgb24, 20, 10.3f, 30.6f, TextHint::antiAlias, Smoothing::none, 0xFFFF0000},
      {PixelFormat::rgb24, 15, 8.5f, 50.25f, TextHint::clearTypeGridFit, Smoothing::antiAlias, 0xFFFFFFFF},
      {PixelFormat::rgb565, 18, 12.1f, 40.3f, TextHint::antiAlias, Smoothing::none, 0xFFFFFF00},
      {PixelFormat::argb32, 16, 20.7f, 20.9f, TextHint::antiAlias, Smoothing::none, 0x80FFFFFF},  // translucent
  };
  for (const Case& c : cases) {
    const Font plain(sans_, c.size), underlined(sans_, c.size, fontUnderline);
    const SolidBrush brush(c.colour);
    auto scene = [&](const Font& font) {
      return [&, f = &font](Graphics& g) {
        g.setTextHint(c.hint);
        g.setSmoothing(c.smoothing);
        g.drawString(u"ENG 1 FIRE", -1, *f, PointF{c.x, c.y}, nullptr, brush);
      };
    };
    const std::size_t keysBefore = stamped_[c.format].stamps().keys();
    drawBothWays(c.format, scene(underlined));
    const PixelDifference d = compare(c.format);
    EXPECT_GT(d.ink, 100) << c.size;
    EXPECT_EQ(d.pixels, 0) << c.size << " largest " << d.largest;
    EXPECT_GT(stamped_[c.format].stamps().keys(), keysBefore) << c.size << ": the glyphs were not stamped";
    // The line is there: the stamped underlined run is not the plain run.
    drawBothWays(c.format, scene(plain));
    {
      Graphics g(stamped_[c.format]);
      g.clear(kGrey);
      scene(underlined)(g);
    }
    EXPECT_GT(compare(c.format).pixels, 0) << c.size << ": no line";
  }
}

TEST_F(GfxStamps, ALabelMovingByTenthsOfAPixelStaysExactAndReusesItsMasks) {
  const Font font(sans_, 15);
  const SolidBrush brush(0xFF00FFFF);
  for (int step = 0; step < 40; ++step) {
    const PointF at{20 + 0.1f * step, 30 + 0.07f * step};
    drawBothWays(PixelFormat::rgb24, [&](Graphics& g) {
      g.setTextHint(TextHint::antiAlias);
      g.drawString(u"OSDUR", -1, font, at, nullptr, brush);
    });
    EXPECT_EQ(compare(PixelFormat::rgb24).pixels, 0) << "step " << step;
  }
  // Forty places, but far fewer arrangements of the glyphs on the pixel grid.
  EXPECT_LT(stamped_.rgb24.stamps().keys(), 10u);
}

TEST_F(GfxStamps, AShapeFromItsMaskLiesWithinASixteenthOfAPixelOfTheShapeItself) {
  const PointF triangle[] = {{0, -6}, {5.5f, 4}, {-5.5f, 4}};
  for (Smoothing smoothing : {Smoothing::antiAlias, Smoothing::none})
    for (int phase = 0; phase < 8; ++phase) {
      const float f = phase * 0.137f;
      drawBothWays(PixelFormat::rgb24, [&](Graphics& g) {
        g.setSmoothing(smoothing);
        const Pen pen(0xFF00FFFF, 2.5f);
        const SolidBrush fill(0xFFFF00FF);
        // A range ring larger than the picture, and a filled disc too large to stamp.
        g.drawEllipse(pen, RectF{-200 + f, 30 + f, 500, 500});
        g.fillEllipse(fill, RectF{40 + f, 60, 200, 200});
        for (int i = 0; i < 6; ++i) {
          const float x = 15 + 24 * i + f, y = 20 + 13 * i + f * 0.6f;
          g.drawEllipse(pen, RectF{x - 7, y - 7, 14, 14});
          g.fillEllipse(fill, RectF{x - 3, y + 12, 6, 6});
          const GraphicsContainer c = g.beginContainer();
          g.setSmoothing(smoothing);  // a container starts from the default state
          g.translate(x, y + 40);
          g.rotate(30.0f * i);
          g.drawPolygon(pen, triangle);
          g.endContainer(c);
        }
      });
      const PixelDifference d = compare(PixelFormat::rgb24);
      EXPECT_GT(d.ink, 500);
      if (smoothing == Smoothing::antiAlias) {
        EXPECT_LE(d.largest, 24) << "phase " << f;
      } else {
        // An aliased edge moved by under 1/16 pixel turns only pixels whose
        // centres lie that near it: a few in a hundred of a thin outline.
        EXPECT_LE(d.far * 20, d.ink) << "phase " << f;
      }
    }
}

TEST_F(GfxStamps, MasksKeepToTheClipWhetherWhollyInsideAcrossOrOutsideIt) {
  Path outline;
  const PointF pentagon[] = {{20, 10}, {140, 15}, {150, 70}, {80, 110}, {15, 80}};
  outline.addPolygon(pentagon);
  const Region clip(outline);
  const Font font(sans_, 13);
  const SolidBrush brush(0xFFFFFFFF);
  const Pen pen(0xFF00FF00, 2);
  drawBothWays(PixelFormat::rgb24, [&](Graphics& g) {
    g.setSmoothing(Smoothing::antiAlias);
    g.setClip(clip);
    // Inside, across the slanted and the top edge, and wholly outside.
    for (PointF at : {PointF{60, 50}, PointF{128, 90}, PointF{70, 8}, PointF{2, 100}}) {
      g.drawString(u"KERAX", -1, font, at, nullptr, brush);
      g.drawEllipse(pen, RectF{at.x - 6, at.y - 6, 12, 12});
    }
  });
  const PixelDifference d = compare(PixelFormat::rgb24);
  EXPECT_GT(d.ink, 300);
  EXPECT_LE(d.largest, 24);
  // Nothing outside the pentagon: the corner below its lowest edge stays grey.
  EXPECT_EQ(stamped_.rgb24.pixel(5, 105), kGrey);
  EXPECT_EQ(stamped_.rgb24.pixel(155, 110), kGrey);
}

TEST_F(GfxStamps, ACallsPixelsDoNotDependOnWhatThePictureWasDrawnWithBefore) {
  // A picture that has drawn much else first, filling and churning its
  // stamps, shows the scene exactly as a fresh one does.
  const Font font(sans_, 14);
  const SolidBrush brush(0xFFFFFFFF);
  const Pen pen(0xFF00FF00, 2);
  auto scene = [&](Graphics& g, float shift) {
    g.setSmoothing(Smoothing::antiAlias);
    g.drawEllipse(pen, RectF{20 + shift, 20, 14, 14});
    g.drawLine(pen, PointF{10 + shift, 60}, PointF{50 + shift, 75});
    g.drawString(u"TBO", -1, font, PointF{60 + shift, 40}, nullptr, brush);
  };
  Surface fresh(160, 120, PixelFormat::rgb24), used(160, 120, PixelFormat::rgb24);
  {
    Graphics g(used);
    for (int i = 0; i < 300; ++i) scene(g, i * 0.173f);
  }
  for (Surface* s : {&fresh, &used}) {
    Graphics g(*s);
    g.clear(kGrey);
    scene(g, 3.31f);
  }
  long differing = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) differing += fresh.pixel(x, y) != used.pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_NE(inkBox(fresh, kGrey).count, 0);
}

TEST_F(GfxStamps, AShapeShowsTheSamePixelsWhenItsStampIsMadeAsWhenItIsReused) {
  // The first draw makes the stamps and blends them; the later ones reuse
  // them. In an opaque colour they are blended in place; translucent, and
  // into 16 bits, through their masks.
  const Font font(sans_, 14);
  auto scene = [&](Graphics& g, Argb colour) {
    const SolidBrush brush(colour);
    const Pen pen(colour, 2);
    g.setSmoothing(Smoothing::antiAlias);
    g.drawEllipse(pen, RectF{20.3f, 20, 14, 14});
    g.fillPie(brush, RectF{50.6f, 60, 40, 40}, 200, 75);
    g.drawString(u"N1", -1, font, PointF{60, 30}, nullptr, brush);
  };
  for (PixelFormat format : {PixelFormat::rgb24, PixelFormat::rgb565})
    for (Argb colour : {0xFFFFFFFFu, 0x90FF8000u}) {
      Surface first(160, 120, format);
      std::vector<Argb> draws[3];
      for (auto& pixels : draws) {
        Graphics g(first);
        g.clear(kGrey);
        scene(g, colour);
        for (int y = 0; y < 120; ++y)
          for (int x = 0; x < 160; ++x) pixels.push_back(first.pixel(x, y));
      }
      EXPECT_EQ(draws[0], draws[1]) << formatName(format) << ", colour " << std::hex << colour;
      EXPECT_EQ(draws[0], draws[2]) << formatName(format) << ", colour " << std::hex << colour;
      EXPECT_NE(inkBox(first, kGrey).count, 0);
    }
}

// The cache as it must behave, kept the plain way: a list from the most to
// the least recently used key, each with its stamp's state, mark and bytes.
class StampCacheModel {
 public:
  struct Entry {
    std::string key;
    Stamp::State state = Stamp::State::fresh;
    int mark = 0;
    std::size_t bytes = 0;
  };
  explicit StampCacheModel(std::size_t budget) : budget_(budget) {}

  const Entry& find(const std::string& key) {
    for (auto it = order_.begin(); it != order_.end(); ++it)
      if (it->key == key) {
        order_.splice(order_.begin(), order_, it);
        return order_.front();
      }
    while (order_.size() >= StampCache::kMaxKeys) evictOldest();
    order_.push_front({key});
    return order_.front();
  }
  void store(const std::string& key, int mark, std::size_t bytes) {
    for (Entry& e : order_)
      if (e.key == key) {
        if (bytes > budget_) {
          e.state = Stamp::State::refused;
          return;
        }
        bytes_ += bytes - e.bytes;
        e = {key, Stamp::State::made, mark, bytes};
        while (bytes_ > budget_ && order_.size() > 1) evictOldest();
        return;
      }
  }
  std::size_t bytes() const { return bytes_; }
  std::size_t keys() const { return order_.size(); }

 private:
  void evictOldest() {
    bytes_ -= order_.back().bytes;
    order_.pop_back();
  }
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::list<Entry> order_;
};

// A made stamp of `bytes` bytes of coverage, told apart by its mark.
Stamp madeStamp(int mark, std::size_t bytes) {
  Stamp s;
  s.state = Stamp::State::made;
  s.x = mark;
  s.coverage.assign(bytes, 0x80);
  return s;
}

std::uint64_t everyKeyAlike(std::string_view) { return 0x5EEDull; }
// Keys of one length share a hash: many equal hashes, and runs of cells that
// wrap around the table's end.
std::uint64_t byLength(std::string_view key) { return ~0ull - key.size(); }
std::uint64_t byFirstByte(std::string_view key) { return key.empty() ? 0 : static_cast<unsigned char>(key[0]); }

struct HashCase {
  const char* name;
  StampCache::KeyHash hash;
};
const HashCase kHashes[] = {{"the cache's own", StampCache::hashKey},
                            {"one for every key", everyKeyAlike},
                            {"one per key length", byLength},
                            {"one per first byte", byFirstByte}};

TEST(StampCache, KeysWithTheSameHashNeverShareAStamp) {
  // Keys that differ in one byte, by a prefix, in length only, or are empty;
  // and enough of them that the table grows more than once.
  std::vector<std::string> keys = {"", std::string(1, '\0'), std::string(2, '\0'), "a", "ab", "abc", "abd"};
  for (int i = 0; i < 300; ++i) keys.push_back("k" + std::to_string(i) + std::string(i % 200, 'x'));
  keys.push_back(std::string(200, 'x'));
  keys.push_back(std::string(200, 'x') + 'y');  // longer than a slot holds, one byte apart
  for (const HashCase& c : kHashes) {
    StampCache cache(1u << 30, c.hash);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      ASSERT_EQ(cache.find(keys[i])->state, Stamp::State::fresh) << c.name << ": key " << i;
      cache.store(keys[i], madeStamp(static_cast<int>(i), 1));
    }
    EXPECT_EQ(cache.keys(), keys.size()) << c.name;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const Stamp* s = cache.find(keys[i]);
      EXPECT_EQ(s->state, Stamp::State::made) << c.name << ": key " << i;
      EXPECT_EQ(s->x, static_cast<int>(i)) << c.name << ": key " << i;
      EXPECT_EQ(cache.find(keys[i]), s) << c.name << ": the same key, the same stamp";
    }
  }
}

TEST(StampCache, EvictsAndRefusesExactlyAsAListInOrderOfUseWould) {
  // Random finds and stores over a few dozen keys under a small budget, so
  // that keys are evicted from the middle of runs of cells and their slots
  // reused, checked step by step against the plain model.
  for (const HashCase& c : kHashes) {
    constexpr std::size_t budget = 4000;
    StampCache cache(budget, c.hash);
    StampCacheModel model(budget);
    std::mt19937 random(7);
    for (int step = 0; step < 6000; ++step) {
      const int k = std::uniform_int_distribution<int>(0, 59)(random);
      const std::string key = "key" + std::to_string(k) + std::string(k % 7 * 40, '.');
      const StampCacheModel::Entry& expected = model.find(key);
      const Stamp* found = cache.find(key);
      ASSERT_EQ(found->state, expected.state) << c.name << ": step " << step;
      if (expected.state == Stamp::State::made) {
        ASSERT_EQ(found->x, expected.mark) << c.name << ": step " << step;
      }
      const int roll = std::uniform_int_distribution<int>(0, 99)(random);
      if (expected.state != Stamp::State::refused && roll < 40) {
        // Now and then larger than the whole budget: refused from then on.
        const std::size_t bytes = roll < 2 ? budget + 1 : std::uniform_int_distribution<std::size_t>(1, 900)(random);
        cache.store(key, madeStamp(step, bytes));
        model.store(key, step, bytes);
      }
      ASSERT_EQ(cache.bytes(), model.bytes()) << c.name << ": step " << step;
      ASSERT_EQ(cache.keys(), model.keys()) << c.name << ": step " << step;
    }
  }
}

TEST(StampCache, HoldsAtMostItsKeyCapForgettingTheLeastRecentlyUsed) {
  StampCache cache;
  auto key = [](std::size_t i) { return "shape" + std::to_string(i); };
  for (std::size_t i = 0; i < StampCache::kMaxKeys; ++i) {
    cache.find(key(i));
    cache.store(key(i), madeStamp(static_cast<int>(i), 1));
  }
  cache.find(key(0));  // used again: now the newest
  for (std::size_t i = 0; i < 3; ++i) cache.find("more" + std::to_string(i));
  EXPECT_EQ(cache.keys(), StampCache::kMaxKeys);
  EXPECT_EQ(cache.bytes(), StampCache::kMaxKeys - 3);
  // Keys 1 to 3 were the oldest; the rest are kept.
  for (std::size_t i : {std::size_t{0}, std::size_t{4}, StampCache::kMaxKeys - 1})
    EXPECT_EQ(cache.find(key(i))->state, Stamp::State::made) << i;
  for (std::size_t i : {1u, 2u, 3u}) EXPECT_EQ(cache.find(key(i))->state, Stamp::State::fresh) << i;
}

TEST(StampCache, TheHashOfAKeyTurnsWithEveryByteOfIt) {
  // Equal hashes cost a compare of the bytes, never a wrong stamp; but a
  // byte left out of the hash (a tail, a last word) would make whole
  // families of keys share a cell.
  for (std::size_t length = 1; length <= 70; ++length) {
    std::string key(length, 'q');
    const std::uint64_t base = StampCache::hashKey(key);
    for (std::size_t at = 0; at < length; ++at) {
      key[at] ^= 1;
      EXPECT_NE(StampCache::hashKey(key), base) << "length " << length << ", byte " << at;
      key[at] ^= 1;
    }
    EXPECT_NE(StampCache::hashKey(key + '\0'), base) << "length " << length;
  }
}

TEST(StampCache, StaysWithinItsBudgetAndForgetsTheOldestFirst) {
  StampCache cache(64 * 64 * 4);
  auto made = [](int side) {
    Stamp s;
    s.state = Stamp::State::made;
    s.width = s.height = side;
    s.mask = cairo_image_surface_create(CAIRO_FORMAT_A8, side, side);
    return s;
  };
  auto key = [](int i) { return "key" + std::to_string(i); };
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(cache.find(key(i))->state, Stamp::State::fresh);  // first sighting
    cache.store(key(i), made(64));
    EXPECT_LE(cache.bytes(), 64u * 64 * 4);
  }
  // The last four masks fit; the first was evicted and is fresh again.
  EXPECT_EQ(cache.find(key(19))->state, Stamp::State::made);
  EXPECT_EQ(cache.find(key(0))->state, Stamp::State::fresh);
  // A stamp larger than the whole budget is refused for good: drawn as asked.
  EXPECT_EQ(cache.find("huge")->state, Stamp::State::fresh);
  cache.store("huge", made(200));
  EXPECT_EQ(cache.find("huge")->state, Stamp::State::refused);
  EXPECT_LE(cache.bytes(), 64u * 64 * 4);
}

}  // namespace
}  // namespace gfxtest
