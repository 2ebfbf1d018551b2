#pragma once
// The module's calls into the host's window services (window_services.h).
// Without a host every call does nothing and answers null, false or an empty
// rectangle.
#include "platform/win/window_services.h"

namespace platform::win {

WindowHandle findWindow(const char* className);
bool getWindowRect(WindowHandle window, WindowRect* rect);
bool getClientRect(WindowHandle window, WindowRect* rect);
bool registerWindowClass(const char* className, WindowProcedure procedure, std::uint32_t classStyle);
WindowHandle createWindow(const char* className, const char* title, std::uint32_t style, std::int32_t x,
                          std::int32_t y, std::int32_t width, std::int32_t height, WindowHandle parent,
                          std::int32_t controlId = 0);
void showWindow(WindowHandle window, bool show);
void updateWindow(WindowHandle window);
bool destroyWindow(WindowHandle window);
bool moveWindow(WindowHandle window, std::int32_t x, std::int32_t y);
void invalidateWindow(WindowHandle window);

}  // namespace platform::win
