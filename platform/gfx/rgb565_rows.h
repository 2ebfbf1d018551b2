#pragma once
// 24-bit pixels converted to 16-bit 565 as the back end's own composite does
// (each channel's top 5, 6 and 5 bits), sixteen a step where the processor
// has AVX2: twice as fast as the composite, which is what the frame of a
// 16-bit display pays for most.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace platform::gfx {

// Whether convertRowTo565 takes its wide way on this processor.
bool convertsRowsWide();

// `count` pixels of `from` onto `to`; with `refill`, each pixel of `from` is
// set to it once read, while its memory is at hand.
void convertRowTo565(std::uint32_t* from, std::uint16_t* to, int count, const std::uint32_t* refill);

// Rows [y0, y1) of a 24-bit picture onto a 16-bit one, each within the
// stretches [x0, x1) given, every pixel read set to `refill`: one call for
// many short stretches, each row's read in the order its memory lies.
void convertStretchesTo565(std::uint8_t* from, std::size_t fromStride, std::uint8_t* to, std::size_t toStride, long y0,
                           long y1, std::span<const std::pair<long, long>> stretches, std::uint32_t refill);

// Rows [y0, y1) and their stretches [x0, x1), left to right.
struct StretchBand {
  long y0, y1;
  std::span<const std::pair<long, long>> stretches;
};

// The same over many bands, top to bottom, in one pass: the rows ahead are
// fetched across the bands' edges too, so that a band's first rows do not
// wait on memory.
void convertBandsTo565(std::uint8_t* from, std::size_t fromStride, std::uint8_t* to, std::size_t toStride,
                       std::span<const StretchBand> bands, std::uint32_t refill);

}  // namespace platform::gfx
