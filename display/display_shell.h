#pragma once
// The gauge shell of a glass display, shared by the display gauges of every
// folder. One shell per gauge type keeps the one display object all
// instances of that gauge share (2D panel and virtual cockpit): the first
// connect creates it, the disconnect that brings the connect count back to 0
// deletes it, and in between the shell forwards the host's panel services and
// mouse events to it.
//
// All calls run on the host's panel thread; the shell's values need no lock.
#include <cstdint>
#include <memory>

#include "display/display_base.h"
#include "platform/gauge/gauge_header.h"

// What differs between the display types a shell can carry.
struct DisplayShellRow {
    // Null for a gauge whose display does not exist yet: the shell stays empty.
    std::unique_ptr<DisplayBase> (*create)() = nullptr;
    void (*brightnessUp)(DisplayBase&) = nullptr;
    void (*brightnessDown)(DisplayBase&) = nullptr;
    // Service 6 and service 10; the panel-event step and the redraw unless a display says otherwise.
    void (*preUpdate)(DisplayBase&) = nullptr;
    void (*preDraw)(DisplayBase&, platform::gauge::GaugeHeader*) = nullptr;
};

// The row of a display type with increaseBrightness and decreaseBrightness.
template <class Display>
DisplayShellRow displayShellRow() {
    DisplayShellRow row;
    row.create = []() -> std::unique_ptr<DisplayBase> { return std::make_unique<Display>(); };
    row.brightnessUp = [](DisplayBase& d) { static_cast<Display&>(d).increaseBrightness(); };
    row.brightnessDown = [](DisplayBase& d) { static_cast<Display&>(d).decreaseBrightness(); };
    return row;
}

class DisplayShell {
public:
    explicit DisplayShell(DisplayShellRow row) : row_(row) {}
    DisplayShell(const DisplayShell&) = delete;
    DisplayShell& operator=(const DisplayShell&) = delete;

    // The gauge callback's body.
    void service(platform::gauge::GaugeHeader* gauge, std::int32_t service);
    // The mouse callback's body; every event counts as handled.
    bool mouse(std::uint32_t mouseFlags);

    // The display while one exists, else null (for the warning engine, exports and commands).
    DisplayBase* display() const { return display_.get(); }
    int connections() const { return connections_; }

private:
    DisplayShellRow row_;
    std::unique_ptr<DisplayBase> display_;
    std::int32_t connections_ = 0;
    double lastSimulationTime_ = 0.0;
};

// The gauge-table records every display shell shows: one picture element and
// one clickable rectangle over its middle.
inline constexpr std::uint32_t kShellImageFlags = 0x24;   // holds its image, bright

struct DisplayGaugeRecords {
    DisplayGaugeRecords(const char* name, std::uint32_t imageFlags, platform::gauge::MouseCallback mouse,
                        int rectPercent);
    platform::gauge::ElementHeader picture;
    platform::gauge::ElementHeader* elements[2];
    platform::gauge::MouseRect rects[3];
};

// A display type's whole gauge: its shell, callbacks and table records. A
// gauge plugs its display in with one line:
//   GaugeHeader ndGaugeHeader = DisplayGauge<NdDisplay>::header("Navigation Display");
template <class Display>
struct DisplayGauge {
    static DisplayShell& shell() {
        static DisplayShell instance(displayShellRow<Display>());
        return instance;
    }
    static void callback(platform::gauge::GaugeHeader* gauge, std::int32_t service, std::uintptr_t) {
        shell().service(gauge, service);
    }
    static bool mouse(const platform::gauge::MouseRect*, std::uint32_t flags) { return shell().mouse(flags); }
    static Display* display() { return static_cast<Display*>(shell().display()); }

    // imageFlags: the picture's; 24-bit for the PFD, 16-bit for the others.
    static platform::gauge::GaugeHeader header(const char* name, std::uint32_t imageFlags = kShellImageFlags,
                                               int rectPercent = 25) {
        static DisplayGaugeRecords records(name, imageFlags, mouse, rectPercent);
        platform::gauge::GaugeHeader h;
        h.name = name;
        h.elementList = records.elements;
        h.sizeXmm = 100;
        h.mouseRects = records.rects;
        h.callback = callback;
        return h;
    }
};

