/*
 * Stands in for a window system for popup windows and their push buttons, drawing with cairo.
 * Plain service functions forward to the PopupWindows of the current SimHost, which owns the
 * windows in windows_ and keeps the popups in order_ from bottom to top. The last visible popup in
 * that order is the active one and receives clicks, mouse messages and keys. Messages are direct
 * calls to the procedure registered for the window's class, so a procedure may create, show or
 * destroy windows before the call returns. Code after such a call must therefore check a window
 * again before using it.
 */
#include "host/popup_windows.h"

#include <algorithm>
#include <cstring>

#include "host/sim_host.h"
#include "platform/crt/ascii_case.h"

namespace host {

namespace {

using platform::win::WindowHandle;
using platform::win::WindowRect;

// Null when no host is current; the services below then report failure with 0 or null, or do
// nothing.
PopupWindows* current() { return SimHost::current() ? &SimHost::current()->popups() : nullptr; }

WindowHandle svcFind(const char* name) { return current() ? current()->find(name) : nullptr; }
std::int32_t svcWindowRect(WindowHandle w, WindowRect* r) { return current() && current()->windowRect(w, r) ? 1 : 0; }
std::int32_t svcClientRect(WindowHandle w, WindowRect* r) { return current() && current()->clientRect(w, r) ? 1 : 0; }
std::int32_t svcRegister(const char* name, platform::win::WindowProcedure p, std::uint32_t) {
    return current() && current()->registerClass(name, p) ? 1 : 0;
}
WindowHandle svcCreate(const char* cls, const char* title, std::uint32_t style, std::int32_t x, std::int32_t y,
                       std::int32_t w, std::int32_t h, WindowHandle parent, std::int32_t id) {
    return current() ? current()->create(cls, title, style, x, y, w, h, parent, id) : nullptr;
}
// Any non-zero show command counts as showing; zero hides.
std::int32_t svcShow(WindowHandle w, std::int32_t show) { return current() && current()->show(w, show != 0) ? 1 : 0; }
void svcUpdate(WindowHandle w) {
    if (current()) current()->update(w);
}
std::int32_t svcDestroy(WindowHandle w) { return current() && current()->destroy(w) ? 1 : 0; }
std::int32_t svcMove(WindowHandle w, std::int32_t x, std::int32_t y) { return current() && current()->move(w, x, y) ? 1 : 0; }
void svcInvalidate(WindowHandle) {}   // every snapshot paints afresh
std::uint32_t svcSetTimer(std::uint32_t ms, platform::win::TimerProcedure p, void* context) {
    return SimHost::current() ? SimHost::current()->timers().set(ms, p, context) : 0;
}
std::int32_t svcKillTimer(std::uint32_t id) { return SimHost::current() && SimHost::current()->timers().kill(id) ? 1 : 0; }

// The table holds function pointers alone and the host is looked up at call time, so one table
// serves whichever host is current.
const platform::win::WindowServices kServices = [] {
    platform::win::WindowServices s;
    s.findWindow = svcFind;
    s.getWindowRect = svcWindowRect;
    s.getClientRect = svcClientRect;
    s.registerClass = svcRegister;
    s.createWindow = svcCreate;
    s.showWindow = svcShow;
    s.updateWindow = svcUpdate;
    s.destroyWindow = svcDestroy;
    s.moveWindow = svcMove;
    s.invalidateWindow = svcInvalidate;
    s.setTimer = svcSetTimer;
    s.killTimer = svcKillTimer;
    return s;
}();

constexpr std::size_t kMaxText = 256;
// Reads at most 256 characters, so a longer text is cut, and null becomes an empty string.
std::string boundedText(const char* text) { return text ? std::string(text, strnlen(text, kMaxText)) : std::string(); }

// A push button as the host draws it: a light face with a dark edge and its centred text.
void drawButton(cairo_t* cr, const PopupWindows::Window& b) {
    const double x = b.rect.left, y = b.rect.top, w = b.rect.width(), h = b.rect.height();
    cairo_set_source_rgb(cr, 0.83, 0.82, 0.78);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    cairo_set_line_width(cr, 1.0);
    // Cairo centres a line on its path, so the half-pixel shift makes a one-pixel line fill whole
    // pixels. A button at 10 with width 80 covers pixels 10 to 89, and its edges run at 10.5 and
    // 89.5.
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, b.title.c_str(), &ext);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Centres the inked box and then steps back by the bearings, because text is placed by its
    // baseline origin. With height 20, ink height 9 and y bearing -9, the baseline lies 5.5 + 9 =
    // 14.5 below the top.
    cairo_move_to(cr, x + (w - ext.width) / 2 - ext.x_bearing, y + (h - ext.height) / 2 - ext.y_bearing);
    cairo_show_text(cr, b.title.c_str());
}

}  // namespace

PopupWindows::PopupWindows() {
    // The main window is kept outside windows_, so live does not find it and show, move and
    // destroy refuse its handle. The functions find and windowRect deal with it separately.
    main_.className = kMainWindowClass;
    main_.title = "Flight Simulator";
    main_.rect = {0, 0, 1280, 800};
    main_.visible = true;
}

const platform::win::WindowServices* PopupWindows::services() { return &kServices; }

PopupWindows::Window* PopupWindows::live(WindowHandle handle) {
    // A handle is a window's address. It is compared with the owned windows and dereferenced after
    // a match, so the handle of a removed window can be passed in.
    if (!handle) return nullptr;
    for (auto& w : windows_) {
        if (w.get() == handle) return w.get();
    }
    return nullptr;
}

std::vector<const PopupWindows::Window*> PopupWindows::shown() const {
    std::vector<const Window*> list;
    // Hidden popups keep their place in order_ and are merely left out here.
    for (const Window* w : order_) {
        if (w->visible) list.push_back(w);
    }
    return list;
}

const PopupWindows::Window* PopupWindows::active() const {
    auto list = shown();
    return list.empty() ? nullptr : list.back();
}

std::vector<const PopupWindows::Window*> PopupWindows::children(const Window* parent) const {
    // A list of its own, in creation order, so callers can walk it while windows_ changes. Hidden
    // buttons are included; callers test visible themselves.
    std::vector<const Window*> list;
    for (const auto& w : windows_) {
        if (w->parent == parent) list.push_back(w.get());
    }
    return list;
}

platform::win::WindowProcedure PopupWindows::procedureOf(const std::string& className) const {
    for (const Class& c : classes_) {
        if (platform::crt::equalsNoCase(c.name.c_str(), className.c_str())) return c.procedure;
    }
    return nullptr;
}

std::intptr_t PopupWindows::send(Window& w, std::uint32_t message, std::uintptr_t first, std::intptr_t second) {
    // Looked up by class name at the time of sending, so registering a class again also redirects
    // windows that already exist. Without a procedure the result is 0.
    platform::win::WindowProcedure procedure = procedureOf(w.className);
    return procedure ? procedure(&w, message, first, second) : 0;
}

WindowHandle PopupWindows::find(const char* className) {
    // The main window alone can be found by class name; popups are reached through the handle that
    // create returned.
    return mainPresent_ && className && platform::crt::equalsNoCase(className, kMainWindowClass) ? &main_ : nullptr;
}

bool PopupWindows::windowRect(WindowHandle handle, WindowRect* rect) {
    if (handle == &main_ && mainPresent_) {
        *rect = main_.rect;
        return true;
    }
    const Window* w = live(handle);
    if (!w) return false;
    *rect = w->rect;
    return true;
}

bool PopupWindows::clientRect(WindowHandle handle, WindowRect* rect) {
    WindowRect r;
    // Windows have no frame, so the client area is the whole window moved to the origin: 100,50 to
    // 400,250 gives 0,0 to 300,200.
    if (!windowRect(handle, &r)) return false;
    *rect = {0, 0, r.width(), r.height()};
    return true;
}

bool PopupWindows::registerClass(const char* className, platform::win::WindowProcedure procedure) {
    if (!className || !procedure) return false;
    // Cut to the same length as in create, so that a long name still matches its registration.
    const std::string name = boundedText(className);
    for (Class& c : classes_) {
        if (platform::crt::equalsNoCase(c.name.c_str(), name.c_str())) {
            c.procedure = procedure;
            return true;
        }
    }
    classes_.push_back({name, procedure});
    return true;
}

WindowHandle PopupWindows::create(const char* className, const char* title, std::uint32_t style, std::int32_t x,
                                  std::int32_t y, std::int32_t width, std::int32_t height, WindowHandle parent,
                                  std::int32_t controlId) {
    // Render allocates an image of this size, so empty and oversized windows are refused at the
    // start.
    if (!className || width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    const bool button = platform::crt::equalsNoCase(className, platform::win::kButtonClass);
    Window* owner = parent == &main_ ? &main_ : live(parent);
    // A button needs a popup to sit in; a popup needs its class's procedure.
    if (button ? !live(parent) : !procedureOf(boundedText(className))) return nullptr;
    auto w = std::make_unique<Window>();
    w->className = boundedText(className);
    w->title = boundedText(title);
    w->style = style;
    w->rect = {x, y, x + width, y + height};
    // A popup drops the parent it was given. The null parent is what tells popups from buttons in
    // show and update.
    w->parent = button ? owner : nullptr;
    w->controlId = controlId;
    w->visible = (style & platform::win::kStyleVisible) != 0;
    Window* raw = w.get();
    windows_.push_back(std::move(w));
    // Buttons stay out of order_, so they cannot become active and are drawn as part of their
    // popup. A popup created visible is active at once.
    if (!button) order_.push_back(raw);
    return raw;
}

bool PopupWindows::show(WindowHandle handle, bool visible) {
    Window* w = live(handle);
    if (!w) return false;
    w->visible = visible;
    if (visible && !w->parent) {
        // Showing makes it the active window.
        order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
        order_.push_back(w);
    }
    return true;
}

void PopupWindows::update(WindowHandle handle) {
    // Painting here means running the procedure's paint message now; the image is thrown away.
    // Render may return null, which cairo_surface_destroy accepts.
    if (Window* w = live(handle); w && !w->parent) cairo_surface_destroy(render(w));
}

bool PopupWindows::destroy(WindowHandle handle) {
    Window* w = live(handle);
    if (!w) return false;
    // Buttons go first, as their parent pointer would otherwise outlive the popup.
    for (const Window* child : children(w)) destroy(const_cast<Window*>(child));
    // Sent while the window is still listed, so the procedure can use its handle. Afterwards w
    // serves merely as an address to compare.
    send(*w, platform::win::kMessageDestroy, 0, 0);
    order_.erase(std::remove(order_.begin(), order_.end(), w), order_.end());
    // The procedure may have destroyed it already.
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        if (it->get() == w) {
            windows_.erase(it);
            break;
        }
    }
    return true;
}

bool PopupWindows::move(WindowHandle handle, std::int32_t x, std::int32_t y) {
    Window* w = live(handle);
    if (!w) return false;
    // The new rectangle is complete before it is assigned, so width and height come from the old
    // one. Buttons need no change, since their positions are relative to the popup.
    w->rect = {x, y, x + w->rect.width(), y + w->rect.height()};
    return true;
}

bool PopupWindows::click(const std::string& buttonText) {
    const Window* popup = active();
    if (!popup) return false;
    for (const Window* b : children(popup)) {
        if (b->visible && b->title == buttonText) {
            // The popup's procedure gets the control id and the button's handle. It may destroy
            // both windows, so nothing here touches them after the call.
            send(*const_cast<Window*>(popup), platform::win::kMessageCommand, static_cast<std::uintptr_t>(b->controlId),
                 reinterpret_cast<std::intptr_t>(b));
            return true;
        }
    }
    return false;
}

bool PopupWindows::mouse(std::uint32_t message, std::int32_t x, std::int32_t y) {
    const Window* popup = active();
    if (!popup) return false;
    // A press on a button is the button's; the popup sees the rest.
    if (message == platform::win::kMessageLeftButtonDown) {
        for (const Window* b : children(popup)) {
            // Left and top edges belong to the button, right and bottom do not, so adjoining
            // buttons do not share a pixel. The point is in the popup's own coordinates.
            if (b->visible && x >= b->rect.left && x < b->rect.right && y >= b->rect.top && y < b->rect.bottom) {
                return click(b->title);
            }
        }
    }
    send(*const_cast<Window*>(popup), message, 0, platform::win::pointParameter(x, y));
    return true;
}

bool PopupWindows::keyDown(std::int32_t virtualKey) {
    const Window* popup = active();
    if (!popup) return false;
    // The result tells that a popup was there to receive the key, not that it made use of it.
    send(*const_cast<Window*>(popup), platform::win::kMessageKeyDown, static_cast<std::uintptr_t>(virtualKey), 0);
    return true;
}

cairo_surface_t* PopupWindows::render(const Window* popup) {
    Window* w = live(const_cast<Window*>(popup));
    if (!w) return nullptr;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w->rect.width(), w->rect.height());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards;
    // otherwise later drawing could work on stale contents.
    cairo_surface_flush(image);
    // The target lives on the stack and points into the image, so the procedure may use it during
    // the paint message but must not keep it.
    platform::win::PaintTarget target{cairo_image_surface_get_data(image), w->rect.width(), w->rect.height(),
                                      cairo_image_surface_get_stride(image)};
    ++w->paints;
    send(*w, platform::win::kMessagePaint, reinterpret_cast<std::uintptr_t>(&target), 0);
    cairo_surface_mark_dirty(image);
    if (!live(w)) {   // painting closed it
        cairo_surface_destroy(image);
        return nullptr;
    }
    cairo_t* cr = cairo_create(image);
    // Drawn after the procedure has painted, so the buttons lie on top of its picture.
    for (const Window* b : children(w)) {
        if (b->visible) drawButton(cr, *b);
    }
    cairo_destroy(cr);
    // The caller owns the image and has to destroy it.
    return image;
}

void PopupWindows::drawOver(cairo_t* cr, int width, int height) {
    // On a 1920 pixel wide target the 1280 wide main window gives 1.5. A popup from 400 to 800 has
    // its centre moved from 600 to 900 and is drawn, still 400 wide, from 700.
    const double sx = main_.rect.width() > 0 ? static_cast<double>(width) / main_.rect.width() : 1.0;
    const double sy = main_.rect.height() > 0 ? static_cast<double>(height) / main_.rect.height() : 1.0;
    for (const Window* w : shown()) {
        cairo_surface_t* image = render(w);
        // Null also covers a popup closed while painting, its own or an earlier one's. With an
        // image in hand the window still exists, so its rectangle can be read below.
        if (!image) continue;
        // Its centre keeps its place on the main window; its pixels keep their size.
        const double cx = ((w->rect.left + w->rect.right) / 2.0 - main_.rect.left) * sx;
        const double cy = ((w->rect.top + w->rect.bottom) / 2.0 - main_.rect.top) * sy;
        cairo_set_source_surface(cr, image, cx - w->rect.width() / 2.0, cy - w->rect.height() / 2.0);
        cairo_paint(cr);
        cairo_surface_destroy(image);
    }
}

}  // namespace host
