#pragma once
// One drawing context per device context the host gives a display gauge: the
// 2D panel and the virtual cockpit each have their own. A double-buffered
// context also owns an off-screen bitmap of the image's size that frames are
// drawn into and then copied onto the host's picture. A plain context on a
// 16-bit picture can draw through a 24-bit one of its own instead, converted
// onto the picture once at the end of each frame: every blend of a frame then
// runs at 24 bits, which costs a third of one at 16, and the picture shows
// the same colours to the last bit of each channel.
//
// Where the device context lives: the stand-in host keeps the device context
// of each gauge image element in the element's hostData slot, as the handle
// platform::gfx::Surface::deviceContext() gives. deviceContextOf below is the
// only reader of that slot, and tests put their own surface's handle there.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gauge/gauge_header.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/tiled_rgb565_copy.h"

// The device context the host keeps for an image element; null when none.
inline platform::gfx::DeviceContext deviceContextOf(const platform::gauge::ElementHeader* element) {
    return element ? static_cast<platform::gfx::DeviceContext>(element->hostData) : nullptr;
}

// The element holding a gauge's image: its first element when that one holds
// the image itself (flag 0x20), else that element's first child. Null when
// there is none.
platform::gauge::ElementHeader* findImageElement(const platform::gauge::GaugeHeader* gauge);

class DrawContext {
public:
    // Plain: drawing goes straight onto the device context, or with
    // deepBuffer through a 24-bit picture when the device context's is a
    // 16-bit one with pixels (not one that records every call).
    explicit DrawContext(platform::gfx::DeviceContext dc, bool deepBuffer = false);
    // Double-buffered: frames are drawn into a width x height bitmap, 24-bit
    // when asked, else 16-bit 565 (with deepBuffer, through a 24-bit picture
    // converted into the bitmap at the end of each frame).
    DrawContext(platform::gfx::DeviceContext dc, int width, int height, bool rgb24, bool deepBuffer = false);
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    platform::gfx::DeviceContext deviceContext() const { return dc_; }
    platform::gfx::Graphics& onScreen() { return *onScreen_; }
    // Null for a plain context.
    platform::gfx::Graphics* offScreen() { return offScreen_.get(); }
    platform::gfx::Bitmap* offScreenBitmap() { return bitmap_.get(); }
    bool doubleBuffered() const { return offScreen_ != nullptr; }
    // Where frames go: the off-screen graphics when there is one and double
    // buffering is asked for, else the on-screen graphics.
    platform::gfx::Graphics& drawingGraphics(bool doubleBuffering) {
        if (deep_) return *deepGraphics_;
        return doubleBuffering && offScreen_ ? *offScreen_ : *onScreen_;
    }
    bool deepBuffered() const { return deep_ != nullptr; }
    // End of a frame drawn through the 24-bit picture: converts it onto the
    // off-screen bitmap, or onto the host's picture for a plain context. A
    // frame that began with a whole clear leaves the 24-bit picture cleared
    // to the same colour for the next one, while its memory is still at hand
    // after the conversion: cheaper than clearing it cold at the next frame.
    void presentDeepBuffer();
    // The frame's clear of its picture to an opaque colour, on the graphics
    // it draws with; skipped when that is the 24-bit picture and the last
    // frame's conversion left it wholly in this colour already.
    void clearFrame(platform::gfx::Graphics& g, platform::gfx::Argb colour);
    // Pixels written straight into the off-screen bitmap during a frame (the
    // weather radar's picture) go into the 24-bit picture at once, in their
    // place in the frame's drawing order.
    void takeBitmapPixels(int x, int y, int width, int height);
    // The off-screen bitmap given the frame the 24-bit picture holds so far.
    void bringBitmapUpToDate() {
        if (deep_ && offScreen_) offScreen_->drawImage(*deep_, 0, 0);
    }
    // Clears what the host shows to opaque black (and the 24-bit picture with it).
    void clearToBlack();
    // End of a frame drawn into the off-screen bitmap, on the thread that drew
    // it: notes which rows differ from what the host shows, so that the copy
    // onto the host's picture, on the panel thread, moves only those.
    void noteChangedRows();
    // Copies the off-screen frame onto the host's picture (the rows the last
    // note found changed, all of them without a note); false without a bitmap.
    bool presentOffScreen();

    bool closed = false;         // the display does not draw into it (its panel is closed)
    bool clearPending = false;   // the next draw service clears it to black and closes it
    bool virtualCockpit = true;  // false: a 2D panel context
    bool sized = false;          // a draw has laid the display out for it

private:
    platform::gfx::DeviceContext dc_;
    std::unique_ptr<platform::gfx::Graphics> onScreen_;
    std::unique_ptr<platform::gfx::Bitmap> bitmap_;
    std::unique_ptr<platform::gfx::Graphics> offScreen_;
    std::unique_ptr<platform::gfx::Surface> deep_;
    std::unique_ptr<platform::gfx::Graphics> deepGraphics_;
    // Converts only the tiles this frame or the last drew on.
    platform::gfx::TiledRgb565Copy deepCopy_;
    // The colour this frame's whole clear of the 24-bit picture gave, and the
    // colour the 24-bit picture wholly holds since the last conversion.
    std::optional<platform::gfx::Argb> frameBackground_;
    std::optional<platform::gfx::Argb> preparedBackground_;
    // Per row of the off-screen bitmap: differs from the host's picture.
    // Empty: not known, every row is copied.
    std::vector<bool> changedRows_;
};
