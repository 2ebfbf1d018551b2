#pragma once
// The host's small window layer: its main window (class "FS98MAIN", 1280 x
// 800 at the screen's origin) and the popups the module opens over it, each
// with push-button children. A popup is drawn by its module's window
// procedure on a surface the host gives it (the host then draws the buttons),
// takes clicks (a button sends its command to the popup; elsewhere the popup
// gets the button and move messages at client points) and, while shown, the
// keyboard: the last popup shown is the active window.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/win/window_services.h"

namespace host {

class PopupWindows {
public:
    static constexpr const char* kMainWindowClass = "FS98MAIN";
    // The panel window whose snapshots show the popups: the main panel.
    static constexpr std::int32_t kMainPanelWindow = 0;

    struct Window {
        std::string className;
        std::string title;
        std::uint32_t style = 0;
        platform::win::WindowRect rect;   // screen pixels; a child's relative to its parent's client area
        Window* parent = nullptr;
        std::int32_t controlId = 0;
        bool visible = false;
        int paints = 0;
    };

    PopupWindows();
    PopupWindows(const PopupWindows&) = delete;
    PopupWindows& operator=(const PopupWindows&) = delete;

    platform::win::WindowHandle mainWindow() { return &main_; }
    const platform::win::WindowRect& mainRect() const { return main_.rect; }
    void setMainRect(platform::win::WindowRect rect) { main_.rect = rect; }
    // Tests take the main window away; the module then finds none.
    void setMainWindowPresent(bool present) { mainPresent_ = present; }

    // Shown top-level popups, oldest first; the last is the active window.
    std::vector<const Window*> shown() const;
    const Window* active() const;
    // The children of a window.
    std::vector<const Window*> children(const Window* parent) const;
    std::size_t windowCount() const { return windows_.size(); }

    // Pilot actions on the active popup, at client points of it.
    bool click(const std::string& buttonText);   // a push button by its text
    bool mouse(std::uint32_t message, std::int32_t x, std::int32_t y);
    bool keyDown(std::int32_t virtualKey);

    // Paints a popup with its buttons into a new ARGB image of its size; null when it cannot.
    cairo_surface_t* render(const Window* popup);
    // Draws every shown popup over an image of the main window's client area
    // `width` x `height`: each keeps its own size and sits where it sits on the main window.
    void drawOver(cairo_t* cr, int width, int height);

    // The services, answering for the current host's windows.
    static const platform::win::WindowServices* services();
    platform::win::WindowHandle find(const char* className);
    bool windowRect(platform::win::WindowHandle handle, platform::win::WindowRect* rect);
    bool clientRect(platform::win::WindowHandle handle, platform::win::WindowRect* rect);
    bool registerClass(const char* className, platform::win::WindowProcedure procedure);
    platform::win::WindowHandle create(const char* className, const char* title, std::uint32_t style, std::int32_t x,
                                       std::int32_t y, std::int32_t width, std::int32_t height,
                                       platform::win::WindowHandle parent, std::int32_t controlId);
    bool show(platform::win::WindowHandle handle, bool visible);
    void update(platform::win::WindowHandle handle);
    bool destroy(platform::win::WindowHandle handle);
    bool move(platform::win::WindowHandle handle, std::int32_t x, std::int32_t y);

private:
    Window* live(platform::win::WindowHandle handle);
    platform::win::WindowProcedure procedureOf(const std::string& className) const;
    std::intptr_t send(Window& w, std::uint32_t message, std::uintptr_t first, std::intptr_t second);

    Window main_;
    bool mainPresent_ = true;
    struct Class {
        std::string name;
        platform::win::WindowProcedure procedure;
    };
    std::vector<Class> classes_;
    std::vector<std::unique_ptr<Window>> windows_;
    std::vector<Window*> order_;   // shown order of top-level popups
};

}  // namespace host
