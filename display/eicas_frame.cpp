// The engine and system gauge page's frame: construction, the per-frame
// update of its brightness from the shared block, the fixed draw order,
// brightness steps, the resize with its two clip regions, and the host values
// the gauges show.
#include <algorithm>

#include "display/aligned_text.h"
#include "display/eicas_display_base.h"
#include "frame/base/module_context.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"

namespace gfx = platform::gfx;

namespace {

using EngineGetter = double (*)(int);
using SystemGetter = double (*)();

// Indexed by the EicasEngineGauge number, so the order of the entries must follow that enum; each
// getter takes the engine index from engineValue.
constexpr std::array<EngineGetter, kEicasEngineGauges> kEngineUs{
    SimVars::getEngineN1,          SimVars::getEngineN2,
    SimVars::getEngineEpr,         SimVars::getEngineComputedEpr,
    SimVars::getEngineTorque,      SimVars::getEngineEgtCelsius,
    SimVars::getEngineIttCelsius,  SimVars::getEngineFuelFlowPph,
    SimVars::getEngineOilQuantityQuarts, SimVars::getEngineOilPressure,
    SimVars::getEngineOilTemperatureCelsius, SimVars::getEngineVibration,
    SimVars::getHydraulicPressure, SimVars::getHydraulicQuantity};

// The metric table differs only in the fuel flow.
constexpr std::array<EngineGetter, kEicasEngineGauges> kEngineMetric = [] {
    // Copying the US table and replacing one entry at compile time keeps the other thirteen gauges
    // identical in both unit systems.
    auto t = kEngineUs;
    t[kGaugeFf] = SimVars::getEngineFuelFlowKgph;
    return t;
}();

// Indexed by the EicasSystemGauge number. The four fuel entries differ from the metric table
// below; the flap, slat and APU entries are repeated there, so a change to one of those belongs in
// both.
constexpr std::array<SystemGetter, kEicasSystemGauges> kSystemUs{
    SimVars::getLeftFuelPounds,   SimVars::getRightFuelPounds, SimVars::getCenterTankFuelPounds,
    SimVars::getTotalFuelPounds,  SimVars::getFlapHandlePosition, SimVars::getFlapAngleDegrees,
    SimVars::getSlatAngleDegrees, SimVars::getApuRpmDisplay,   SimVars::getApuEgtDisplay};

constexpr std::array<SystemGetter, kEicasSystemGauges> kSystemMetric{
    SimVars::getLeftFuelKg,       SimVars::getRightFuelKg,     SimVars::getCenterTankFuelKg,
    SimVars::getTotalFuelKg,      SimVars::getFlapHandlePosition, SimVars::getFlapAngleDegrees,
    SimVars::getSlatAngleDegrees, SimVars::getApuRpmDisplay,   SimVars::getApuEgtDisplay};

}  // namespace

// Delegates first, so the pen and font slots exist before loadDisplayConfig runs.
EcamDisplayBase::EcamDisplayBase() : EcamDisplayBase(OwnLayout{}) {
    // The built-in layout, kept by a display configured after the data file was loaded.
    loadDisplayConfig("");
}

// Prepares the slots, the section name and the text format but loads no configuration, which is
// left to the constructor that delegates here.
EcamDisplayBase::EcamDisplayBase(OwnLayout) {
    allocateSlots(kEicasPenCount, kEicasFontCount);
    setSectionName("EICAS");
    if (gfx::StringFormat* format = stringFormat()) {
        format->setAlignment(gfx::StringAlignment::center);
        format->setLineAlignment(gfx::StringAlignment::center);
    }
}

// The render thread has to stop before the members are destroyed, since it could otherwise still
// be drawing with the clip regions and gauge tables.
EcamDisplayBase::~EcamDisplayBase() { stopRenderThread(); }

SharedData* EcamDisplayBase::sharedBlock() const { return getSharedData(); }

// Returns null for an index out of range and for a region that onResize has not built yet. The
// display keeps ownership, and the next onResize destroys the region, so the pointer must not be
// held across a resize.
const gfx::Region* EcamDisplayBase::clipRegion(int index) const {
    return index >= 0 && index < kEicasClipCount ? clips_[index].get() : nullptr;
}

// The upper limit matches the size of the centre and valuePosition arrays, which lets the
// per-engine loops index them without a check of their own.
int EcamDisplayBase::engineCount() const { return std::clamp(SimVars::getEngineCount(), 0, kEicasMaxEngines); }

double EcamDisplayBase::engineValue(int gauge, int engine) const {
    // Any units_ value other than kUnitsMetric reads the US table. The gauge index is not checked
    // here, so callers must pass 0 to 13.
    const auto& table = units_ == kUnitsMetric ? kEngineMetric : kEngineUs;
    return table[gauge](engine);
}

double EcamDisplayBase::systemValue(int gauge) const {
    const auto& table = units_ == kUnitsMetric ? kSystemMetric : kSystemUs;
    return table[gauge]();
}

bool EcamDisplayBase::engineRunning(int engine) const { return SimVars::isEngineTurning(engine) != 0; }

void EcamDisplayBase::drawCentredText(const std::u16string& text, int fontSlot, int brushSlot, LayoutPoint at) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(fontSlot);
    gfx::Brush* b = brush(brushSlot);
    // Missing drawing objects or empty text make this a silent no-op. The point is the middle of
    // the text only while the shared format is set to centre on both axes.
    if (!g || !f || !b || text.empty()) return;
    g->drawString(text.c_str(), static_cast<int>(text.size()), *f, gfx::PointF{at.x, at.y}, stringFormat(), *b);
}

void EcamDisplayBase::drawAnchored(const std::u16string& text, int fontSlot, int brushSlot, LayoutPoint at,
                                   int anchor) {
    gfx::Graphics* g = graphics();
    gfx::Font* f = font(fontSlot);
    gfx::Brush* b = brush(brushSlot);
    // The format is dereferenced below, so it is required here, while drawCentredText passes it on
    // as a pointer.
    if (!g || !f || !b || !stringFormat()) return;
    drawAnchoredText(*g, text.c_str(), static_cast<int>(text.size()), *f, {at.x, at.y}, anchor, *stringFormat(), *b);
}

void EcamDisplayBase::clearBackground() {
    clearPicture(penSlot(kEicasPenBackground).color);
}

void EcamDisplayBase::update() {
    // Held until the function returns, so the list sync, the brightness change and the base update
    // all happen under one lock.
    SceneLock lock = sceneLock();
    // A list sync that was left owed is made up here, before the base update runs.
    if (owedSync_.owed) syncListsNow(owedSync_.messages, owedSync_.memos);
    if (SharedData* block = sharedBlock()) {
        followBrightness(*block, kSlotEwdBrightness);
    }
    DisplayBase::update();
}

void EcamDisplayBase::draw(bool clear) {
    if (!graphics()) return;
    if (clear) clearBackground();
    // Every text of the frame shares this one format object, so each frame starts by putting it
    // back to centred.
    if (gfx::StringFormat* format = stringFormat()) {
        format->setAlignment(gfx::StringAlignment::center);
        format->setLineAlignment(gfx::StringAlignment::center);
    }
    // Later items paint over earlier ones: gauges in index order, then the warning and memo lists,
    // then the user and information texts.
    for (int i = 0; i < kEicasEngineGauges; ++i) drawEngineGauge(i);
    for (int i = 0; i < kEicasSystemGauges; ++i) drawSystemGauge(i);
    drawWarningList();
    drawMemoList();
    drawUserTexts();
    drawInfoTexts();
    // The base step comes last and gets true whatever the clear argument was.
    DisplayBase::draw(true);
}

void EcamDisplayBase::applyBrightness() {
    publishBrightness(sharedBlock(), kSlotEwdBrightness);
    refreshPens();
}

void EcamDisplayBase::increaseBrightness() { stepBrightness(sharedBlock(), kSlotEwdBrightness, kBrightnessStep); }

void EcamDisplayBase::decreaseBrightness() { stepBrightness(sharedBlock(), kSlotEwdBrightness, -kBrightnessStep); }

void EcamDisplayBase::onResize() {
    SceneLock lock = sceneLock();
    if (gfx::Graphics* g = graphics(); g && sizeX() > 0 && sizeY() > 0) {
        // The old transform has to go first, because scale would otherwise multiply with that of
        // the previous resize. An image 800 wide for a layout 400 wide gives a factor of 2. The
        // size test above also prevents a division by zero.
        g->resetTransform();
        g->scale(static_cast<float>(imageWidth()) / sizeX(), static_cast<float>(imageHeight()) / sizeY());
    }
    // Both regions are rebuilt from their boxes in layout units, even when there are no graphics
    // to scale.
    for (auto& clip : clips_) clip.reset();
    clips_[kEicasClipAlert] =
        std::make_unique<gfx::Region>(gfx::RectF{alertBox_.x, alertBox_.y, alertBox_.width, alertBox_.height});
    clips_[kEicasClipStatus] =
        std::make_unique<gfx::Region>(gfx::RectF{statusBox_.x, statusBox_.y, statusBox_.width, statusBox_.height});
    createFonts();
}
