#pragma once
// The aircraft's system display (the lower ECAM screen): one system page at a
// time, chosen from outside by the page selector, and below every page the
// permanent data strip. It stands on the generic engine and system gauge
// page for its pens, fonts and engine gauges but reads its own "ECAM"
// section, and adds the operations every page draws with (title, valve,
// dial tick and needle, gauge values).
//
// The page operations are virtual, in their table order. The strip and six
// page frames are left to SdDisplayVariant; every other page has its body
// here or in its own sd_<page>_page.cpp file.
//
// Threads: with "MultiThreading" the draw runs on the render thread while the
// panel thread runs the update. The page, units and autobrake-off time are
// written by the panel thread at any moment and are atomics; the STATUS rows
// the draw lists are copied from the warning engine by the update, under the
// scene lock.
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "display/ecam_message.h"
#include "display/eicas_display_base.h"
#include "ecam/sd_slots.h"
#include "ecam/sd_system_readings.h"
#include "platform/gfx/path.h"

class EcamWarnings;

// What the permanent data strip shows, read once per draw.
struct SdStripReadings {
    int totalAirTemperature = 0, staticAirTemperature = 0;   // degrees C, rounded
    int zuluHour = 0, zuluMinute = 0;
    double loadFactor = 1.0;                                 // g
    double grossWeight = 0.0;                                // the FMGC's unit
    bool metricAltitude = false;                             // the FCU shows metres
    double selectedAltitude = 0.0;                           // feet
};

// One cleared message as the STATUS page lists it.
struct SdStatusRow {
    int slot = 0;
    int level = 0;
    std::array<char16_t, EcamMessage::kTextCapacity> text{};
    std::size_t length = 0;
    std::u16string_view view() const { return {text.data(), length}; }
};

// The engine page's layout offsets (never configured).
struct SdEngineOffsets {
    float innerDx = 60, innerDy = 30, outerDx = 130, outerDy = 60, sideDx = 150;
};

class SdDisplay : public EcamDisplayBase {
public:
    static constexpr float kBrightnessStep = 0.05f;
    static constexpr int kStatusRows = 76;   // the warning engine's message slots

    SdDisplay();
    ~SdDisplay() override;

    // The base operations the system display replaces.
    void update() override;
    void draw(bool clear) override;
    void loadDisplayConfig(std::string_view profileText) override;
    bool isPowered() override;
    void onResize() override;
    void applyBrightness() override;
    void drawValueText(double value, LayoutPoint at, const GaugeSpec& spec, bool valid) override;

    // The page operations, in their table order.
    virtual void drawPermanentData() = 0;
    virtual void drawEnginePage() = 0;
    virtual void drawCruisePage() = 0;
    virtual void drawWheelPage() = 0;
    virtual void drawDoorPage() = 0;
    virtual void drawFuelPage() = 0;
    virtual void drawFlightControlsPage() = 0;
    virtual void drawApuPage();
    virtual void drawCondPage();
    virtual void drawCabinZones();
    virtual void drawBleedPage();
    virtual void drawPressPage();
    virtual void drawElecPage();
    virtual void drawElecAcPage();
    virtual void drawElecDcPage();
    virtual void drawCircuitBreakerPage();
    virtual void drawStatusPage();
    virtual void drawCruiseAirData();
    virtual void drawEngineVibration();
    virtual void drawFuelUsedValues(LayoutPoint at);
    virtual void drawFuelUsed(LayoutPoint at);
    virtual void drawOilQuantityValues();
    virtual void drawCabinPressureValues();
    virtual void drawFlightControlsFrame();
    virtual void drawSpoilerBases(float y);
    virtual void drawSpoilerArrows(float y);
    virtual void drawFuelBody();
    virtual void drawFuelValves();
    virtual void drawFuelPumps();
    virtual void drawFuelQuantities();
    virtual void drawHydPage();
    virtual void drawHydReservoirs();
    virtual void drawHydSystem();
    virtual void drawHydEngineNumbers();
    virtual void drawRat();
    virtual void drawElecPump();
    virtual void drawPressValves();
    virtual void drawPressDials();

    // The page to draw from the next frame on; any number is kept.
    void selectPage(int page) { page_.store(page); }
    int page() const { return page_.load(); }
    // Units from the FMGC (1 kilograms); the layout is worked out again.
    void onUnitChange(int kilograms);
    // One step of the pilot's brightness control while the display is on.
    void increaseBrightness();
    void decreaseBrightness();

    // The drawing operations the pages share, in layout units.
    void drawPageTitle(const char16_t* text, float x, float y);
    void drawValve(LayoutPoint centre, float radius, int orientation);
    void drawDialTick(int penSlot, LayoutPoint centre, float radius, float length, float angle);
    void drawDialNeedle(double value, LayoutPoint centre, float radius, float dangerLimit, float startAngle,
                        float minimum, float maximum, float degreesPerUnit);
    void drawStatusLine(const SdStatusRow& row, LayoutPoint at);

    // The parts of the ENGINE, cruise, WHEEL, FUEL, DOOR/OXY and F/CTL pages
    // (each page in its own sd_<page>_page.cpp; the engine parts in
    // sd_engine_parts.cpp).
    void drawCabinZonesAt(float dx, float dy);
    void drawGearBox(const LayoutBox& box, double position, int leg);
    void drawBrakeBox(const LayoutBox& box, int wheel);
    void drawAutobrake(float x, float y, platform::gfx::StringAlignment alignment);
    void drawFuelQuantityText(double pounds, LayoutPoint at, double threshold);
    void drawPumpSymbol(LayoutPoint at, float size, bool on, bool low, float offset);
    void drawFuselage();
    void drawDoors();
    void drawAileronPointers(LayoutPoint at);
    void drawElevatorPointers();
    void drawPitchTrim();
    void drawRudder();

    // Readings for the pages and for checks.
    int units() const { return units_.load(); }
    double autobrakeOffTime() const { return autobrakeOffTime_.load(); }
    const LayoutBox& box(int which) const { return boxes_.at(which); }
    float lineHeight() const { return lineHeight_; }
    const SdEngineOffsets& engineOffsets() const { return engineOffsets_; }
    platform::gfx::Path& bleedPath() { return paths_[0]; }
    // The cleared messages the last update copied, in slot order.
    std::size_t statusRowCount() const { return statusCount_; }
    const SdStatusRow& statusRow(std::size_t i) const { return statusRows_.at(i); }

    // --- The APU, ELEC, HYD, CAB PRESS, BLEED and COND pages' own parts. ---
    void drawApuSpeedDial(const SdApuReadings& apu);
    void drawApuEgtDial(const SdApuReadings& apu);
    void drawBatteryBox(LayoutPoint at, const char16_t* label, double value1, double value2);
    void drawExternalPowerBox(LayoutPoint at, const char16_t* label, double voltage, double frequency);
    void drawGeneratorBox(float x, float y, const char16_t* label, double load, double voltage, double frequency);
    void drawBusBar(LayoutPoint at, const char16_t* name);
    // One value row of a box: the number and its unit; a frequency of 0 or less reads "XX".
    struct SdBoxRow {
        double value;
        const char16_t* unit;
        bool frequency;
    };
    void drawBoxRows(LayoutPoint at, const char16_t* label, float labelDx, float valueDx,
                     std::span<const SdBoxRow> rows, float width, float height);
    void drawTriangle(int penSlot, LayoutPoint at, float size, bool half);
    void drawSideTriangle(int penSlot, LayoutPoint at, float size);
    void drawHydReservoirs(int system, LayoutPoint base, double quantity, double normalBand, double lowBand,
                           double scale, float height);
    void drawHydSystem(int system, LayoutPoint base, float height, LayoutPoint valve, float valveOffset,
                       LayoutPoint pump, float pumpSize, int pumpSwitch, double pressure, const SdHydReadings& hyd);
    void drawHydEngineNumbers(float x0, float d, const SdHydReadings& hyd);
    void drawRat(float x0, float d);
    void drawPtu(float x0, float d, const SdHydReadings& hyd);
    void drawElecPump(float x0, float d, const SdHydReadings& hyd);
    void drawPressDials(const SdPressReadings& press);
    void drawPressValves(const SdPressReadings& press);

protected:
    // The aircraft as the APU, ELEC, HYD, CAB PRESS, BLEED and COND pages see it; a test may give its own.
    virtual SdApuReadings apuReadings() const;
    virtual SdElecReadings elecReadings() const;
    virtual SdHydReadings hydReadings() const;
    virtual SdPressReadings pressReadings() const;
    virtual SdBleedReadings bleedReadings() const;
    virtual SdCondReadings condReadings() const;
    // Texts placed with the display's format as it stands, top-left without
    // one, or with the baseline on the point's y.
    void drawAligned(std::u16string_view text, int fontSlot, int brushSlot, LayoutPoint at);
    void drawTopLeft(std::u16string_view text, int fontSlot, int brushSlot, LayoutPoint at);
    void drawOnBaseline(std::u16string_view text, int fontSlot, int brushSlot, LayoutPoint at);
    void setAlignments(platform::gfx::StringAlignment across, platform::gfx::StringAlignment down);
    void setAlignment(platform::gfx::StringAlignment across);
    void setLineAlignment(platform::gfx::StringAlignment down);
    // A closed outline in a pen slot, or filled with a brush slot.
    void drawOutline(int penSlot, std::span<const platform::gfx::PointF> points);
    void fillOutline(int brushSlot, std::span<const platform::gfx::PointF> points);
    void drawSegment(int penSlot, LayoutPoint from, LayoutPoint to);
    // The text's box as the display's format places it at the point.
    platform::gfx::RectF measureAt(std::u16string_view text, int fontSlot, LayoutPoint at) const;
    // The readings of the page shown, copied by the update; the pages draw from them.
    void copySystemReadings();
    const SdSystemReadings& systemReadings() const { return systemNow_; }
    // The aircraft as the strip and the STATUS page see it; a test may give its own.
    virtual SdStripReadings stripReadings() const;
    virtual const EcamWarnings* warnings() const;
    // A text in a font slot with a brush slot; nothing without a drawing context.
    void drawText(std::u16string_view text, int fontSlot, int brushSlot, LayoutPoint at,
                  const platform::gfx::StringFormat* format);
    // The text's box in the font, measured with no layout box.
    platform::gfx::RectF measure(std::u16string_view text, const platform::gfx::Font& f) const;
    void setLineHeight(float h) { lineHeight_ = h; }
    platform::gfx::Font* titleFont() const { return titleFont_.get(); }
    platform::gfx::Font* subtitleFont() const { return subtitleFont_.get(); }
    // What the engine, wheel, fuel, door and flight-control pages read
    // beyond the host values; a test may give its own.
    virtual int engineStartFlag(int engine) const;   // the engine display's, clear without one
    virtual int flightPhase() const;
    virtual double elevatorTrimValue();              // the panel's "LV_ElevatorTrim"
    virtual double fuelUsedPounds(int engine) const; // the fuel system's; not a number without one

private:
    void readPens(const DisplayKeyReader& keys);
    void readFonts(const DisplayKeyReader& keys);
    void copyStatusRows();
    void createTitleFonts();

    std::atomic<int> page_{kSdPageNone};
    std::atomic<int> units_{kUnitsUs};
    std::atomic<double> autobrakeOffTime_{0.0};
    std::unique_ptr<platform::gfx::Font> titleFont_, subtitleFont_;
    float lineHeight_ = 0;
    std::array<LayoutBox, kSdBoxCount> boxes_{};
    SdEngineOffsets engineOffsets_;
    std::array<platform::gfx::Path, 2> paths_;
    std::array<SdStatusRow, kStatusRows> statusRows_{};
    std::size_t statusCount_ = 0;
    // The FUEL page's tank unit factor, taken at a layout change.
    double fuelUnitFactor_ = 1.0;
    SdSystemReadings systemNow_;   // the APU, ELEC, HYD, CAB PRESS, BLEED and COND pages'
};

// The display while the "System Display" gauge shows one, else null.
SdDisplay* sdDisplay();
