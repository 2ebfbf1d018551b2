#pragma once
// A minimal glass display for the display-base tests and benchmark, and the
// stand-in gauge it is shown through: one image element whose device context
// is a surface the test owns, a host that answers the view and window
// questions, and simulation readings the test sets.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/display_base.h"
#include "display/display_key_reader.h"
#include "display/display_sim_readings.h"
#include "frame/base/shared_data.h"
#include "host/sim_host.h"
#include "platform/gauge/panel_services.h"
#include "platform/gauge/service_ids.h"
#include "platform/gfx/recorder.h"
#include "platform/gfx/surface.h"
#include "tests/platform/temp_folder.h"

namespace display_test {

// Pen slots: 0 overlays, 1 dashed horizon line, 2 text brush, 3 ground
// (pen and hatch). Font slot 0: the title font.
class TestDisplay : public DisplayBase {
public:
    enum Slot { kOverlay = 0, kHorizon = 1, kText = 2, kGround = 3 };
    static constexpr const char* kTitle = "T610";

    TestDisplay() {
        allocateSlots(4, 1);
        setSectionName("TST");
        setDefaults();
    }
    ~TestDisplay() override { stopRenderThread(); }

    void loadDisplayConfig(std::string_view profileText) override {
        SceneLock lock = sceneLock();
        DisplayKeyReader keys(profileText, sectionName());
        readPen(keys, kOverlay, "Overlay", kSlotPen, 0xFFFFFF, 2.0);
        readPen(keys, kHorizon, "Horizon", kSlotPenDash44, 0x00FF00, 4.0);
        readPen(keys, kText, "Text", kSlotBrush, 0x00FFFF, 1.0);
        readPen(keys, kGround, "Ground", kSlotPenAndHatch, 0x0096FF, 3.0);
        FontSlot& title = fontSlotAt(0);
        std::string family = keys.value("TitleFont").value_or("Courier");
        title.setFamily(std::u16string(family.begin(), family.end()));
        title.size = keys.readInt("TitleFontSize", 60);
        title.style = keys.readEnum("TitleFontStyle", {"REGULAR", "BOLD", "ITALIC", "BOLD_ITALIC", "UNDERLINE"}, 1);
        DisplayBase::loadDisplayConfig(profileText);
        refreshPens();
        createFonts();
        setResized();
    }

    void onResize() override {
        events.push_back("resize");
        if (!graphics() || sizeX() <= 0 || sizeY() <= 0) return;
        graphics()->resetTransform();
        graphics()->scale(imageWidth() / sizeX(), imageHeight() / sizeY());
    }

    void applyBrightness() override {
        publishBrightness(&shared, kSlotNdBrightness);
        refreshPens();
        ++applied;
    }

    bool isPowered() override { return powered.load(); }

    void update() override {
        events.push_back("update");
        DisplayBase::update();
    }

    void draw(bool clear) override {
        if (clear) clearBackground();
        platform::gfx::Graphics* g = graphics();
        if (g) {
            if (pen(kHorizon)) g->drawLine(*pen(kHorizon), {100, 500}, {900, 500});
            if (brush(kGround)) g->fillRectangle(*brush(kGround), {100, 600, 800, 300});
            if (pen(kGround)) g->drawRectangle(*pen(kGround), {100, 600, 800, 300});
            if (font(0) && brush(kText))
                g->drawString(u"T610", -1, *font(0), platform::gfx::PointF{500, 200}, stringFormat(), *brush(kText));
        }
        DisplayBase::draw(false);
        if (onDraw) onDraw();
        drawn.fetch_add(1);
    }

    // Readings a test may call from its own thread while no frame is drawn.
    using DisplayBase::brush;
    using DisplayBase::font;
    using DisplayBase::graphics;
    using DisplayBase::pen;
    using DisplayBase::penSlotAt;
    using DisplayBase::publishBrightness;
    using DisplayBase::followBrightness;
    using DisplayBase::restoreBrightness;
    using DisplayBase::setBrightness;

    std::atomic<bool> powered{false};
    std::atomic<int> drawn{0};
    std::function<void()> onDraw;  // runs inside each frame, on the thread that draws
    int applied = 0;
    std::vector<std::string> events;  // panel-thread only
    SharedData shared{};

private:
    void setDefaults() {
        for (int i = 0; i < penCount(); ++i) penSlotAt(i).color = kOpaqueBlack;
    }
    void readPen(const DisplayKeyReader& keys, int slot, const std::string& name, int kind, SlotColorRef color,
                 double width) {
        PenSlot& p = penSlotAt(slot);
        p.kind = kind;
        p.baseColor = static_cast<SlotColorRef>(keys.readColor((name + "Color").c_str(), color));
        p.width = static_cast<float>(keys.readDouble((name + "Width").c_str(), width));
    }
};

// The simulation readings the displays step with, set by the test.
struct Readings {
    static int& timeOfDay() {
        static int value = 0;
        return value;
    }
    static double& time() {
        static double value = 0.0;
        return value;
    }
    static void install() {
        timeOfDay() = 0;
        time() = 0.0;
        setDisplaySimReadings({[] { return timeOfDay(); }, [] { return time(); }});
    }
    static void remove() { setDisplaySimReadings({}); }
};

// One gauge with one image element that holds its image itself.
struct TestGauge {
    platform::gauge::ElementHeader element;
    platform::gauge::ElementHeader* elements[2] = {&element, nullptr};
    platform::gauge::GaugeHeader header;

    TestGauge(int width, int height, std::uint32_t flags = 0) {
        element.width = width;
        element.height = height;
        element.imageFlags = platform::gauge::kImageHoldsItself | platform::gauge::kImageOnScreen | flags;
        header.elementList = elements;
        header.name = "TST";
    }
    void show(platform::gfx::Surface& surface) { element.hostData = surface.deviceContext(); }
    bool changed() const { return (element.imageFlags & platform::gauge::kImageOnScreen) == 0; }
    void takePicture() { element.imageFlags |= platform::gauge::kImageOnScreen; }
};

// A stand-in host that answers the panel services (views and windows)
// without a module loaded. Its host folder is the test's own, so a display
// reads no settings another test saved.
class HostForDisplays {
public:
    HostForDisplays() : host_(ownFolder(folder_)) {
        saved_ = ImportTable.panels;
        ImportTable.panels = {platform::gauge::kPanelServicesImportId,
                              const_cast<platform::gauge::PanelServices*>(&host_.services())};
        host_.windows().add({0, false, true, "main"});
        host_.windows().add({175, false, false, "second"});
        host_.windows().add({7, false, false, "popup"});
        host_.windows().add({1000, true, false, "vc"});
    }
    ~HostForDisplays() { ImportTable.panels = saved_; }

    void setWindow(std::int32_t id, bool visible) { host_.windows().find(id)->visible = visible; }
    void setView(int mode, int direction) {
        host_.setCalculatorResult("(P:ACTIVE VIEW MODE, number)", mode);
        host_.setCalculatorResult("(P:ACTIVE VIEW DIR, number)", direction);
    }
    host::SimHost& sim() { return host_; }

private:
    static host::HostOptions ownFolder(const veltra_test::TempFolder& folder) {
        host::HostOptions options;
        options.hostFolder = folder.path().string();
        return options;
    }
    veltra_test::TempFolder folder_{"veltra-display-"};
    host::SimHost host_;
    platform::gauge::ImportEntry saved_{};
};

}  // namespace display_test
