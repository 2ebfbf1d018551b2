// The system display object: construction, the per-frame update (saved
// brightness, page change, shared brightness, autobrake-off time, STATUS
// rows), the page dispatch, brightness, units, resize and power.
#include "ecam/sd_display.h"

#include <algorithm>
#include <cmath>

#include "ecam/ecam_warnings.h"
#include "ecam/sd_load_state.h"
#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "systems/switch_toggle_sync.h"

namespace gfx = platform::gfx;

namespace {
SdLoadState loadState;
// A module load swaps in a fresh state, so the next update reads the saved brightness again and
// compares page and autobrake with the initial values.
const bool registered = registerModuleLoadReset([] { loadState = SdLoadState{}; });
}  // namespace

SdLoadState& sdLoadState() {
    (void)registered;
    return loadState;
}

SdDisplay::SdDisplay() : EcamDisplayBase(OwnLayout{}) {
    // The slots must exist before the loop below can colour them, and before loadDisplayConfig
    // runs.
    allocateSlots(kSdPenCount, kSdFontCount);
    for (int i = 0; i < kSdPenCount; ++i) penSlotAt(i).color = kOpaqueBlack;
    setSectionName("ECAM");
    if (gfx::StringFormat* format = stringFormat()) {
        format->setAlignment(gfx::StringAlignment::center);
        format->setLineAlignment(gfx::StringAlignment::center);
    }
    // The built-in layout, kept by a display configured after the data file was loaded.
    loadDisplayConfig("");
}

// The fonts, paths and status rows are destroyed after this body, so the render thread that draws
// from them has to stop first.
SdDisplay::~SdDisplay() { stopRenderThread(); }

void SdDisplay::update() {
    SceneLock lock = sceneLock();
    SdLoadState& s = sdLoadState();
    // 1. The saved brightness, once per module load: where the power-up fade ends.
    if (!s.savedBrightnessTaken) {
        s.savedBrightnessTaken = true;
        const double saved = SettingsStore::readSdBrightness();
        // NaN, an infinity or a negative setting becomes full brightness, 1.0. A saved 0 is
        // accepted as it stands.
        restoreBrightness(sharedBlock(), kSlotSdBrightness,
                          std::isfinite(saved) && saved >= 0.0 ? static_cast<float>(saved) : 1.0f);
    }
    // 2. A new page is laid out before it is drawn.
    const int shown = page_.load();
    // The page is compared and remembered from one load of the atomic, so a selectPage call in
    // between is still noticed by the next update.
    if (shown != s.previousPage) {
        setResized();
        s.previousPage = shown;
    }
    // 3. Brightness others wrote into the shared block.
    if (SharedData* block = sharedBlock()) followBrightness(*block, kSlotSdBrightness);
    // 4. When the autobrake was last switched off.
    const int autobrake = SimVars::getAutobrakeSetting();
    if (autobrake != s.previousAutobrake) {
        // A change to 1 stores the simulation time and a change to any other setting stores 0.
        // Going from 3 to 1 at time 512.5 keeps 512.5 until the setting changes again.
        autobrakeOffTime_.store(autobrake == 1 ? SimVars::getSimulationTime() : 0.0);
        s.previousAutobrake = autobrake;
    }
    copyStatusRows();
    copySystemReadings();
    // 5.
    DisplayBase::update();
}

// The count is reset first, so the list is empty without a warning engine. Cleared messages are
// packed together but remember their slot: with slots 3 and 9 cleared, rows 0 and 1 carry 3 and 9.
void SdDisplay::copyStatusRows() {
    statusCount_ = 0;
    const EcamWarnings* w = warnings();
    if (!w) return;
    for (int slot = 0; slot < EcamWarnings::kMessageCount && slot < kStatusRows; ++slot) {
        const EcamMessage* m = w->getMessage(slot);
        if (!m || !m->isCleared()) continue;
        SdStatusRow& row = statusRows_[statusCount_++];
        row.slot = slot;
        row.level = m->getLevel();
        // Text beyond the row's capacity is cut off. No terminator is written and an older, longer
        // text may remain behind the new one, so readers must go by length, as view() does.
        row.length = std::min(m->textLength(), row.text.size());
        std::copy_n(m->text(), row.length, row.text.begin());
    }
}

void SdDisplay::draw(bool clear) {
    if (!graphics()) return;
    if (clear) clearBackground();
    switch (page_.load()) {
    case kSdPageEngine: drawEnginePage(); break;
    case kSdPageBleed: drawBleedPage(); break;
    case kSdPagePress: drawPressPage(); break;
    case kSdPageElec: drawElecPage(); break;
    case kSdPageHyd: drawHydPage(); break;
    case kSdPageFuel: drawFuelPage(); break;
    case kSdPageApu: drawApuPage(); break;
    case kSdPageCond: drawCondPage(); break;
    case kSdPageDoor: drawDoorPage(); break;
    case kSdPageWheel: drawWheelPage(); break;
    case kSdPageFlightControls: drawFlightControlsPage(); break;
    case kSdPageCruise: drawCruisePage(); break;
    case kSdPageStatus: drawStatusPage(); break;
    case kSdPageElecAc: drawElecAcPage(); break;
    case kSdPageElecDc: drawElecDcPage(); break;
    case kSdPageCircuitBreakers: drawCircuitBreakerPage(); break;
    default: break;   // no page: the strip alone
    }
    // The strip is drawn after the page, so it lies on top where the two overlap.
    drawPermanentData();
    DisplayBase::draw(true);
}

bool SdDisplay::isPowered() {
    SharedData* block = sharedBlock();
    const SwitchToggleSync* sync = block ? block->getPointer<SwitchToggleSync>(kSlotSwitchToggleSync) : nullptr;
    // Without the aircraft's systems (a bare host) the base's power test stands in.
    if (!sync) return EcamDisplayBase::isPowered();
    return sync->isAcPowerAvailable() != 0;
}

void SdDisplay::onResize() {
    SceneLock lock = sceneLock();
    gfx::Graphics* g = graphics();
    if (g && sizeX() > 0 && sizeY() > 0) {
        // Scaling multiplies the current transform, so without the reset each resize would add to
        // the last. A layout 1000 units wide on an image 500 pixels wide then gets an x scale of
        // 0.5.
        g->resetTransform();
        g->scale(static_cast<float>(imageWidth()) / sizeX(), static_cast<float>(imageHeight()) / sizeY());
    }
    createFonts();
    // Measured only after createFonts, so the height belongs to the new main font. Without a
    // context or font the previous height stays.
    if (g && font(kSdFontMain)) lineHeight_ = measure(u"A", *font(kSdFontMain)).height;
}

void SdDisplay::applyBrightness() {
    publishBrightness(sharedBlock(), kSlotSdBrightness);
    refreshPens();
}

void SdDisplay::increaseBrightness() { stepBrightness(sharedBlock(), kSlotSdBrightness, kBrightnessStep); }

void SdDisplay::decreaseBrightness() { stepBrightness(sharedBlock(), kSlotSdBrightness, -kBrightnessStep); }

void SdDisplay::onUnitChange(int kilograms) {
    SceneLock lock = sceneLock();
    units_.store(kilograms ? kUnitsMetric : kUnitsUs);
    setUnits(units_.load());
    setResized();
}

const EcamWarnings* SdDisplay::warnings() const {
    SharedData* block = sharedBlock();
    // The slot is read as AircraftSystems and then converted to EcamWarnings by the compiler,
    // which keeps null as null and adjusts the address if the base is not at offset zero.
    return block ? block->getPointer<AircraftSystems>(kSlotAircraftSystems) : nullptr;
}
