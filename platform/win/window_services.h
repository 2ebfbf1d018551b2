#pragma once
// The window services a host offers the module: its main window by class
// name, and small top-level popups with push-button children, each driven by
// a window procedure of the module. The host gives the table as the
// "WindowServices" export of its "USER32.DLL" module; the table grows at the
// end only.
//
// Stand-in choices: a paint message carries a PaintTarget in its first
// parameter, the host's pixels for the window's client area (the host draws
// the children itself afterwards); mouse
// messages carry the client point as x | y << 16; a command message carries
// the child's control id.
#include <cstdint>

namespace platform::win {

using WindowHandle = void*;
using WindowProcedure = std::intptr_t (*)(WindowHandle window, std::uint32_t message, std::uintptr_t first,
                                          std::intptr_t second);
// A window-less timer's callback, run on the host's panel thread between frames.
using TimerProcedure = void (*)(void* context);

enum : std::uint32_t {
    kMessageDestroy = 0x0002,
    kMessagePaint = 0x000F,
    kMessageKeyDown = 0x0100,
    kMessageCommand = 0x0111,
    kMessageMouseMove = 0x0200,
    kMessageLeftButtonDown = 0x0201,
    kMessageLeftButtonUp = 0x0202,
};

enum : std::uint32_t {
    kStylePopup = 0x80000000u,
    kStyleChild = 0x40000000u,
    kStyleVisible = 0x10000000u,
    kStylePushButton = 0x00000000u,
};

inline constexpr const char* kButtonClass = "BUTTON";

// The pixels a paint fills: 32 bits each, 0x00RRGGBB in native byte order, rows `stride` bytes apart.
struct PaintTarget {
    std::uint8_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;
};

struct WindowRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
};

struct WindowServices {
    std::uint32_t size = sizeof(WindowServices);
    WindowHandle (*findWindow)(const char* className) = nullptr;
    std::int32_t (*getWindowRect)(WindowHandle window, WindowRect* rect) = nullptr;   // screen pixels
    std::int32_t (*getClientRect)(WindowHandle window, WindowRect* rect) = nullptr;   // from 0, 0
    std::int32_t (*registerClass)(const char* className, WindowProcedure procedure, std::uint32_t classStyle) = nullptr;
    // A popup of a registered class owned by `parent`, or a button child of `parent` with a control id.
    WindowHandle (*createWindow)(const char* className, const char* title, std::uint32_t style, std::int32_t x,
                                 std::int32_t y, std::int32_t width, std::int32_t height, WindowHandle parent,
                                 std::int32_t controlId) = nullptr;
    std::int32_t (*showWindow)(WindowHandle window, std::int32_t show) = nullptr;
    void (*updateWindow)(WindowHandle window) = nullptr;
    std::int32_t (*destroyWindow)(WindowHandle window) = nullptr;
    std::int32_t (*moveWindow)(WindowHandle window, std::int32_t x, std::int32_t y) = nullptr;   // keeps its size
    void (*invalidateWindow)(WindowHandle window) = nullptr;
    // A window-less timer every `milliseconds`: its id (never 0), or 0 when none can be set.
    std::uint32_t (*setTimer)(std::uint32_t milliseconds, TimerProcedure procedure, void* context) = nullptr;
    std::int32_t (*killTimer)(std::uint32_t id) = nullptr;
};

inline constexpr const char* kWindowModuleName = "USER32.DLL";
inline constexpr const char* kWindowServicesSymbol = "WindowServices";

inline std::intptr_t pointParameter(std::int32_t x, std::int32_t y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}
inline std::int32_t pointX(std::intptr_t p) { return static_cast<std::int16_t>(p & 0xFFFF); }
inline std::int32_t pointY(std::intptr_t p) { return static_cast<std::int16_t>((p >> 16) & 0xFFFF); }

}  // namespace platform::win
