/*
 * Turns host service calls and mouse events into calls on one shared display. A service call first
 * steps the power fade, then handles connect or disconnect, and only then forwards the panel
 * services, so a display deleted by the last disconnect is not touched afterwards. Functions in
 * the row replace the standard update and redraw. The records built at the end give the host the
 * picture and the clickable area that leads to the mouse handler.
 */
#include "display/display_shell.h"

#include <exception>

#include "frame/base/sim_vars.h"
#include "platform/gauge/panel_services.h"
#include "platform/gauge/service_ids.h"

namespace pg = platform::gauge;

namespace {

// The stand-in host sizes a gauge's picture by its element; the displays draw at this side.
constexpr int kPictureSide = 1024;
constexpr std::int32_t kHandCursor = 5;
constexpr std::uint32_t kShellMouseFlags =
    pg::kMouseLeftSingle | pg::kMouseMiddleSingle | pg::kMouseWheelUp | pg::kMouseWheelDown;

}  // namespace

void DisplayShell::service(pg::GaugeHeader* gauge, std::int32_t service) {
    const double now = SimVars::getSimulationTime();
    // Several gauge instances and services can call at the same simulation time, but the fade
    // steps once per new time: calls at 10.0, 10.0 and 10.05 step it on the first and third. While
    // the time stands still the fade does too.
    if (display_ && now != lastSimulationTime_) display_->stepPowerFade();
    switch (service) {
    case pg::kServiceConnectToWindow:
        // Counted even when no display results, so the matching disconnect still balances.
        ++connections_;
        if (!display_ && row_.create) {
            try {
                display_ = row_.create();
            } catch (const std::exception&) {
                // The next connect tries again.
                display_.reset();
            }
        }
        break;
    case pg::kServiceDisconnect:
        // A stray disconnect leaves the count at 0, so the next pair still deletes.
        if (connections_ > 0 && --connections_ == 0) display_.reset();
        break;
    default:
        break;
    }
    lastSimulationTime_ = now;
    if (!display_) return;
    DisplayBase& d = *display_;
    switch (service) {
    case pg::kServicePreUpdate:
        if (row_.preUpdate) row_.preUpdate(d);
        else d.processPanelEvents();
        break;
    case pg::kServicePreDraw:
        if (row_.preDraw) row_.preDraw(d, gauge);
        else d.redraw(gauge);
        break;
    case pg::kServicePreKill: d.markNextContext2d(); break;
    case pg::kServicePanelOpen: d.onPanelOpen(gauge); break;
    case pg::kServicePanelClose: d.onPanelClose(gauge); break;
    default: break;
    }
}

bool DisplayShell::mouse(std::uint32_t flags) {
    if (!display_) return true;
    DisplayBase& d = *display_;
    if (flags & pg::kMouseLeftSingle) {
        // A window id of 0 means there is no popup to toggle.
        if (const int window = d.getPopupWindowId(); window != 0) pg::togglePanelWindow(window);
    } else if (flags & pg::kMouseMiddleSingle) {
        d.resetBrightness();
    } else if (flags & pg::kMouseWheelUp) {
        if (row_.brightnessUp) row_.brightnessUp(d);
    } else if (flags & pg::kMouseWheelDown) {
        if (row_.brightnessDown) row_.brightnessDown(d);
    }
    return true;
}

// elements points at this object's own picture, so the records must stay where they were built; a
// copy would still point at the old one.
DisplayGaugeRecords::DisplayGaugeRecords(const char* name, std::uint32_t imageFlags, pg::MouseCallback mouse,
                                         int rectPercent)
    : elements{&picture, nullptr} {
    picture.width = kPictureSide;
    picture.height = kPictureSide;
    picture.imageFlags = imageFlags;
    // With rectPercent 25 the offset is 1024 * 25 / 100 = 256, leaving a centred square of 1024 -
    // 512 = 512. At 50 the square shrinks to nothing.
    const int offset = kPictureSide * rectPercent / 100;
    rects[0] = {.kind = pg::MouseRectKind::Parent, .width = kPictureSide, .height = kPictureSide, .tooltip = name};
    rects[1] = {.kind = pg::MouseRectKind::Child,
                .x = offset,
                .y = offset,
                .width = kPictureSide - 2 * offset,
                .height = kPictureSide - 2 * offset,
                .cursor = kHandCursor,
                .mouseFlags = kShellMouseFlags,
                .callback = mouse};
    rects[2] = {};
}
