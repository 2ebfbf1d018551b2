/*
 * Shows a two-line message in a popup and pauses the host until it is closed. One state object
 * holds the text, the window handle, the earlier pause value and the drag position; the show and
 * close functions and the window procedure all work on it. Showing reads the pause value before it
 * sends the pause event, and closing sends that value back. Painting goes through a picture that
 * is copied pixel by pixel into the target handed over with the paint message.
 */
#include "frame/base/message_window.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "platform/crt/trace.h"
#include "platform/gauge/panel_services.h"
#include "platform/gfx/gfx.h"
#include "platform/win/window.h"

namespace {

namespace win = platform::win;

constexpr const char* kClassName = "MSGWINDOW";
constexpr const char* kHostMainWindowClass = "FS98MAIN";
constexpr std::uint32_t kClassStyle = 0x80;
constexpr std::int32_t kCloseButtonId = 999;
constexpr std::int32_t kButtonWidth = 80, kButtonHeight = 25, kButtonBottomGap = 40;
constexpr std::uintptr_t kEscapeKey = 27;
constexpr std::uint32_t kEventPause = 65794;
constexpr std::uint32_t kEventSetPause = 66055;
constexpr std::size_t kLineCapacity = 200;

// The shown flag and the handle are separate: a message can be up with a null window when no host
// window was found or creation failed.
struct MessageWindow {
    char lines[2][kLineCapacity] = {"Message Line 1", "Message Line 2"};
    win::WindowHandle window = nullptr;
    bool shown = false;
    int savedPause = 0;
    bool dragging = false;
    std::int32_t dragX = 0, dragY = 0;
};
MessageWindow state;
// Kept outside the state object, so a module load reset leaves the chime installed.
void (*chime)() = nullptr;

const bool registered = registerModuleLoadReset([] { state = MessageWindow{}; });

void copyLine(char* out, const char* in) {
    // Bounded whatever the caller passes: at most 199 characters are kept.
    std::strncpy(out, in ? in : "", kLineCapacity - 1);
    // strncpy writes no terminator when the source fills all 199 places, so the last byte is set
    // here.
    out[kLineCapacity - 1] = '\0';
}

// Single-byte text (Windows-1252 in its Latin-1 range) as the wide text the drawing layer takes.
std::u16string wide(const char* text) {
    std::u16string out;
    // The cast through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9, where a
    // signed char would give 0xFFE9.
    for (const char* p = text; *p; ++p) out += static_cast<char16_t>(static_cast<unsigned char>(*p));
    return out;
}


void paintLines(win::WindowHandle window, platform::gfx::DeviceContext dc) {
    using namespace platform::gfx;
    auto g = Graphics::fromDeviceContext(dc);
    win::WindowRect client;
    if (!g || !win::getClientRect(window, &client)) return;
    const float w = static_cast<float>(client.width()), h = static_cast<float>(client.height());
    g->fillRectangle(SolidBrush(makeArgb(255, 128, 128, 128)), RectF{0, 0, w, h});
    g->drawRectangle(Pen(makeArgb(255, 255, 255, 255), 1.0f), RectF{1, 1, w - 3, h - 3});
    const Font font(FontFamily(u"Verdana"), 16.0f, fontBold);
    StringFormat centred;
    centred.setAlignment(StringAlignment::center);
    SolidBrush white(makeArgb(255, 255, 255, 255));
    // The tops lie 16 pixels apart, the height of the font, on both sides of the middle: a client
    // height of 200 gives 76 and 92.
    const float tops[2] = {h / 2 - 24, h / 2 - 8};
    for (int i = 0; i < 2; ++i) {
        const std::u16string text = wide(state.lines[i]);
        g->drawString(text.c_str(), static_cast<int>(text.size()), font, PointF{std::floor(w / 2), tops[i]}, &centred,
                      white);
    }
}

// Drawn on a picture of our own and copied into the host's pixels, which
// belong to another drawing layer than the module's.
void paint(win::WindowHandle window, const win::PaintTarget* target) {
    // The copy writes four bytes for each pixel, so a row 100 pixels wide needs a stride of at
    // least 400; anything less would run into the next row or past the buffer.
    if (!target || !target->pixels || target->width <= 0 || target->height <= 0 || target->stride < 4 * target->width) {
        return;
    }
    // The drawing layer is held for the paint only: the window outlives no display.
    const platform::gfx::StartupToken token = platform::gfx::startup();
    {
        // The inner block ends the picture's life before shutdown is called with the token.
        platform::gfx::Surface picture(target->width, target->height, platform::gfx::PixelFormat::rgb24);
        if (picture.valid() && picture.hasPixels()) {
            paintLines(window, picture.deviceContext());
            for (std::int32_t y = 0; y < target->height; ++y) {
                auto* row = target->pixels + static_cast<std::size_t>(y) * target->stride;
                for (std::int32_t x = 0; x < target->width; ++x) {
                    // The top byte is cleared and the four bytes are copied with memcpy, which
                    // puts no alignment demand on the row pointer.
                    const std::uint32_t rgb = picture.pixel(x, y) & 0x00FFFFFFu;
                    std::memcpy(row + 4 * x, &rgb, sizeof rgb);
                }
            }
        }
    }
    platform::gfx::shutdown(token);
}

std::intptr_t procedure(win::WindowHandle window, std::uint32_t message, std::uintptr_t first, std::intptr_t second) {
    switch (message) {
        case win::kMessagePaint:
            paint(window, reinterpret_cast<const win::PaintTarget*>(first));
            return 0;
        case win::kMessageKeyDown:
            if (first == kEscapeKey) closeMessageWindow();
            return 0;
        case win::kMessageCommand:
            if (first == kCloseButtonId) closeMessageWindow();
            return 0;
        case win::kMessageLeftButtonDown:
            state.dragging = true;
            // The grab point inside the window is remembered. A grab at (10, 5) followed by a move
            // to (14, 5) shifts the window 4 to the right, which brings the grab point back under
            // the pointer.
            state.dragX = win::pointX(second);
            state.dragY = win::pointY(second);
            return 0;
        case win::kMessageMouseMove:
            if (state.dragging) {
                win::WindowRect r;
                if (win::getWindowRect(window, &r)) {
                    win::moveWindow(window, r.left + win::pointX(second) - state.dragX,
                                    r.top + win::pointY(second) - state.dragY);
                }
            }
            return 0;
        case win::kMessageLeftButtonUp:
            state.dragging = false;
            return 0;
        case win::kMessageDestroy:
            // Destroyed from outside (not by our close): the close steps still run once.
            if (state.window == window) closeMessageWindow();
            return 0;
        default:
            return 0;
    }
}

// Creates the popup at half the host's width and a quarter of its height, centred over it: a host
// of 1024 by 768 at the origin gives 512 by 192 at (256, 288). Returns null when the host's
// rectangle, the class registration or the creation fails.
win::WindowHandle openWindow(win::WindowHandle host) {
    win::WindowRect r;
    if (!win::getWindowRect(host, &r) || !win::registerWindowClass(kClassName, procedure, kClassStyle)) return nullptr;
    const std::int32_t width = r.width(), height = r.height();
    const std::int32_t left = r.left + (width - width / 2) / 2, top = r.top + (height - height / 4) / 2;
    win::WindowHandle window = win::createWindow(kClassName, "Message", win::kStylePopup, left, top, width / 2,
                                                 height / 4, host);
    if (!window) return nullptr;
    win::showWindow(window, true);
    win::WindowRect client;
    win::getClientRect(window, &client);
    // Centred near the bottom edge: in a client area of 512 by 192 the button stands at (216,
    // 152). Its id is what the command message is compared with.
    win::WindowHandle button = win::createWindow(
        win::kButtonClass, "CLOSE", win::kStyleChild | win::kStylePushButton, (client.width() - kButtonWidth) / 2,
        client.height() - kButtonBottomGap, kButtonWidth, kButtonHeight, window, kCloseButtonId);
    win::showWindow(button, true);
    win::updateWindow(window);
    return window;
}

}  // namespace

// Either line may be null and then shows empty. A call while a message is up replaces the text in
// place, without a second chime or window.
void showMessageWindow(const char* line1, const char* line2) {
    copyLine(state.lines[0], line1);
    copyLine(state.lines[1], line2);
    platform::crt::traceMessage("[MSG] %s / %s", state.lines[0], state.lines[1]);
    if (!state.shown) {
        if (chime) chime();
        // A message at the module's start comes before the host links are
        // read; the main window is then looked up here.
        auto host = static_cast<win::WindowHandle>(SimVars::getHostMainWindow());
        if (!host) host = win::findWindow(kHostMainWindowClass);
        state.window = host ? openWindow(host) : nullptr;
        // Set even when no window could be opened, so that a later close still gives the host its
        // pause state back.
        state.shown = true;
        // Read only for a new message and before the pause event below. Read again on a repeated
        // call, it could pick up the pause this window caused, and closing would leave the
        // simulation paused.
        state.savedPause = SimVars::isSimulationPaused();
    } else if (state.window) {
        win::invalidateWindow(state.window);   // the new lines show at the next paint
    }
    platform::gauge::sendHostKeyEvent(kEventPause, 0);
}

// Reached from the button, Escape, an outside destroy and the final stop. The shown flag makes a
// second call do nothing, so the pause state is restored once.
void closeMessageWindow() {
    if (!state.shown) return;
    // Forgotten first, so the destroy message that follows does not close twice.
    win::WindowHandle window = state.window;
    state.window = nullptr;
    state.shown = false;
    state.dragging = false;
    if (window) {
        win::showWindow(window, false);
        win::destroyWindow(window);
    }
    platform::gauge::sendHostKeyEvent(kEventSetPause, state.savedPause);
}

// Tells whether a message is up, not whether a window could be opened for it.
bool messageWindowExists() { return state.shown; }

void destroyMessageWindow() { closeMessageWindow(); }

std::string messageWindowText() { return state.shown ? std::string(state.lines[0]) + "\n" + state.lines[1] : std::string(); }

// The pointer is called without arguments before the window opens; null makes new messages silent.
void setMessageWindowChime(void (*sound)()) { chime = sound; }
