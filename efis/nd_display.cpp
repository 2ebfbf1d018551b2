/*
 * Steers the navigation display from the shared words and the installed EFIS mode reader. Each
 * update turns a changed selector position into shared mode words, stamps mode and range changes,
 * refreshes the heading state and then runs the base update. Drawing wraps the base's: navaid
 * texts come before it, bearing pointers and tuning marks after it. Resizing in ARC rebuilds the
 * clip regions. The last seen selector and range belong to the module load, not to one display, so
 * a display built later carries on from them.
 */
#include "efis/nd_display.h"

#include <algorithm>
#include <array>

#include "display/display_sim_readings.h"
#include "efis/pfd_display_rules.h"
#include "fm/fmgc.h"
#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "hardware/weather_radar_link.h"
#include "platform/gfx/path.h"
#include "systems/switch_toggle_sync.h"

namespace gfx = platform::gfx;

namespace {

// One set per module load: the selector and range last seen (the first
// update after a start always stamps a range change) and whether the saved
// brightness was taken.
struct NdSelections {
    // A selector already at ARC on the first update counts as unchanged, so no mode words are
    // written and no mode change is stamped.
    int lastEfisMode = NdDisplay::kEfisArc;
    double lastRange = 0.0;
    bool savedBrightnessTaken = false;
};
NdSelections selections;
// Kept outside NdSelections, so the module load reset leaves an installed reader in place.
NdDisplay::EfisModeReader efisModeReader = nullptr;
const bool selectionsReset = registerModuleLoadReset([] { selections = NdSelections{}; });

// Indexed by selector position, so the rows must keep the order of EfisMode; the columns are
// ndMode, roseWithoutMap and mapShown.
constexpr std::array<EfisModeWords, 5> kEfisModeTable{{
    {kNdRose, 1, 0},   // ROSE LS
    {kNdRose, 1, 0},   // ROSE VOR
    {kNdRose, 0, 1},   // ROSE NAV
    {kNdArc, 0, 1},    // ARC
    {kNdPlan, 0, 1},   // PLAN
}};

}  // namespace

// For a position outside 0 to 4 the caller's words stay untouched.
bool NdDisplay::efisModeWords(int selector, EfisModeWords& words) {
    if (selector < 0 || selector >= static_cast<int>(kEfisModeTable.size())) return false;
    words = kEfisModeTable[static_cast<std::size_t>(selector)];
    return true;
}

NdDisplay::EfisModeReader NdDisplay::setEfisModeReader(EfisModeReader reader) {
    const EfisModeReader previous = efisModeReader;
    efisModeReader = reader;
    return previous;
}

int NdDisplay::efisSelector() { return efisModeReader ? efisModeReader() : -1; }

NdDisplay::NdDisplay() {
    openRadar();
    if (Fmgc* f = fmgc()) f->setDisplayFirstLegIndex(0);
}

NdDisplay::~NdDisplay() {
    // The thread must end here: this class's members are destroyed before the base destructor
    // runs, and its drawing overrides use them.
    stopRenderThread();
    closeRadar();
}

Fmgc* NdDisplay::fmgc() const {
    SharedData* block = sharedBlock();
    return block ? block->getPointer<Fmgc>(kSlotFmgc) : nullptr;
}

bool NdDisplay::isPowered() {
    SharedData* block = sharedBlock();
    const SwitchToggleSync* sync = block ? block->getPointer<SwitchToggleSync>(kSlotSwitchToggleSync) : nullptr;
    // Without the aircraft's systems (a bare host) the base's power test stands in.
    if (!sync) return NdDisplayBase::isPowered();
    return sync->isAcPowerAvailable() != 0;
}

void NdDisplay::loadDisplayConfig(std::string_view profileText) {
    SceneLock lock = sceneLock();
    NdDisplayBase::loadDisplayConfig(profileText);
    // ARC labels its rings from the second; ROSE and PLAN label up to the ROSE ring count.
    layout_.modes[kNdArc].firstLabelledRing = 2;
    const int roseRings = layout_.modes[kNdRose].rings;
    layout_.modes[kNdRose].lastRing = roseRings;
    layout_.modes[kNdPlan].lastRing = roseRings;
}

void NdDisplay::update() {
    SceneLock lock = sceneLock();
    SharedData* block = sharedBlock();
    if (!selections.savedBrightnessTaken) {
        selections.savedBrightnessTaken = true;
        restoreBrightness(block, kSlotNdBrightness, static_cast<float>(SettingsStore::readNdBrightness()));
    }
    followTcasPanel();
    const Fmgc* f = fmgc();
    // The previous result goes back in as an input, so the answer can depend on the last frame;
    // without an FMGC the alignment state counts as 0.
    headingAvailable_ = pfd_rules::irsValid(headingAvailable_, f ? f->getIrsAlignmentState() : 0,
                                            SimVars::getUserExperience(), powerState() == DisplayPowerState::off);
    if (block) {
        const double now = displaySimulationTime();
        followEfisMode(*block, now);
        // Read after the mode: a range change in the same frame wins.
        stampRange(*block, now);
        rightAdfSelected_ = block->getInt(kSlotRightNavaidAdf);
    }
    NdDisplayBase::update();
}

// Selector 3 to 4 writes kNdPlan, 0 and 1, raises the changed word and stamps the mode time.
// Clearing the other stamp leaves at most one of the two times set, that of the latest change.
void NdDisplay::followEfisMode(SharedData& block, double now) {
    if (!efisModeReader) return;
    const int selector = efisModeReader();
    if (selector == selections.lastEfisMode) return;
    EfisModeWords words;
    // An unknown position is not remembered, so the last valid mode stays in force.
    if (!efisModeWords(selector, words)) return;
    block.setInt(kSlotNdMode, words.ndMode);
    block.setInt(kSlotNdRoseWithoutMap, words.roseWithoutMap);
    block.setInt(kSlotNdMapDrawn, words.mapShown);
    block.setInt(kSlotNdModeChanged, 1);
    modeChangeTime_ = now;
    rangeChangeTime_ = 0.0;
    selections.lastEfisMode = selector;
}

void NdDisplay::stampRange(const SharedData& block, double now) {
    const double range = block.getFloat(kSlotNdRange);
    if (range == selections.lastRange) return;
    rangeChangeTime_ = now;
    modeChangeTime_ = 0.0;
    selections.lastRange = range;
}

void NdDisplay::applyRange() {
    // The base goes first because the halving works on the range_ it leaves: 80 becomes 40 in ROSE
    // and stays 80 in ARC.
    NdDisplayBase::applyRange();
    // In ROSE and PLAN the compass radius stands for half the selected range.
    if (mode_ != kNdArc) range_ /= 2.0f;
}

void NdDisplay::clearBackground() {
    NdDisplayBase::clearBackground();
    // The radar picture lies under everything drawn after it.
    placeRadarPicture();
}

void NdDisplay::draw(bool clear) {
    updateNavaidLabels();
    drawNdNavaidInfo();
    NdDisplayBase::draw(clear);
    if (mode_ == kNdPlan) return;
    drawBearingPointer1();
    drawBearingPointer2();
    drawLeftTuningMark();
    drawRightTuningMark();
}

// The caller's argument is ignored; the heading state alone decides.
void NdDisplay::drawCompass(bool) { NdDisplayBase::drawCompass(headingAvailable_ != 0); }

void NdDisplay::onResize() {
    NdDisplayBase::onResize();
    SceneLock lock = sceneLock();
    if (mode_ != kNdArc) return;
    const LayoutPoint c = layout_.modes[kNdArc].centre;
    const float cx = c.x, cy = c.y;
    // Points are relative to the compass centre, with y growing downwards. For a centre at (300,
    // 400) the box runs from (-300, -400) to (300, -75) at the sides and narrows to a tip at (0,
    // 0).
    const std::array<gfx::PointF, 5> compass{{{-cx, -cy}, {cx, -cy}, {cx, -0.25f * cx}, {0, 0}, {-cx, -0.25f * cx}}};
    // Same outline, but the tip reaches down to layout y 1000: with cy at 400 it lies 600 below
    // the centre.
    const std::array<gfx::PointF, 5> plan{
        {{-cx, -cy}, {cx, -cy}, {cx, -0.25f * cx}, {0, 1000 - cy}, {-cx, -0.25f * cx}}};
    gfx::Path compassPath;
    compassPath.addPolygon(compass);
    arcClip_ = std::make_unique<gfx::Region>(compassPath);
    // Takes the same polygon as arcClip_, so the two must change together.
    trafficArea_.set(0, compass);
    gfx::Path planPath;
    planPath.addPolygon(plan);
    flightPlanClip_ = std::make_unique<gfx::Region>(planPath);
}
