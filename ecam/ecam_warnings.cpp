// The warning engine's message table, counting and chime, the pilot's ECAM
// commands, the power test and the per-frame step.
#include "ecam/ecam_warnings.h"

#include <cstdio>
#include <new>

#include "display/eicas_display_base.h"
#include "ecam/ecam_links.h"
#include "frame/base/display_text.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "platform/crt/trace.h"
#include "platform/gauge/panel_services.h"
#include "systems/aircraft_state.h"
#include "systems/apu.h"
#include "systems/host_engines.h"
#include "systems/sound_manager.h"

namespace {

// Builds the message and memo tables, then once a frame matches the host to the cockpit switches,
// runs the evaluation and hands both tables to the engine and warning display. Rows give a slot, a
// text and a level; the constructor copies them into the object's own arrays, where the slot is
// the index. setMessageActive() turns a change from off to on into a count and, for cautions, a
// sound. The order in update() matters: the engine flags are refreshed before the steps that read
// them, and the lists go out last.
struct TableRow {
    int slot;
    const char* text;
    int level;
};

// Fixed texts of the message table; the per-engine rows are formatted below.
constexpr TableRow kMessageRows[] = {
    {0, "GND SPLRS ARMED", kEcamMemo},
    {2, "!FUEL! L WING TK LO LVL", kEcamWarning},
    {3, "!FUEL! R WING TK LO LVL", kEcamWarning},
    {4, "!FUEL! L + R WING TK LO LVL", kEcamWarning},
    {13, "DOOR", kEcamWarning},
    {16, "OVERSPEED", kEcamWarning},
    {23, "!ELEC! BAT 1 OFF", kEcamCaution},
    {24, "!ELEC! BAT 2 OFF", kEcamCaution},
    {25, "ELEC", kEcamWarning},
    {26, "VACUUM", kEcamWarning},
    {27, "VACUUM", kEcamCaution},
    {28, "OIL WARNING", kEcamCaution},
    {29, "HYDRAULICS", kEcamWarning},
    {40, "SEAT BELTS", kEcamMemo},
    {41, "NO SMOKING", kEcamMemo},
    {45, "!L/G! GEAR NOT DOWN", kEcamWarning},
    {50, "!FUEL! CTR TK PUMPS OFF", kEcamCaution},
    // The thrust lock held for more than 5 s.
    {52, "ENG THRUST LOCKED", kEcamCaution},
    {53, "!AUTO FLT! AP OFF", kEcamWarning},
    {54, "!CONFIG! FLAPS NOT T.O CFG", kEcamWarning},
    {56, "!CONFIG! SPD BRK NOT RETR", kEcamWarning},
    {57, "!BRAKES! HOT", kEcamWarning},
    {58, "!DOOR! NOT CLOSED", kEcamWarning},
    {59, "!CONFIG! PARK BRK ON", kEcamWarning},
    {60, "IRS IN ALIGN", kEcamMemo},
    {61, "FLEX TEMP NOT SET", kEcamWarning},
    {62, "!F/CTL! ELAC 1 FAULT", kEcamCaution},
    {63, "!F/CTL! ELAC 2 FAULT", kEcamCaution},
    {64, "!F/CTL! SEC 1 FAULT", kEcamCaution},
    {65, "!F/CTL! SEC 2 FAULT", kEcamCaution},
    {66, "!F/CTL! SEC 3 FAULT", kEcamCaution},
    {67, "!F/CTL! FAC 1 FAULT", kEcamCaution},
    {68, "!F/CTL! FAC 2 FAULT", kEcamCaution},
    {72, "GPWS SYS MODE OFF", kEcamMemo},
    {73, "GPWS G/S MODE OFF", kEcamMemo},
    {74, "GPWS FLAP MODE OFF", kEcamMemo},
    {75, "!F/CTL! SPD BRAKE STILL OUT", kEcamCaution},
};

// One row makes four messages in consecutive slots: first slot 5 with "ENG%d OFF" fills 5 to 8
// with ENG1 to ENG4.
struct EngineRow {
    int firstSlot;
    const char* format;
    int level;
};
// These rows take slots 5-12, 19-22 and 32-39. They are written after the fixed rows, so a fixed
// message given one of these slots would be silently replaced.
constexpr EngineRow kEngineRows[] = {
    {5, "ENG%d OFF", kEcamWarning},
    {9, "ENG%d FIRE", kEcamWarning},
    {19, "!ELEC! GEN %d OFF", kEcamCaution},
    {32, "ENG%d OIL PRESS", kEcamWarning},
    {36, "ENG%d FUEL PRESS", kEcamCaution},
};

// These slots index the memo array, which is separate from the messages: slot 13 is APU AVAIL here
// and DOOR there.
constexpr TableRow kMemoRows[] = {
    {0, "PARK BRK", kEcamMemo},
    {1, "SPEED BRK", kEcamMemo},
    {2, "ENG A. ICE", kEcamMemo},
    {3, "WING A. ICE", kEcamMemo},
    {4, "A/P OFF", kEcamCaution},
    {5, "A/THR OFF", kEcamCaution},
    {7, "AUTO BRK LOW", kEcamMemo},
    {8, "AUTO BRK MED", kEcamMemo},
    {9, "AUTO BRK MAX", kEcamMemo},
    {11, "T.O INHIBIT", kEcamNoRank},
    {12, "LDG INHIBIT", kEcamNoRank},
    {13, "APU AVAIL", kEcamMemo},
    {14, "APU BLEED", kEcamMemo},
    {15, "LDG LT", kEcamMemo},
    {16, "STROBE LT OFF", kEcamMemo},
    {17, "IGNITION", kEcamMemo},
    {18, "NW STRG DISC", kEcamMemo},
    {19, "HYD PTU", kEcamMemo},
    {20, "LAND ASAP", kEcamWarning},
    {21, "CTR TK FEEDG", kEcamMemo},
    {22, "GPWS FLAP 3", kEcamMemo},
};

constexpr double kTrafficInterval = 30.0;

SoundManager* sound() { return sharedData().getPointer<SoundManager>(kSlotSoundManager); }

}  // namespace

// The switches start from the host's present state, so the first frame does not undo it. With
// strobe_ left at 0, for example, the first syncStrobes() would put out strobes that were lit.
// Both batteries take the state of the single master.
EcamWarnings::EcamWarnings() {
    buildMessageTable();
    updateEngineRunFlags();
    strobe_ = SimVars::isStrobeLightOn() ? 2 : 0;
    const int battery = SimVars::isBatteryMasterOn() ? 1 : 0;
    battery_[0] = battery_[1] = battery;
    gearLever_ = SimVars::getGearHandlePosition() > 0.0 ? 1 : 0;
}

void EcamWarnings::buildMessageTable() {
    for (const TableRow& r : kMessageRows) messages_[r.slot] = EcamMessage(r.text, r.level);
    for (const EngineRow& r : kEngineRows) {
        // The engine number in the text starts at 1 but the slot offset at 0: n = 3 with first
        // slot 32 puts "ENG3 OIL PRESS" in slot 34. All four are built whatever the engine count.
        for (int n = 1; n <= 4; ++n) {
            char text[EcamMessage::kTextCapacity];
            std::snprintf(text, sizeof text, r.format, n);
            messages_[r.firstSlot + n - 1] = EcamMessage(text, r.level);
        }
    }
    for (const TableRow& r : kMemoRows) memos_[r.slot] = EcamMessage(r.text, r.level);
}

// A slot outside the table gives null, so callers working with a computed slot must test the
// result.
EcamMessage* EcamWarnings::getMessage(int slot) { return slot >= 0 && slot < kMessageCount ? &messages_[slot] : nullptr; }
const EcamMessage* EcamWarnings::getMessage(int slot) const {
    return slot >= 0 && slot < kMessageCount ? &messages_[slot] : nullptr;
}
EcamMessage* EcamWarnings::getMemo(int slot) { return slot >= 0 && slot < kMemoCount ? &memos_[slot] : nullptr; }
const EcamMessage* EcamWarnings::getMemo(int slot) const { return slot >= 0 && slot < kMemoCount ? &memos_[slot] : nullptr; }

// May be called every frame with the present condition: only the change from inactive to active is
// counted, so a lasting fault adds one.
void EcamWarnings::setMessageActive(EcamMessage& m, int active) {
    const int was = m.isActive();
    m.setActive(active != 0 ? 1 : 0);
    // A message that goes away and comes back is shown again.
    if (!active) m.setCleared(0);
    // The new state is already stored by now. A message that comes on during an inhibit is
    // therefore active but not counted, and it stays uncounted when the inhibit ends, because by
    // then it is no longer new.
    if (was || !active || takeoffInhibit_ || landingInhibit_) return;
    if (m.getLevel() == kEcamWarning) {
        // Warnings are only counted here; the sound below belongs to cautions. Without power
        // neither is counted.
        if (isPowered()) ++warningCount_;
    } else if (m.getLevel() == kEcamCaution) {
        if (isPowered()) {
            ++cautionCount_;
            if (SoundManager* s = sound()) s->playCautionWarn();
        }
    }
}

// Clearing is left to the display, so without one the messages keep their state.
void EcamWarnings::clearEcamAlerts() {
    if (EcamDisplayBase* ewd = ecam_link::engineWarningDisplay()) ewd->clearWarnings();
}

// Drops the cleared mark from every message, active or not, without touching the active state or
// the counters. Memos are not affected.
void EcamWarnings::recallEcamAlerts() {
    for (EcamMessage& m : messages_) m.setCleared(0);
}

// The position is stored on press and release alike, but only a press on the ground starts the
// test and shows the take-off memo.
void EcamWarnings::setTakeoffConfigButton(int pressed) {
    takeoffConfigButton_ = pressed;
    if (!pressed || !SimVars::isOnGround()) return;
    startTakeoffConfigTest(0);
    takeoffMemoShown_ = 1;
    ecam_link::call(ecamLinks().noteTakeoffConfigTested);
}

// Either source requests the same test. A nonzero argument also clears the IRS drift and records
// that thrust set it off; the button passes 0 and leaves both alone.
void EcamWarnings::startTakeoffConfigTest(int fromThrust) {
    if (!SimVars::isOnGround()) return;
    if (fromThrust) {
        ecam_link::call(ecamLinks().clearIrsDrift);
        thrustTriggeredTest_ = 1;
    }
    takeoffConfigTest_ = 1;
}

void EcamWarnings::setIrsAlignMinutes(int minutes) {
    EcamMessage& m = messages_[kMsgIrsInAlign];
    // The assignment below replaces the whole message, so the listed flag is saved here and put
    // back afterwards. Otherwise each change of minutes would lose it.
    const int listed = m.isListed();
    char text[EcamMessage::kTextCapacity];
    // 7 still shows as "IRS IN ALIGN 7 MIN"; from 8 on the text stays at "> 7 MIN".
    if (minutes > 7) std::snprintf(text, sizeof text, "%s", "IRS IN ALIGN > 7 MIN");
    else std::snprintf(text, sizeof text, "IRS IN ALIGN %d MIN", minutes);
    // The level is chosen anew on each call: a memo while all engines are stopped, a caution as
    // soon as one turns.
    m = EcamMessage(text, allEnginesStopped_ ? kEcamMemo : kEcamCaution);
    m.setListed(listed);
    // Set directly and not through setMessageActive(), so the countdown raises neither the caution
    // count nor its sound.
    m.setActive(1);
}

void EcamWarnings::announceTraffic() {
    const double now = SimVars::getSimulationTime();
    // After a call at 100 s the next can sound from 130 s. Requests refused here do not move the
    // time stamp, so repeated requests cannot put off the next call.
    if (now - lastTrafficAlert_ < kTrafficInterval || SimVars::isOnGround()) return;
    if (SoundManager* s = sound()) s->playTraffic();
    lastTrafficAlert_ = now;
}

void EcamWarnings::resetAlertCounters() {
    warningCount_ = 0;
    cautionCount_ = 0;
    ecam_link::call(ecamLinks().resetEngineWarningDisplay);
}

// One source is enough. The APU counts only when it is available and its generator is on; a
// running engine counts only through its generator.
int EcamWarnings::isPowered() {
    const Apu* apu = sharedData().getPointer<Apu>(kSlotApu);
    if (apu && apu->isAvailable() && apu->isGeneratorOn()) return 1;
    if (anyEngineGeneratorOnLine()) return 1;
    if (SimVars::isBatteryMasterOn()) return 1;
    return externalPower_ != 0 ? 1 : 0;
}

// With two engines and one turning, both flags are 0, so neither is the opposite of the other.
// With an engine count of zero both would be 1.
void EcamWarnings::updateEngineRunFlags() {
    const int engines = hostEngineCount();
    int turning = 0;
    for (int e = 0; e < engines; ++e) turning += SimVars::isEngineTurning(e) ? 1 : 0;
    allEnginesRunning_ = turning == engines ? 1 : 0;
    allEnginesStopped_ = turning == 0 ? 1 : 0;
}

// The annunciator update in step 2 gets the engine flags of the previous frame, as they are
// refreshed only in step 9; the constructor supplies them for the first frame.
void EcamWarnings::update() {
    // 1. Without power the host's panel lights go out.
    if (!isPowered() && SimVars::isPanelLightOn()) platform::gauge::sendHostKeyEvent(kEvPanelLightsOff, 0);
    // 2. The primary flight display's annunciator, while it exists.
    ecam_link::call(ecamLinks().runFmaUpdate, allEnginesRunning_, allEnginesStopped_);
    // 3.
    syncGearLever();
    // 4. The panel lighting frames the gauges draw at night.
    SharedData& block = sharedData();
    // Needs a time of day other than 1, lit panel lights and power all together. The second slot
    // also needs the flood light, so it is never set without the first.
    const int night = SimVars::getTimeOfDay() != 1 && SimVars::isPanelLightOn() && isPowered() ? 1 : 0;
    block.setInt(kSlotPanelLighting, night);
    block.setInt(kSlotPanelLighting2, night && floodLight_ ? 1 : 0);
    // 5.
    if (auto* state = block.getPointer<AircraftState>(kSlotAircraftState)) state->setPtuSwitch(ptu_);
    // 6. Variable 560 at 3.
    noseWheelSteering_ = SimVars::isVariable560NotThree() ? 0 : 1;
    // 7. Once both ECAM displays exist they learn the unit of the settings (0 is kilograms).
    if (!unitsSent_ && ecam_link::engineWarningDisplay() && ecam_link::hasSystemDisplay()) {
        // Sent once only: a unit setting changed afterwards is not passed on from here.
        unitsSent_ = true;
        // The two scales run opposite ways: kilograms is 0 in the settings but 1 for the FMGC,
        // hence the swap.
        ecam_link::call(ecamLinks().setFmgcUnit, SettingsStore::readUnitSystem() == 0 ? 1 : 0);
        ecam_link::call(ecamLinks().engineWarningUnitChange);
        ecam_link::call(ecamLinks().systemDisplayUnitChange);
    }
    // 8.
    syncStrobes();
    syncProbeHeat();
    syncBatteries();
    // 9.
    updateEngineRunFlags();
    updateTakeoffLandingMemos();
    evaluate();
    // Must follow updateEngineRunFlags(), because the automatic belt sign reads whether all
    // engines have stopped.
    updateCabinSigns();
    disarmAutobrakeAfterTakeoff();
    traceMemoChanges();
    // 10.
    syncDisplayLists();
}

// The memo trace: each memo and the T.O and LDG memos as they come and go.
void EcamWarnings::traceMemoChanges() {
    const double now = SimVars::getSimulationTime();
    for (int i = 0; i < kMemoCount; ++i) {
        const int active = memos_[i].isActive();
        // Compared with the state last traced, so the log gets one line per change and not one per
        // frame.
        if (active == tracedMemoActive_[i]) continue;
        tracedMemoActive_[i] = active;
        // Memo text is held in 16-bit characters with a separate length, and the %s below needs a
        // narrow, terminated string.
        const std::string text = toNarrowDisplayText(std::u16string_view(memos_[i].text(), memos_[i].textLength()));
        platform::crt::traceMessage("[ECAM] %.1f s memo %s %s", now, text.c_str(), active ? "on" : "off");
    }
    if (takeoffMemoShown_ != tracedTakeoffMemo_) {
        tracedTakeoffMemo_ = takeoffMemoShown_;
        platform::crt::traceMessage("[ECAM] %.1f s T.O memo %s", now, takeoffMemoShown_ ? "shown" : "hidden");
    }
    if (landingMemoShown_ != tracedLandingMemo_) {
        tracedLandingMemo_ = landingMemoShown_;
        platform::crt::traceMessage("[ECAM] %.1f s LDG memo %s", now, landingMemoShown_ ? "shown" : "hidden");
    }
}

void EcamWarnings::syncDisplayLists() {
    // Both full tables go over every frame, so a display that appears late gets the present state
    // at its first frame.
    if (EcamDisplayBase* ewd = ecam_link::engineWarningDisplay()) ewd->syncLists(messages_, memos_);
}

AircraftSystems::AircraftSystems() = default;

// Returns null when memory runs out instead of throwing, so the caller must test the pointer. The
// object belongs to the caller.
AircraftSystems* createAircraftSystems() { return new (std::nothrow) AircraftSystems(); }
