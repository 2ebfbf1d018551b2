/*
 * Forwards window calls to function pointers in a table that the host exports. Each call looks the
 * table up again through one template and keeps no pointer afterwards. The wrappers test the entry
 * and the handles or names they need before calling, and turn the host's integer results into
 * bool.
 */
#include "platform/win/window.h"

#include "platform/gauge/host_table.h"

namespace platform::win {

namespace {
// F is deduced as the field's own function-pointer type, so the arguments of each forwarded call
// are checked against the table's declaration.
template <typename F>
F service(F WindowServices::*member) {
    return gauge::tableEntry(gauge::findHostTable<WindowServices>(kWindowModuleName, kWindowServicesSymbol), member);
}
}  // namespace

WindowHandle findWindow(const char* className) {
    auto f = service(&WindowServices::findWindow);
    return f && className ? f(className) : nullptr;
}
// On a null entry, window or rect nothing is written: a fresh WindowRect stays all zero, but a
// reused one keeps its old edges.
bool getWindowRect(WindowHandle window, WindowRect* rect) {
    auto f = service(&WindowServices::getWindowRect);
    return f && window && rect && f(window, rect) != 0;
}
bool getClientRect(WindowHandle window, WindowRect* rect) {
    auto f = service(&WindowServices::getClientRect);
    return f && window && rect && f(window, rect) != 0;
}
bool registerWindowClass(const char* className, WindowProcedure procedure, std::uint32_t classStyle) {
    auto f = service(&WindowServices::registerClass);
    return f && className && procedure && f(className, procedure, classStyle) != 0;
}
// A null title is sent as an empty string, while a null parent is passed on unchanged.
WindowHandle createWindow(const char* className, const char* title, std::uint32_t style, std::int32_t x,
                          std::int32_t y, std::int32_t width, std::int32_t height, WindowHandle parent,
                          std::int32_t controlId) {
    auto f = service(&WindowServices::createWindow);
    return f && className ? f(className, title ? title : "", style, x, y, width, height, parent, controlId) : nullptr;
}
void showWindow(WindowHandle window, bool show) {
    if (auto f = service(&WindowServices::showWindow); f && window) f(window, show ? 1 : 0);
}
void updateWindow(WindowHandle window) {
    if (auto f = service(&WindowServices::updateWindow); f && window) f(window);
}
bool destroyWindow(WindowHandle window) {
    auto f = service(&WindowServices::destroyWindow);
    return f && window && f(window) != 0;
}
bool moveWindow(WindowHandle window, std::int32_t x, std::int32_t y) {
    auto f = service(&WindowServices::moveWindow);
    return f && window && f(window, x, y) != 0;
}
void invalidateWindow(WindowHandle window) {
    if (auto f = service(&WindowServices::invalidateWindow); f && window) f(window);
}

}  // namespace platform::win
