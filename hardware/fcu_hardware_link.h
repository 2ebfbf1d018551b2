#pragma once
// The hardware flight control unit with its two EFIS panels on a serial
// port: it is told when the avionics have power, gets the FCU's lamps and
// windows pushed as tokens, and sends back button presses, knob pushes and
// pulls, selector positions and knob values, which become the cockpit's
// panel commands.
//
// The link's own thread owns the port: it writes the tokens the panel thread
// queues (a unit that stops reading loses the oldest, never a frame), reads
// once the link is ready, and, when the terminal hangs up, closes the port
// and opens it again after a growing pause, sleeping meanwhile. Whole tokens
// read wait in a capped queue until the panel thread's update parses and
// runs them, so nothing the panels own is touched from another thread. The
// thread ends on a stop flag and is joined.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "hardware/fcu_serial_link.h"

// What the link shows, gathered on the panel thread by the wiring.
struct FcuCockpitState {
    bool avionicsPowered = false;
    int autopilotState = 0;     // 0 off, 1 AP1, 2 AP2, 3 both
    int autothrustState = 0;    // 0 off, 1 armed, 2 active
    bool expedite = false;
    bool locLight = false;
    bool apprLight = false;
    bool altitudeDot = false;
    bool managedSpeed = false;
    bool machDisplay = false;
    double autopilotMach = 0.0;
    int autopilotSpeed = 0;
    bool managedHeading = false;
    bool trackFpa = false;
    int selectedTrack = 0;
    double autopilotHeading = 0.0;
    int selectedAltitude = 0;
    bool vsWindowDashed = false;
    int verticalMode = 0;
    bool autolandEngaged = false;
    bool fpaMode = false;
    float selectedFpa = 0.0f;
    int selectedVerticalSpeed = 0;
    bool panelLighting = false;
    bool flightDirector = false;
};

// The cockpit's side, installed by the wiring: its state, its key commands
// and the named-variable rows that hold a hardware selector position.
struct FcuLinkHooks {
    double (*simulationTime)() = nullptr;
    void (*readState)(FcuCockpitState& out) = nullptr;
    void (*runCommand)(int id, const double* argument) = nullptr;
    bool (*holdNamedValue)(const char* row, int value) = nullptr;
};
void setFcuLinkHooks(FcuLinkHooks hooks);
const FcuLinkHooks& fcuLinkHooks();

class FcuHardwareLink : public FcuSerialLink {
public:
    static constexpr double kReadyDelaySeconds = 2.0;
    // Tokens waiting for the panel thread; more are dropped until it catches up.
    static constexpr std::size_t kQueueLimit = 64;
    // Tokens waiting to go out; beyond them the oldest goes.
    static constexpr std::size_t kSendQueueLimit = 256;
    // The pause before opening a hung-up port again, doubling up to the longest.
    static constexpr double kReopenFirstSeconds = 0.5;
    static constexpr double kReopenLongestSeconds = 8.0;
    // How long a stop lets the queued tokens ("K999") go out.
    static constexpr int kStopFlushMilliseconds = 200;

    explicit FcuHardwareLink(int port, Clock clock = nullptr);
    ~FcuHardwareLink();

    // Per frame on the panel thread: power, pushes, then the tokens read since.
    void update();
    bool isReady() const;
    void markDirty(int bits) { dirty_ |= static_cast<std::uint32_t>(bits); }
    int dirtyBits() const { return static_cast<int>(dirty_); }
    // Module shutdown: "K999", the reader ended and joined, the port closed.
    void stop();

    // True while the link's thread reads the port (from the first ready update to the stop).
    bool hasReaderThread() const { return reading_.load(std::memory_order_acquire); }
    bool isPowered() const { return powered_.load(std::memory_order_acquire); }
    std::size_t queuedTokens() const;
    // Tokens waiting to go out, and the times the port was closed on a hang-up.
    std::size_t pendingTokens() const;
    int hangUps() const { return hangUps_.load(); }

    // Runs one token the unit sent, as the update runs those read (on the panel thread).
    void handleToken(const std::string& token);

    // Queues one token for the link's thread (starting it); false once stopped.
    bool writeToken(const char* token);

    // Each writes its token(s); the result of the (last) write.
    bool sendPowerState(bool on);
    bool sendLocLamp(bool on);
    bool sendApprLamp(bool on);
    bool sendAp1Lamp(bool on);
    bool sendAp2Lamp(bool on);
    bool sendAutothrustLamp(bool on);
    bool sendExpediteLamp(bool on);
    bool sendLeftBaroHpa(double hpa);
    bool sendLeftBaroInHg(double inHg);
    bool sendRightBaroHpa(double hpa);
    bool sendRightBaroInHg(double inHg);
    bool sendLeftBaroStd();
    bool sendRightBaroStd();
    bool sendLeftBaroStdOff();
    bool sendRightBaroStdOff();
    bool sendSpeedWindow(int value);
    bool sendHeadingWindow(int degrees);
    bool sendAltitudeWindow(int feet);
    bool sendVerticalSpeedWindow(int feetPerMinute);
    bool sendFlightPathAngleWindow(float degrees);
    bool sendSpeedManaged();
    bool sendSpeedSelected();
    bool sendSpeedLabel();
    bool sendMachLabel();
    bool sendHeadingManaged(bool on);
    bool sendHdgVsMode();
    bool sendTrkFpaMode();
    bool sendVsWindowDashes(bool on);
    bool sendFdLamp1(bool on);
    bool sendFdLamp2(bool on);
    bool sendLeftLsLamp(bool on);
    bool sendLeftConstraintLamp(bool on);
    bool sendLeftWaypointLamp(bool on);
    bool sendLeftVordLamp(bool on);
    bool sendLeftNdbLamp(bool on);
    bool sendLeftAirportLamp(bool on);
    bool sendRightLsLamp(bool on);
    bool sendRightConstraintLamp(bool on);
    bool sendRightWaypointLamp(bool on);
    bool sendRightVordLamp(bool on);
    bool sendRightNdbLamp(bool on);
    bool sendRightAirportLamp(bool on);
    bool sendAltitudeDotLamp(bool on);
    bool sendLightingLamp(bool on);

    // The EFIS selectors moved on the hardware: the ND command, then the
    // named variable holds the position for a few steps.
    void selectEfisModeFromHardware(int position);
    void selectEfisRangeFromHardware(int position);

private:
    void pushDirtyState(const FcuCockpitState& state);
    void pushLamps(const FcuCockpitState& state);
    void pushWindows(const FcuCockpitState& state);
    void startReader();
    void startThread();
    void linkLoop();
    // Writes the queued tokens; false when the line was lost.
    bool flushTokens();
    // Sleeps (no CPU) until the time has passed or the link stops.
    void pause(double seconds);
    void runQueuedTokens();
    bool lamp(int number, bool on, bool secondPanel = false);
    bool writef(const char* format, ...) __attribute__((format(printf, 2, 3)));

    double powerUpTime_ = 0.0;
    std::atomic<bool> powered_{false};
    bool altitudeDotState_ = false;
    bool flightDirectorState_ = false;
    bool lightingState_ = false;
    std::uint32_t dirty_ = 0;
    std::thread thread_;
    bool readerStarted_ = false;   // once for the life of the link
    std::atomic<bool> reading_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<int> hangUps_{0};
    mutable std::mutex sendLock_;
    std::condition_variable wake_;     // with the send lock: tokens queued, reading begun, stop
    std::deque<std::string> sends_;    // under the send lock, as are the two below
    bool threadStarted_ = false;
    bool droppingSends_ = false;
    mutable std::mutex queueLock_;
    std::deque<std::string> queue_;
    bool dropping_ = false;   // under the lock: a flood is traced once
};

// The bits of markDirty.
inline constexpr int kFcuLampsDirty = 1;
inline constexpr int kFcuWindowsDirty = 2;

// The link when it is configured and created, else null.
FcuHardwareLink* fcuHardwareLink();
// Marks the unit's lamps or windows for the next push; false without a link.
bool markFcuHardwareDirty(int bits);

// The "CPFlightCOMPort" value kept by the link code; the link counts as configured when non-zero.
void setFcuComPort(int port);
int getFcuComPort();
