/*
 * Drives the FCU unit on a serial port from the cockpit state and runs the commands its tokens ask
 * for. Each update() reads the state through the hooks, queues lamp and window tokens, and runs
 * what was received. The link thread does the port work, sending from sends_ (under sendLock_) and
 * filling queue_ (under queueLock_). The first token sent or the first ready update() starts that
 * thread; stop() queues the power-off token, ends the thread and closes the port, after which no
 * token is accepted.
 */
#include "hardware/fcu_hardware_link.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <system_error>

#include "frame/base/module_load.h"
#include "frame/base/shared_data.h"
#include "hardware/fcu_token.h"
#include "platform/crt/trace.h"
#include "platform/gauge/panel_services.h"

using platform::crt::traceMessage;

namespace {
int fcuComPort = 0;
FcuLinkHooks hooks;
const bool registered = registerModuleLoadReset([] { fcuComPort = 0; });

double now() { return hooks.simulationTime ? hooks.simulationTime() : 0.0; }

// A window value as an int, whatever the double held.
int windowInt(double value) {
    // Casting a NaN or a double beyond int's range is undefined, so both are caught before the
    // cast.
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, -99999.0, 99999.0));
}

// The flight-path angle x 1000 toward zero; the angle is first taken to the
// micro-degree so that a float's -0.7 (-0.69999999) still shows -700.
int fpaWindowValue(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    // -0.69999999 becomes -700000 micro-degrees, then -700; truncating -699.99999 directly would
    // give -699.
    const double micro = std::round(std::clamp(degrees, -99.0, 99.0) * 1e6);
    return static_cast<int>(std::trunc(micro / 1000.0));
}
}  // namespace

void setFcuLinkHooks(FcuLinkHooks h) { hooks = h; }
const FcuLinkHooks& fcuLinkHooks() { return hooks; }

FcuHardwareLink::FcuHardwareLink(int port, Clock clock) : FcuSerialLink(port, clock) {}

FcuHardwareLink::~FcuHardwareLink() {
    {
        // Set without the lock, the flag could change between the waiting thread's test and its
        // sleep, and the wake-up would be lost. The join must follow, as the thread uses this
        // object's members.
        std::lock_guard lock(sendLock_);
        stopRequested_.store(true);
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool FcuHardwareLink::isReady() const { return isPowered() && now() > powerUpTime_ + kReadyDelaySeconds; }

std::size_t FcuHardwareLink::queuedTokens() const {
    std::lock_guard lock(queueLock_);
    return queue_.size();
}

// Pushing comes before the power edge is handled, so the update that sees power come on sends just
// the power token. Lamps and windows follow once kReadyDelaySeconds have passed, when the reader
// starts too.
void FcuHardwareLink::update() {
    FcuCockpitState state;
    if (hooks.readState) hooks.readState(state);
    const double time = now();
    if (isPowered() && time > powerUpTime_ + kReadyDelaySeconds) {
        if (!readerStarted_) startReader();
        pushDirtyState(state);
        if (state.altitudeDot != altitudeDotState_) {
            sendAltitudeDotLamp(state.altitudeDot);
            altitudeDotState_ = state.altitudeDot;
        }
    }
    if (state.avionicsPowered && !isPowered()) {
        sendPowerState(true);
        powered_.store(true, std::memory_order_release);
        powerUpTime_ = time;
        markDirty(kFcuLampsDirty | kFcuWindowsDirty);
    } else if (!state.avionicsPowered && isPowered()) {
        sendPowerState(false);
        powered_.store(false, std::memory_order_release);
    }
    runQueuedTokens();
}

void FcuHardwareLink::runQueuedTokens() {
    std::deque<std::string> tokens;
    {
        std::lock_guard lock(queueLock_);
        // Taken out in one swap so the commands run without the lock and the link thread can keep
        // queueing. Clearing dropping_ lets a new overflow be traced again.
        tokens.swap(queue_);
        dropping_ = false;
    }
    for (const std::string& token : tokens) handleToken(token);
}

void FcuHardwareLink::handleToken(const std::string& token) {
    const FcuTokenAction action = parseFcuToken(token, isReady());
    if (action.traceData) traceMessage("FCU Data = %s", token.c_str());
    if (action.pendingRow) {
        const int position = static_cast<int>(action.argument);
        if (action.command == 94) selectEfisModeFromHardware(position);
        else selectEfisRangeFromHardware(position);
        return;
    }
    if (action.hostEvent != 0) platform::gauge::sendHostKeyEvent(action.hostEvent, 0);
    if (action.command >= 0 && hooks.runCommand) {
        // The argument pointer refers to this call's local action, so a command must not keep it
        // after returning.
        for (int i = 0; i < action.repeat; ++i) hooks.runCommand(action.command, action.hasArgument ? &action.argument : nullptr);
    }
    // The unit's windows show what the cockpit made of a value (held to its limits).
    if (action.hasArgument) markDirty(kFcuWindowsDirty);
}

void FcuHardwareLink::selectEfisModeFromHardware(int position) {
    // Positions run from 0 to kEfisModes - 1; others are ignored before they reach the cockpit.
    if (position < 0 || position >= fcu_limits::kEfisModes) return;
    const double value = position;
    if (hooks.runCommand) hooks.runCommand(94, &value);
    if (hooks.holdNamedValue) hooks.holdNamedValue("LV_EfisMode", position);
}

void FcuHardwareLink::selectEfisRangeFromHardware(int position) {
    if (position < 0 || position >= fcu_limits::kEfisRanges) return;
    const double value = position;
    if (hooks.runCommand) hooks.runCommand(95, &value);
    if (hooks.holdNamedValue) hooks.holdNamedValue("LV_EfisRange", position);
}

void FcuHardwareLink::startReader() {
    readerStarted_ = true;
    startThread();
    {
        // reading_ switches the loop from sending alone to sending and reading. It changes under
        // sendLock_ because the idle thread tests it there before sleeping.
        std::lock_guard lock(sendLock_);
        if (threadStarted_) reading_.store(true, std::memory_order_release);
    }
    wake_.notify_all();
}

void FcuHardwareLink::startThread() {
    // Runs before each queued token, yet starts one thread, and none after a stop. Callers must
    // not hold sendLock_, which is not recursive. If creation throws, the next token tries again.
    std::lock_guard lock(sendLock_);
    if (threadStarted_ || stopRequested_.load()) return;
    try {
        thread_ = std::thread([this] { linkLoop(); });
        threadStarted_ = true;
    } catch (const std::system_error&) {
        traceMessage("Error in creating FCU Thread");
    }
}

std::size_t FcuHardwareLink::pendingTokens() const {
    std::lock_guard lock(sendLock_);
    return sends_.size();
}

// True means queued, not sent. A full queue gives up its oldest token, and the loss is traced once
// until flushTokens() has found the queue empty.
bool FcuHardwareLink::writeToken(const char* token) {
    if (!token || stopRequested_.load()) return false;
    startThread();
    bool traceDrop = false;
    {
        std::lock_guard lock(sendLock_);
        if (!threadStarted_) return false;
        if (sends_.size() >= kSendQueueLimit) {
            sends_.pop_front();
            traceDrop = !droppingSends_;
            droppingSends_ = true;
        }
        sends_.emplace_back(token);
    }
    wake_.notify_all();
    if (traceDrop) traceMessage("[FCU] Unit not reading: oldest tokens dropped");
    return true;
}

void FcuHardwareLink::pause(double seconds) {
    std::unique_lock lock(sendLock_);
    // Only a stop ends the sleep early: a new token also signals wake_, but the predicate is still
    // false and the wait goes on.
    wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopRequested_.load(); });
}

bool FcuHardwareLink::flushTokens() {
    for (;;) {
        std::string token;
        {
            std::lock_guard lock(sendLock_);
            if (sends_.empty()) {
                droppingSends_ = false;
                return true;
            }
            // The token is written without the lock, so a slow port does not block writeToken().
            // One being written when the line drops is not put back.
            token = std::move(sends_.front());
            sends_.pop_front();
        }
        // The base class's method writes to the port; this class's own would queue the token again
        // and the loop would not end.
        FcuSerialLink::writeToken(token.c_str());
        if (isLineLost()) return false;
    }
}

void FcuHardwareLink::linkLoop() {
    double reopenPause = kReopenFirstSeconds;
    // A port that hung up or cannot be opened is tried again after a pause
    // that grows while it stays away; the thread sleeps meanwhile.
    const auto waitBeforeRetry = [&] {
        pause(reopenPause);
        // With a first pause p the waits are p, 2p, 4p and so on, up to kReopenLongestSeconds.
        reopenPause = std::min(reopenPause * 2.0, kReopenLongestSeconds);
    };
    while (!stopRequested_.load(std::memory_order_acquire)) {
        if (isLineLost()) {
            close();
            hangUps_.fetch_add(1);
            traceMessage("[FCU] Port COM%d hung up: closed, opened again in %.1f s", port(), reopenPause);
            waitBeforeRetry();
            continue;
        }
        const bool reading = reading_.load(std::memory_order_acquire);
        if (!reading && pendingTokens() == 0) {
            std::unique_lock lock(sendLock_);
            // Nothing to send and nothing to read: sleep without a time limit. The predicate looks
            // at sends_ directly because pendingTokens() would lock sendLock_ a second time.
            wake_.wait(lock, [this] {
                return stopRequested_.load() || !sends_.empty() || reading_.load(std::memory_order_acquire);
            });
            continue;
        }
        if (!isOpen() && !open()) {
            // The tokens of a unit that is not there are not kept for it.
            if (!reading) {
                std::lock_guard lock(sendLock_);
                // Emptying the queue also sends the thread back to its idle wait after the pause.
                // While reading, tokens are kept, up to kSendQueueLimit.
                sends_.clear();
            }
            waitBeforeRetry();
            continue;
        }
        if (!flushTokens() || !reading) continue;
        std::optional<std::string> token = readToken();
        if (!token) continue;   // a read waits its 5 ms on the open port
        // A received token, not a mere open, resets the pause, so a port that keeps hanging up is
        // tried less often.
        reopenPause = kReopenFirstSeconds;
        bool traceDrop = false;
        {
            std::lock_guard lock(queueLock_);
            // A full queue refuses the newest token here, the reverse of the send queue, which
            // drops its oldest.
            if (queue_.size() < kQueueLimit) {
                queue_.push_back(std::move(*token));
            } else {
                traceDrop = !dropping_;
                dropping_ = true;
            }
        }
        if (traceDrop) traceMessage("[FCU] Token queue full: tokens dropped");
    }
    // What was queued before the stop ("K999") still goes out, for a bounded time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopFlushMilliseconds);
    while (!isLineLost() && pendingTokens() > 0 && std::chrono::steady_clock::now() < deadline) {
        if (!flushTokens()) break;
    }
}

void FcuHardwareLink::stop() {
    const bool threaded = [this] {
        std::lock_guard lock(sendLock_);
        return threadStarted_;
    }();
    if (threaded) {
        // Queued before stopRequested_ is set, because writeToken() refuses tokens after that.
        sendPowerState(false);
    } else {
        FcuSerialLink::writeToken("K999");   // no thread ever ran: the one token goes out here
    }
    powered_.store(false, std::memory_order_release);
    {
        std::lock_guard lock(sendLock_);
        stopRequested_.store(true, std::memory_order_release);
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread();
    reading_.store(false, std::memory_order_release);
    // Closed after the join, so the link thread is no longer using the port.
    close();
}

// Lighting and flight director are compared with the last state sent. pushLamps() records the
// flight director itself, so after a lamp push the comparison below finds no difference.
void FcuHardwareLink::pushDirtyState(const FcuCockpitState& state) {
    if (dirty_ & kFcuLampsDirty) pushLamps(state);
    if (dirty_ & kFcuWindowsDirty) pushWindows(state);
    dirty_ = 0;
    if (state.panelLighting && !lightingState_) {
        sendLightingLamp(true);
        lightingState_ = true;
    } else if (!state.panelLighting && lightingState_) {
        sendLightingLamp(false);
        lightingState_ = false;
    }
    if (!flightDirectorState_ && state.flightDirector) {
        sendFdLamp1(true);
        sendFdLamp2(true);
        flightDirectorState_ = true;
    } else if (flightDirectorState_ && !state.flightDirector) {
        sendFdLamp1(false);
        sendFdLamp2(false);
        flightDirectorState_ = false;
        pushLamps(state);
    }
}

void FcuHardwareLink::pushLamps(const FcuCockpitState& state) {
    if (!isReady()) return;
    // 1 lights AP1, 2 lights AP2, 3 lights both, any other value neither.
    sendAp1Lamp(state.autopilotState == 1 || state.autopilotState == 3);
    sendAp2Lamp(state.autopilotState == 2 || state.autopilotState == 3);
    sendAutothrustLamp(state.autothrustState != 0);
    sendExpediteLamp(state.expedite);
    sendLocLamp(state.locLight);
    sendApprLamp(state.apprLight);
    sendFdLamp1(state.flightDirector);
    sendFdLamp2(state.flightDirector);
    flightDirectorState_ = state.flightDirector;
}

void FcuHardwareLink::pushWindows(const FcuCockpitState& state) {
    if (state.managedSpeed) {
        sendSpeedManaged();
        sendSpeedLabel();
    } else {
        sendSpeedSelected();
        // Mach goes out in hundredths, rounded: 0.78 gives 78 and the token V02078. A managed
        // speed sends no number.
        sendSpeedWindow(state.machDisplay ? windowInt(std::floor(state.autopilotMach * 100.0 + 0.5))
                                          : state.autopilotSpeed);
    }
    if (state.managedHeading) {
        // A managed heading sends the mode but no number. A selected heading is cut to whole
        // degrees: 274.9 gives V03274.
        sendHeadingManaged(true);
        if (state.trackFpa) sendTrkFpaMode();
        else sendHdgVsMode();
    } else {
        sendHeadingManaged(false);
        if (state.trackFpa) {
            sendTrkFpaMode();
            sendHeadingWindow(state.selectedTrack);
        } else {
            sendHdgVsMode();
            sendHeadingWindow(windowInt(std::trunc(state.autopilotHeading)));
        }
    }
    sendAltitudeWindow(state.selectedAltitude);
    // The number needs all three conditions; its dashes are taken off before it goes out.
    if (!state.vsWindowDashed && state.verticalMode != 0 && !state.autolandEngaged) {
        sendVsWindowDashes(false);
        if (state.fpaMode) sendFlightPathAngleWindow(state.selectedFpa);
        else sendVerticalSpeedWindow(state.selectedVerticalSpeed);
    } else {
        sendVsWindowDashes(true);
    }
}

bool FcuHardwareLink::writef(const char* format, ...) {
    // The formats used here stay well under 32 characters, as an int takes at most 11.
    char token[32];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(token, sizeof token, format, args);
    va_end(args);
    return n > 0 && writeToken(token);
}

// "L" + digit + number: 0 on / 1 off, or 2 / 3 on the second EFIS panel.
bool FcuHardwareLink::lamp(int number, bool on, bool secondPanel) {
    // lamp(128, true) gives L0128; lamp(149, false, true) gives L3149.
    return writef("L%d%03d", (secondPanel ? 2 : 0) + (on ? 0 : 1), number);
}

bool FcuHardwareLink::sendPowerState(bool on) { return writeToken(on ? "Q001" : "K999"); }
bool FcuHardwareLink::sendLocLamp(bool on) { return lamp(128, on); }
bool FcuHardwareLink::sendApprLamp(bool on) { return lamp(129, on); }
bool FcuHardwareLink::sendAp1Lamp(bool on) { return lamp(132, on); }
bool FcuHardwareLink::sendAp2Lamp(bool on) { return lamp(133, on); }
bool FcuHardwareLink::sendAutothrustLamp(bool on) { return lamp(119, on); }
bool FcuHardwareLink::sendExpediteLamp(bool on) { return lamp(160, on); }

// The baro windows hold four digits: a wild setting is held to them.
bool FcuHardwareLink::sendLeftBaroHpa(double hpa) { return writef("V11%04.0f", std::isfinite(hpa) ? std::clamp(hpa, 0.0, 9999.0) : 0.0); }
// 29.92 gives V1129.92, and 9.5 is padded with a space to five characters. A NaN or infinite
// setting goes out as 0.
bool FcuHardwareLink::sendLeftBaroInHg(double inHg) { return writef("V11%5.2f", std::isfinite(inHg) ? std::clamp(inHg, 0.0, 99.99) : 0.0); }
bool FcuHardwareLink::sendRightBaroHpa(double hpa) { return writef("V13%04.0f", std::isfinite(hpa) ? std::clamp(hpa, 0.0, 9999.0) : 0.0); }
bool FcuHardwareLink::sendRightBaroInHg(double inHg) { return writef("V13%5.2f", std::isfinite(inHg) ? std::clamp(inHg, 0.0, 99.99) : 0.0); }
// The second token is queued only if the first was accepted.
bool FcuHardwareLink::sendLeftBaroStd() { return writeToken("V11STD") && writeToken("L4001"); }
bool FcuHardwareLink::sendRightBaroStd() { return writeToken("V13STD") && writeToken("L4002"); }
bool FcuHardwareLink::sendLeftBaroStdOff() { return writeToken("L3001"); }
bool FcuHardwareLink::sendRightBaroStdOff() { return writeToken("L3002"); }

bool FcuHardwareLink::sendSpeedWindow(int value) { return writef("V02%03d", value); }
bool FcuHardwareLink::sendHeadingWindow(int degrees) { return writef("V03%03d", degrees); }
bool FcuHardwareLink::sendAltitudeWindow(int feet) { return writef("V04%05d", feet); }
// The sign counts in the five places: 700 gives V05+0700, -1200 gives V05-1200.
bool FcuHardwareLink::sendVerticalSpeedWindow(int feetPerMinute) { return writef("V05%0+5d", feetPerMinute); }
// Shares the V05 window with the vertical speed: -0.7 degrees gives V05-0700.
bool FcuHardwareLink::sendFlightPathAngleWindow(float degrees) { return writef("V05%0+5d", fpaWindowValue(degrees)); }
bool FcuHardwareLink::sendSpeedManaged() { return writeToken("X1002") && writeToken("L0183"); }
bool FcuHardwareLink::sendSpeedSelected() { return writeToken("X1102") && writeToken("L1183"); }
bool FcuHardwareLink::sendSpeedLabel() { return writeToken("L1155"); }
bool FcuHardwareLink::sendMachLabel() { return writeToken("L1055"); }
bool FcuHardwareLink::sendHeadingManaged(bool on) {
    return on ? writeToken("X1003") && writeToken("L0127") : writeToken("X1103") && writeToken("L1127");
}
// The two modes are the two states of lamp 161: on for HDG/VS, off for TRK/FPA.
bool FcuHardwareLink::sendHdgVsMode() { return writeToken("L0161"); }
bool FcuHardwareLink::sendTrkFpaMode() { return writeToken("L1161"); }
bool FcuHardwareLink::sendVsWindowDashes(bool on) { return writeToken(on ? "X1005" : "X1105"); }
bool FcuHardwareLink::sendFdLamp1(bool on) { return lamp(137, on); }
bool FcuHardwareLink::sendFdLamp2(bool on) { return lamp(117, on); }
bool FcuHardwareLink::sendLeftLsLamp(bool on) { return lamp(149, on); }
bool FcuHardwareLink::sendLeftConstraintLamp(bool on) { return lamp(195, on); }
bool FcuHardwareLink::sendLeftWaypointLamp(bool on) { return lamp(193, on); }
bool FcuHardwareLink::sendLeftVordLamp(bool on) { return lamp(191, on); }
bool FcuHardwareLink::sendLeftNdbLamp(bool on) { return lamp(192, on); }
bool FcuHardwareLink::sendLeftAirportLamp(bool on) { return lamp(194, on); }
// The right panel uses the left panel's lamp numbers; the digit 2 or 3 tells them apart.
bool FcuHardwareLink::sendRightLsLamp(bool on) { return lamp(149, on, true); }
bool FcuHardwareLink::sendRightConstraintLamp(bool on) { return lamp(195, on, true); }
bool FcuHardwareLink::sendRightWaypointLamp(bool on) { return lamp(193, on, true); }
bool FcuHardwareLink::sendRightVordLamp(bool on) { return lamp(191, on, true); }
bool FcuHardwareLink::sendRightNdbLamp(bool on) { return lamp(192, on, true); }
bool FcuHardwareLink::sendRightAirportLamp(bool on) { return lamp(194, on, true); }
bool FcuHardwareLink::sendAltitudeDotLamp(bool on) { return lamp(126, on); }
bool FcuHardwareLink::sendLightingLamp(bool on) { return lamp(198, on); }

void setFcuComPort(int port) { fcuComPort = port; }
int getFcuComPort() { return fcuComPort; }

FcuHardwareLink* fcuHardwareLink() {
    if (fcuComPort == 0) return nullptr;
    return sharedData().getPointer<FcuHardwareLink>(kSlotFcuHardwareLink);
}

// The marked parts go out with the next update() in which the unit is ready; false when there is
// no link to mark.
bool markFcuHardwareDirty(int bits) {
    FcuHardwareLink* fcu = fcuHardwareLink();
    if (!fcu) return false;
    fcu->markDirty(bits);
    return true;
}
