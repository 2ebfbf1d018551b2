/*
 * Turns throttle axes and keys into a percent and a detent for each engine, lets the detents arm,
 * activate or disconnect the autothrust, and drives the host throttles. An accepted lever input
 * runs the output step at once; update() runs it again, so the throttles keep being served while
 * no lever moves. That step takes one path by priority: full thrust for alpha floor or TOGA lock,
 * direct lever values in reverse, then the autothrust paths. The first update() restores the saved
 * levers before any output and registers the animation variables. The autoflight logic is looked
 * up at each use and may be absent.
 */
#include "systems/thrust_levers.h"

#include <cmath>

#include "frame/base/number_conversion.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "panels/engine_starters_logic.h"
#include "platform/gauge/host_token_var.h"
#include "platform/gauge/host_tokens.h"
#include "platform/gauge/panel_services.h"
#include "systems/autoflight_logic.h"
#include "systems/host_engines.h"
#include "systems/performance_tables.h"
#include "systems/sound_manager.h"

namespace {

constexpr std::int32_t kEngineSelectionToken = platform::gauge::token::kEngineSelection;
constexpr double kLeverMin = -25.0;
constexpr double kLeverMax = 100.0;
constexpr double kLockAlertSeconds = 5.0;

// A lever entering another detent clicks; silent without a sound manager.
void playDetentClick() {
    if (auto* sound = sharedData().getPointer<SoundManager>(kSlotSoundManager)) sound->playDetentClick();
}

AutoflightLogic* autoflight() { return sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic); }

// The engines the host's throttle keys and axis act on; a host that does not
// know the mask leaves every engine selected.
int engineSelectionMask() {
    platform::gauge::HostTokenVar record;
    record.id = kEngineSelectionToken;
    record.setDouble(15.0);
    platform::gauge::lookupModuleVariable(record);
    double mask = record.asDouble();
    // The negated test also catches NaN, which would pass a plain "below 0" check and make the
    // cast undefined. Bit e selects engine e, so a mask of 5 moves engines 0 and 2, and 0 moves
    // none.
    if (!(mask >= 0.0) || mask > 15.0) return 15;
    return static_cast<int>(mask);
}

// Keeps a lever within -25 to 100 %. NaN fails both comparisons and comes out unchanged, so a
// caller with doubtful input has to test it first.
double clampLever(double p) { return p < kLeverMin ? kLeverMin : (p > kLeverMax ? kLeverMax : p); }

void sendThrottle(int engine, int value) {
    platform::gauge::sendHostKeyEvent(ThrustLevers::kEventThrottle1Set + static_cast<std::uint32_t>(engine), value);
}

// The per-engine throttle keys: event, engine index, what the key does.
enum class KeyAction { Cut, Full, Down5, Up5 };
struct EngineKey {
    std::uint32_t event;
    int engine;
    KeyAction action;
};
// Each event appears once, because the lookup stops at the first match. Several events may share
// an action for the same engine.
constexpr EngineKey kEngineKeys[] = {
    {65967, 0, KeyAction::Cut},   {65972, 1, KeyAction::Cut},   {65977, 2, KeyAction::Cut},
    {65982, 3, KeyAction::Cut},   {65963, 0, KeyAction::Full},  {65968, 1, KeyAction::Full},
    {65973, 2, KeyAction::Full},  {65978, 3, KeyAction::Full},  {65966, 0, KeyAction::Down5},
    {65971, 1, KeyAction::Down5}, {65976, 2, KeyAction::Down5}, {65981, 3, KeyAction::Down5},
    {66635, 0, KeyAction::Down5}, {66636, 1, KeyAction::Down5}, {66637, 2, KeyAction::Down5},
    {66638, 3, KeyAction::Down5}, {65964, 0, KeyAction::Up5},   {65969, 1, KeyAction::Up5},
    {65974, 2, KeyAction::Up5},   {65979, 3, KeyAction::Up5},   {65965, 0, KeyAction::Up5},
    {65970, 1, KeyAction::Up5},   {65975, 2, KeyAction::Up5},   {65980, 3, KeyAction::Up5},
};

}  // namespace

ThrustLevers::ThrustLevers() {
    // These minimums replace the struct's 500 until setAutothrustTuning() overwrites the whole
    // set.
    autothrust_.vsDownMin = 1000;
    autothrust_.vsUpMin = 1000;
    if (AutoflightLogic* af = autoflight()) {
        // The disarm of an armed host autothrottle comes back through the
        // key-event hook; it is the module's own, not a pilot's press.
        if (SimVars::isAutothrottleArmed()) autothrustArmEcho_ = 1;
        af->resetHostAutopilotModes();
    }
}

void ThrustLevers::setAutothrustTuning(const AutothrustTuning& tuning) {
    autothrust_ = tuning;
    idleN1_ = tuning.idleN1;
    SimVars::setSpeedTrendGain(tuning.speedModePredictionFactor);
}

int ThrustLevers::engineCount() const { return hostEngineCount(); }

bool ThrustLevers::areAllLeversIdle() const {
    const int n = engineCount();
    for (int e = 0; e < n; ++e) {
        if (fadecMode_[e] != kIdle) return false;
    }
    return true;
}

// Bands after truncation: below 0 reverse, 0-3 idle, 4-80 manual, 81-88 climb, 89-95 FLX or MCT,
// 96 and up TOGA. So -0.9 becomes 0 and stays idle, 80.9 is still manual, and -1.0 is reverse.
int ThrustLevers::detentOf(double percent, bool onGround) {
    // Truncated first: axis noise just below 0 % is still idle, not reverse.
    int p = number_conversion::truncToInt(percent);
    if (p < 0) return kReverse;
    if (p <= 3) return kIdle;
    if (p > 95) return kToga;
    if (p > 88) return onGround ? kFlex : kMct;
    if (p > 80) return kClimb;
    return kManual;
}

// One detent speaks for all engines: any lever in reverse wins at once, otherwise the highest
// counts. Levers at idle and climb therefore give climb, and idle is returned only when no lever
// is above or below it.
int ThrustLevers::getFadecMode() const {
    int n = engineCount();
    int highest = kIdle;
    for (int e = 0; e < n; ++e) {
        if (fadecMode_[e] == kReverse) return kReverse;
        if (fadecMode_[e] > highest) highest = fadecMode_[e];
    }
    return highest;
}

double ThrustLevers::getEngineTla(int engine) const {
    if (!valid(engine) || engine >= engineCount()) return 0.0;
    return fadecMode_[engine] == kManual ? leverPercent_[engine] : getLeverPosition(engine);
}

// Reverse and manual follow the lever, while the other detents give a fixed position wherever the
// lever stands in its band. At -25 % the result is about -0.19, at 80 % about 0.61. An invalid
// engine gives 0.
double ThrustLevers::getLeverPosition(int engine) const {
    if (!valid(engine)) return 0.0;
    switch (fadecMode_[engine]) {
        case kReverse:
        case kManual: return leverPercent_[engine] * 100.0 / 13107.0;
        case kClimb: return 0.80;
        case kFlex:
        case kMct: return 0.88;
        case kToga: return 1.0;
        default: return 0.0;
    }
}

// 2 means fully deployed, 0 stowed and 1 in between. With the default maxReverse of 0.9 the upper
// limit is 0.81.
int ThrustLevers::getReverserState(int engine) const {
    double r = SimVars::getEngineReverserPosition(engine);
    if (r > autothrust_.maxReverse * 0.9) return 2;
    if (r < 0.1) return 0;
    return 1;
}

// ---- Lever inputs --------------------------------------------------------------

double ThrustLevers::axisPercent(int axisValue) {
    // An axis beyond the host's range would wrap when compared unsigned and
    // spoil the calibration for good.
    if (axisValue < -16384) axisValue = -16384;
    if (axisValue > 16383) axisValue = 16383;
    // Shifted to 0-32767 so that it compares with the unsigned limits. The limits only widen, and
    // all axes share them: starting from 190 and 32575, an axis value of 0 becomes 16384 and gives
    // about 50 %. The result stays within 0-100, so an axis alone cannot select reverse; the keys
    // can.
    std::uint32_t v = static_cast<std::uint32_t>(axisValue + 16384);
    if (v < axisMin_) axisMin_ = v;
    if (v > axisMax_) axisMax_ = v;
    if (axisMax_ == axisMin_) return 0.0;
    return (static_cast<double>(v) - axisMin_) / (static_cast<double>(axisMax_) - axisMin_) * 100.0;
}

void ThrustLevers::setLeverDemand(int engine) {
    AutoflightLogic* af = autoflight();
    bool athrActive = af && af->isAutothrustActive();
    // A demand of 0 means the lever does not limit thrust. Only a manual lever under active
    // autothrust sets one, and TOGA lock suppresses it.
    leverThrustDemand_ = (fadecMode_[engine] == kManual && athrActive && !togaLock_) ? leverPercent_[engine] : 0.0;
}

void ThrustLevers::setAllLevers(double percent) {
    int mask = engineSelectionMask();
    bool onGround = SimVars::isOnGround() != 0;
    for (int e = 0; e < kEngines; ++e) {
        if ((mask & (1 << e)) == 0) continue;
        leverPercent_[e] = percent;
        int mode = detentOf(percent, onGround);
        // FLX chosen on the ground survives lift-off: the same lever position would now read as
        // MCT, and without this line the mode would change and click. Moving to another detent
        // ends it.
        if (fadecMode_[e] == kFlex && mode == kMct) mode = kFlex;
        if (mode != fadecMode_[e]) playDetentClick();
        fadecMode_[e] = mode;
        setLeverDemand(e);
    }
    // With every lever idle the keyboard positions restart from 0, so the next key press does not
    // resume from an old value after an axis has closed the throttles. Engines outside the mask
    // keep their own keyboard position.
    if (areAllLeversIdle()) {
        keyboardLever_ = 0.0;
        for (int e = 0; e < kEngines; ++e) {
            if (mask & (1 << e)) engineKeyboardLever_[e] = 0.0;
        }
    }
    // Arming comes before the output, so that outputStep() already picks its path from the
    // autothrust state these levers have just caused.
    armFromLevers();
    outputStep();
}

void ThrustLevers::setOneLever(int engine, double percent) {
    if (!valid(engine)) return;
    leverPercent_[engine] = percent;
    int mode = detentOf(percent, SimVars::isOnGround() != 0);
    bool changed = mode != fadecMode_[engine];
    fadecMode_[engine] = mode;
    armFromLevers();
    if (changed) playDetentClick();
    setLeverDemand(engine);
    outputStep();
}

void ThrustLevers::onThrottleAxis(int axisValue) { setAllLevers(axisPercent(axisValue)); }

void ThrustLevers::onEngineThrottleAxis(int engine, int axisValue) {
    if (!valid(engine)) return;
    setOneLever(engine, axisPercent(axisValue));
}

void ThrustLevers::onThrottleKey(std::uint32_t event) {
    const bool allIdle = areAllLeversIdle();
    double p = keyboardLever_;
    switch (event) {
        case 65609:
        case 65598: p += 5.0; break;
        case 65596: p = 100.0; break;
        // From idle a step of 1 would land inside the 0-3 % idle band, where setAllLevers() resets
        // the keyboard position to 0, and the lever would never get out. The first press therefore
        // jumps to 5 %, and later ones add 1.
        case 65600: p = allIdle ? 5.0 : p + 1.0; break;
        case 65602:
        case 65617: p -= 5.0; break;
        case 66634: p -= 1.0; break;
        case 65604: p = 0.0; break;
        default: break;
    }
    keyboardLever_ = clampLever(p);
    setAllLevers(keyboardLever_);
}

void ThrustLevers::onEngineThrottleKey(std::uint32_t event) {
    for (const EngineKey& key : kEngineKeys) {
        if (key.event != event) continue;
        // Each engine has its own keyboard position, apart from the common one. From 0, one step
        // down gives -5 %, which is reverse, and five reach the -25 % stop.
        double& p = engineKeyboardLever_[key.engine];
        switch (key.action) {
            case KeyAction::Cut: p = 0.0; break;
            case KeyAction::Full: p = 100.0; break;
            case KeyAction::Down5: p = clampLever(p - 5.0); break;
            case KeyAction::Up5: p = clampLever(p + 5.0); break;
        }
        setOneLever(key.engine, p);
        return;
    }
}

void ThrustLevers::armFromLevers() {
    AutoflightLogic* af = autoflight();
    if (!af) return;
    int mode = getFadecMode();
    // The permission is latched. TOGA lock withdraws it, and it returns once the levers are at
    // climb or below, or autothrust is active. It starts at 0, so levers first seen above climb do
    // not arm the autothrust.
    if (togaLock_) armingPermission_ = 0;
    else if (mode <= kClimb || af->isAutothrustActive()) armingPermission_ = 1;

    if (mode >= kFlex && anyEngineCombustion() && SimVars::isFlightDirectorOn() && armingPermission_) af->armAutothrust();
    if (mode == kClimb && af->isAutothrustArmed() && !togaLock_) {
        if (af->getVerticalMode() == AutoflightLogic::kSrs) af->setSpeedModeValue(AutoflightLogic::kThrustClimb);
        af->activateAutothrust();
    }
    // Reached only with no lever in reverse and none above idle; one lever left at climb keeps the
    // autothrust connected.
    if (mode == kIdle && !togaLock_) af->disconnectAutothrust(0);
}

// ---- Autothrust interface --------------------------------------------------------

void ThrustLevers::seedServoFromThrottles() {
    // The host reports its throttles on the same 0..16384 scale the servo sends.
    for (int e = 0; e < kEngines; ++e) {
        double t = SimVars::getThrottleLeverPosition(e);
        // The negated comparison turns NaN into 0 as well, and values above the scale are cut to
        // 16384 before the cast.
        servoOutput_[e] = !(t > 0.0) ? 0 : (t >= 16384.0 ? 16384 : static_cast<int>(t));
    }
}

int ThrustLevers::getServoOutput(int engine) const {
    if (!valid(engine) || fadecMode_[engine] == kIdle) return 0;
    return servoOutput_[engine];
}

void ThrustLevers::setThrustLock(int on) {
    if (on) {
        thrustLock_ = 1;
        // Engine 0's N1 is kept as the locked value for all engines. Releasing the lock leaves the
        // number in place, so it has meaning only while the lock is on.
        lockedN1_ = SimVars::getEngineN1(0);
    } else {
        thrustLock_ = 0;
    }
}

void ThrustLevers::triggerAlphaFloor() {
    // Ignored while not armed, as after clearAutothrustProtections(). endAlphaFloor() arms it
    // again, and turns an active alpha floor into TOGA lock, so full thrust stays on.
    if (!alphaFloorArmed_) return;
    alphaFloor_ = 1;
    if (AutoflightLogic* af = autoflight()) af->activateAutothrust();
}

void ThrustLevers::endAlphaFloor() {
    if (alphaFloor_ && alphaFloorArmed_) togaLock_ = 1;
    alphaFloor_ = 0;
    alphaFloorArmed_ = 1;
}

double ThrustLevers::manualLeverN1(int engine) const { return valid(engine) ? leverPercent_[engine] : 0.0; }

// ---- Output ------------------------------------------------------------------

void ThrustLevers::outputStep() {
    // With no engine burning nothing is sent, and the flags and thrust lock below also keep their
    // last values.
    if (!anyEngineCombustion()) return;
    const int n = engineCount();

    AutoflightLogic* af = autoflight();
    idleFlag_ = 0;
    gainSet_ = 0;
    int mode = getFadecMode();
    if (mode < kClimb || (af && af->isAutothrustEngaged())) thrustLock_ = 0;

    if (alphaFloor_ || togaLock_) {
        for (int e = 0; e < n; ++e) {
            // Sent only while a throttle is short of full, so that repeated steps do not flood the
            // host with the same event.
            if (SimVars::getThrottleLeverPosition(e) < 16383.0) sendThrottle(e, 16383);
        }
        return;
    }
    if (mode == kReverse) {
        // 327.68 is 16384 / 100, so a lever at -25 % sends -8192. Every engine gets its own lever
        // value here, even if only one is in reverse.
        for (int e = 0; e < n; ++e) sendThrottle(e, static_cast<int>(leverPercent_[e] * 327.68));
        return;
    }
    if (!af) {
        runAutothrustServo();
        return;
    }
    if (af->getVerticalMode() == AutoflightLogic::kSrs || af->isClimbOrDescentMode()) {
        runVerticalSpeedCommand();
        runAutothrustServo();
    } else if (!af->isAutothrustActive()) {
        runAutothrustServo();
    } else if (af->isAutolandWithAutopilot() && af->getAutolandStage() == 3) {
        for (int e = 0; e < n; ++e) {
            if (SimVars::getThrottleLeverPosition(e) > 0.0) sendThrottle(e, 0);
        }
    } else {
        switch (af->getSpeedMode()) {
            case AutoflightLogic::kSpeed:
            case AutoflightLogic::kMach:
                computeSpeedModeN1Target();
                runAutothrustServo();
                break;
            case AutoflightLogic::kThrustClimb:
            case AutoflightLogic::kThrustIdle:
                runVerticalSpeedCommand();
                runAutothrustServo();
                break;
            default: runAutothrustServo(); break;
        }
    }
}

void ThrustLevers::update() {
    if (!firstUpdateDone_) {
        for (int e = 0; e < engineCount(); ++e) {
            // Saved values are checked before use, since the mode selects the output path. The
            // finite test comes first because clampLever() would let NaN through.
            int mode = SettingsStore::readFadecMode(e);
            if (mode < kReverse || mode > kToga) mode = kIdle;
            fadecMode_[e] = mode;
            double tla = SettingsStore::readFadecTla(e);
            leverPercent_[e] = std::isfinite(tla) ? clampLever(tla) : 0.0;
        }
    }
    idleN1_ = getIdleN1ForAltitude();
    // Runs before the lock timer because it may release the thrust lock, which then clears the
    // alert in this same update.
    outputStep();

    if (thrustLock_) {
        double now = SimVars::getSimulationTime();
        // A negative start means the timer is idle. A lock first seen at 100 s raises the alert on
        // the first update later than 105 s.
        if (lockStart_ < 0.0) lockStart_ = now;
        if (now - lockStart_ > kLockAlertSeconds) thrustLockAlert_ = 1;
    } else {
        lockStart_ = -1.0;
        thrustLockAlert_ = 0;
    }

    if (!firstUpdateDone_) {
        static const char* const kTwo[] = {"LV_LeftThrustLever", "LV_RightThrustLever"};
        static const char* const kFour[] = {"LV_ThrustLever1", "LV_ThrustLever2", "LV_ThrustLever3", "LV_ThrustLever4"};
        bool four = SimVars::getEngineCount() == 4;
        leverVarCount_ = four ? 4 : 2;
        for (int i = 0; i < leverVarCount_; ++i) {
            leverVarIds_[i] = platform::gauge::registerNamedVariable(four ? kFour[i] : kTwo[i]);
        }
        // The engine masters start from what the host's engines do: on for a running engine.
        engine_starters::syncEngineMastersFromHost();
        firstUpdateDone_ = true;
    }
    animateLevers();
}

void ThrustLevers::animateLevers() {
    for (int e = 0; e < leverVarCount_; ++e) {
        if (leverVarIds_[e] <= 0) continue;
        double position = getLeverPosition(e);
        double value;
        switch (fadecMode_[e]) {
            // Idle rests at 20 and reverse goes below it: -25 % gives about 0.9. The manual range
            // climbs from there to about 79 at 80 %, close to the 80 of the climb detent; FLX and
            // MCT show 88 and TOGA 100.
            case kReverse: value = position * 100.0 + 20.0; break;
            case kIdle: value = 20.0; break;
            case kManual: value = position * 97.0 + 20.0; break;
            default: value = position * 100.0; break;
        }
        platform::gauge::setNamedVariableValue(leverVarIds_[e], value);
    }
}
