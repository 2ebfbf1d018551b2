/*
 * Each call asks for its entry in the host's window service table anew. Without one, or with a
 * zero period, null procedure or zero id, it gives 0 or false and calls nothing there.
 */
#include "platform/win/panel_timer.h"

#include "platform/gauge/host_table.h"

namespace platform::win {

namespace {
template <typename F>
F service(F WindowServices::*member) {
    return gauge::tableEntry(gauge::findHostTable<WindowServices>(kWindowModuleName, kWindowServicesSymbol), member);
}
}  // namespace

std::uint32_t setPanelTimer(std::uint32_t milliseconds, TimerProcedure procedure, void* context) {
    auto f = service(&WindowServices::setTimer);
    return f && procedure && milliseconds > 0 ? f(milliseconds, procedure, context) : 0;
}

bool killPanelTimer(std::uint32_t id) {
    auto f = service(&WindowServices::killTimer);
    return f && id != 0 && f(id) != 0;
}

}  // namespace platform::win
