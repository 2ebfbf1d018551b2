// The engine and warning display object: its keys, the flap detents it hands
// to the flaps model, the deferred actions of its draw, and the STS reminder.
#include "ecam/ewd_display.h"

#include "display/display_key_reader.h"
#include "ecam/ecam_warnings.h"
#include "frame/base/module_load.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "platform/crt/trace.h"
#include "systems/flaps_speedbrake.h"
#include "systems/sound_manager.h"

namespace gfx = platform::gfx;

namespace {

// The saved brightness is taken once per load: a display created again
// starts from the brightness the shared block keeps.
bool savedBrightnessTaken = false;
const bool savedBrightnessReset = registerModuleLoadReset([] { savedBrightnessTaken = false; });

}  // namespace

EwdDisplay::EwdDisplay() {
    std::copy(kDefaultFlaps.begin(), kDefaultFlaps.end(), flaps_.begin());
    std::copy(kDefaultSlats.begin(), kDefaultSlats.end(), slats_.begin());
    flapCount_ = static_cast<int>(kDefaultFlaps.size());
    slatCount_ = static_cast<int>(kDefaultSlats.size());
    // The base constructor read the built-in layout without this display's keys.
    loadDisplayConfig("");
}

EwdDisplay::~EwdDisplay() { stopRenderThread(); }

void EwdDisplay::loadDisplayConfig(std::string_view profileText) {
    EcamDisplayBase::loadDisplayConfig(profileText);
    SceneLock lock = sceneLock();
    DisplayKeyReader keys(profileText, sectionName());
    PenSlot& inhibit = penSlotAt(kPenInhibit);
    inhibit.kind = kSlotBrush;
    inhibit.baseColor = keys.readColor("InhibitColor", 0xFFFFFF);
    inhibit.width = 1;
    efisStyle_ = keys.readEnum("EFISStyle", {"OLD", "NEW"}, 0);
    engineType_ = keys.readEnum("EngineType", {"N1_DRIVEN", "EPR_DRIVEN"}, kN1Driven);
    throttleCircleSize_ = keys.readFloat("ThrottleCircleSize", 0);
    engineStartDisplay_ = keys.readBool("EngineStartDisplay", 0) != 0;
    startSymbolWidth_ = keys.readFloat("EngineStartSymbolWidth", 0);
    startSymbolHeight_ = keys.readFloat("EngineStartSymbolHeight", 0);
    startSymbolTop_ = keys.readFloat("EngineStartTopSymbolOffset", 0);
    startSymbolBottom_ = keys.readFloat("EngineStartBottomSymbolOffset", 0);
    upperBracket_.clear();
    lowerBracket_.clear();
    // The thrust-limit box writes into the user texts; those given a label are shown.
    for (int n = 0; n < kEicasUserTexts; ++n) textConfigured_[n] = userText(n).shown;
    // The labels of the texts the box writes only switch them on: none of
    // them shows before the box has written it.
    for (int n : {kTextRating, kTextLimit, kTextFlexTemp}) userText(n).label.clear();
    idleColourSaved_ = false;
    titleFont_.reset();
    refreshPens();
    readFlapLists(profileText);
}

void EwdDisplay::readFlapLists(std::string_view profileText) {
    DisplayKeyReader keys(profileText, sectionName());
    std::array<double, kListSize> flaps{}, slats{};
    int flapCount = keys.readNumberList("FlapPositions", flaps.data(), kListSize);
    int slatCount = keys.readNumberList("SlatPositions", slats.data(), kListSize);
    auto takeDefaults = [](auto& list, int& count, const auto& defaults) {
        list.fill(0);
        std::copy(defaults.begin(), defaults.end(), list.begin());
        count = static_cast<int>(defaults.size());
    };
    // The flaps model refuses a list of ten or more; the display keeps the
    // defaults too, so that what it draws and the detents agree.
    for (auto [count, name] : {std::pair{&flapCount, "FlapPositions"}, std::pair{&slatCount, "SlatPositions"}}) {
        if (*count >= kListSize) {
            platform::crt::traceMessage("[EWD] %s: more than %d numbers, the defaults apply", name, kListSize - 1);
            *count = -1;
        }
    }
    if (flapCount <= 0) takeDefaults(flaps, flapCount, kDefaultFlaps);
    if (slatCount <= 0) takeDefaults(slats, slatCount, kDefaultSlats);
    flaps_ = flaps;
    slats_ = slats;
    flapCount_ = flapCount;
    slatCount_ = slatCount;
    if (SharedData* block = sharedBlock()) {
        if (auto* model = block->getPointer<FlapsSpeedbrake>(kSlotFlapsSpeedbrake)) {
            model->setFlapPositions(flaps_.data(), flapCount_);
            model->setSlatPositions(slats_.data(), slatCount_);
        }
    }
}

void EwdDisplay::onResize() {
    EcamDisplayBase::onResize();
    titleFont_.reset();
}

void EwdDisplay::update() {
    if (!savedBrightnessTaken) {
        savedBrightnessTaken = true;
        restoreBrightness(sharedBlock(), kSlotEwdBrightness, static_cast<float>(SettingsStore::readEwdBrightness()));
    }
    // What the last draws asked of the aircraft, here on the panel thread.
    if (pendingConfigReset_.exchange(false)) resetTakeoffConfigButton();
    for (int n = pendingChimes_.exchange(0); n > 0; --n) playCautionChime();
    EcamDisplayBase::update();
}

void EwdDisplay::draw(bool clear) {
    if (!graphics()) return;
    thrust_ = thrustReadings();
    trackPeaks();
    EcamDisplayBase::draw(clear);
    drawStsReminder();
    drawFlapIndicator();
}

void EwdDisplay::resetBrightness() {
    EcamDisplayBase::resetBrightness();
    resetPeaks();
}

void EwdDisplay::resetPeaks() {
    SceneLock lock = sceneLock();
    n1Peak_.fill(0);
    egtPeak_.fill(0);
}

void EwdDisplay::onUnitChange(int kilograms) {
    SceneLock lock = sceneLock();
    setUnits(kilograms ? kUnitsMetric : kUnitsUs);
    setResized();
}

void EwdDisplay::setEngineStartFlag(int engine, int value) {
    if (engine >= 0 && engine < kEicasMaxEngines) startFlags_[engine].store(value);
}

int EwdDisplay::getEngineStartFlag(int engine) const {
    return engine >= 0 && engine < kEicasMaxEngines ? startFlags_[engine].load() : 0;
}

EcamWarnings* EwdDisplay::warnings() const {
    SharedData* block = sharedBlock();
    return block ? block->getPointer<AircraftSystems>(kSlotAircraftSystems) : nullptr;
}

void EwdDisplay::playCautionChime() {
    if (SharedData* block = sharedBlock())
        if (auto* sound = block->getPointer<SoundManager>(kSlotSoundManager)) sound->playCautionWarn();
}

void EwdDisplay::resetTakeoffConfigButton() {
    if (EcamWarnings* w = warnings()) w->setTakeoffConfigButton(0);
}

bool EwdDisplay::anyMessageCleared() const {
    const EcamWarnings* w = warnings();
    if (!w) return false;
    for (int i = 0; i < EcamWarnings::kMessageCount; ++i)
        if (const EcamMessage* m = w->getMessage(i); m && m->isCleared()) return true;
    return false;
}

void EwdDisplay::drawStsReminder() {
    gfx::Graphics* g = graphics();
    gfx::Pen* p = pen(kEicasPenForeground);
    if (!g || !p) return;
    const float bottom = sizeY() - lineHeight();
    g->drawLine(*p, gfx::PointF{0, 680}, gfx::PointF{530, 680});
    g->drawLine(*p, gfx::PointF{630, 680}, gfx::PointF{sizeX(), 680});
    if (efisStyle_ == 0) g->drawLine(*p, gfx::PointF{580, 250}, gfx::PointF{580, 630});
    g->drawLine(*p, gfx::PointF{580, 730}, gfx::PointF{580, bottom});
    drawSeparatorMarks();
    if (anyMessageCleared()) drawCentredText(u"STS", kEicasFontLabel, kEicasPenForeground, {580, bottom});
}
