#pragma once
// The fly-by-wire control laws that drive the host's control surfaces: with
// the stick released the bank is held (33 degrees at most) and the load
// factor of a level turn is held, a pitch-attitude law taking over while the
// load factor is being acquired; bank, pitch attitude and low speed are
// protected, a simple flare is flown below 50 ft, the host yaw damper follows
// the flight augmentation computers and the host autopilot's bank is limited
// high and fast. Surface commands go out through the gated sender.
#include <cstdint>

#include "systems/fbw_pid.h"

class FlightControlPeers;

class FbwControlLaws {
public:
    // Trim and law tuning of the data file; the pitch factor and the alpha
    // protection trim arrive negated.
    struct TrimTuning {
        int takeOffElevTrim = 0;
        double bankFactor = 1638.4;
        double pitchFactor = -0.003;
        double loadFactorCorrector = 1.0;
        double aileronTolerance = 0.1;
        double elevatorTolerance = 0.1;
        double alphaProtMaxTrim = -5.0;
        int fakeFlareTrim = 0;
        double fakeFlareStep = 1.0;
    };
    // The pitch and load-factor governors and the N1 corrector; a maximum below 0 means no limit.
    struct PidTuning {
        double pitchProportionalFactor = 8.0;
        double pitchIntegralFactor = 0.2;
        double pitchDerivativeFactor = 4.0;
        double pitchProportionalMax = -1.0;
        double pitchIntegralMax = -1.0;
        double pitchDerivativeMax = -1.0;
        double pitchTotalMax = -1.0;
        double loadFactorProportionalFactor = 0.1;
        double loadFactorIntegralFactor = 0.01;
        double loadFactorDerivativeFactor = 0.2;
        double loadFactorProportionalMax = -1.0;
        double loadFactorIntegralMax = -1.0;
        double loadFactorDerivativeMax = -1.0;
        double loadFactorTotalMax = -1.0;
        double correctorN1Min = 50.0;
        double correctorN1Divider = 5.0;
    };

    // Host key events.
    static constexpr std::uint32_t kEventAileronSet = 65695;
    static constexpr std::uint32_t kEventElevatorSet = 65766;
    static constexpr std::uint32_t kEventElevatorTrimSet = 65706;
    static constexpr std::uint32_t kEventPitchInputNeutral = 65694;
    static constexpr std::uint32_t kEventSpoilerSet = 65786;
    static constexpr std::uint32_t kEventGpsDrivesNav1Toggle = 66375;

    // The host's load-factor unit: one g.
    static constexpr double kOneG = 624.0;
    static constexpr float kReducedAutopilotBankLimit = 0.2617994f;   // 15 degrees
    static constexpr float kNormalAutopilotBankLimit = 0.4363323f;    // 25 degrees

    FbwControlLaws();
    void update();

    // The peers this model asks for thrust, autoflight, FMGC and warning
    // state and sends its surface commands through; the built-in ones by default.
    void setPeers(FlightControlPeers* peers);

    void setTrimTuning(const TrimTuning& tuning) { trim_ = tuning; }
    void setPidTuning(const PidTuning& tuning) { pid_ = tuning; }
    const TrimTuning& trimTuning() const { return trim_; }
    const PidTuning& pidTuning() const { return pid_; }

    // Key router: the pilot's aileron axis (stored, then the bank protection),
    // the elevator axis (the pitch protection) and the rudder input airborne.
    void onAileronInput(int value);
    // The elevator axis event is seen before the host applies it, so the
    // protection judges the stick by the event's own value (axis, negative
    // pulls); without one it reads the host's input of the last refresh.
    void onElevatorInput(int value);
    void onElevatorInput();
    void setRudderInputActive(int active) { rudderInputActive_ = active; }

    // Sends the take-off elevator trim.
    void setTakeoffTrim();

    double getBankLimit() const { return 67.0; }
    double getPitchUpLimit() const { return 30.0; }
    double getPitchDownLimit() const { return -15.0; }
    int isReducedBankLimit() const { return reducedBankLimit_; }

    // Surface commands: the aileron toward a bank in degrees, and the elevator
    // in percent (positive nose up), each limited to the host's axis range.
    void commandBank(double targetDegrees);
    void commandElevator(double value);

    // State the cockpit and the tests look at.
    int isAlphaProtectionActive() const { return alphaProtectionActive_; }
    int isBankHoldActive() const { return bankHoldActive_; }
    double getHoldBank() const { return holdBank_; }
    int isLoadFactorLawStable() const { return stable_; }
    int isLoadFactorLawInitialised() const { return loadFactorLawInitialised_; }
    double getPitchReference() const { return pitchReference_; }
    double getLoadFactorTarget() const { return loadFactorTarget_; }
    const FbwPidTerms& getTerms() const { return terms_; }
    int getStabilityCounter() const { return stabilityCounter_; }

private:
    void updateYawDamper();
    void updateLowSpeedProtection();
    void updateRollLaw();
    void updatePitchLaw();
    void updateFlare();
    void updateAutopilotBankLimit();
    void bankProtection();
    bool pitchProtection();
    bool pitchProtection(double stickPercent);
    void initialiseLoadFactorLaw();
    void lawStep();
    int flapConfiguration() const;
    bool flapHandleMismatch() const;
    bool flapsExtending() const;
    FbwPidGains pitchGains() const;
    FbwPidGains loadFactorGains() const;

    FlightControlPeers* peers_;
    TrimTuning trim_;
    PidTuning pid_;
    int alphaProtectionActive_ = 0;
    int bankHoldActive_ = 0;
    double holdBank_ = 0.0;
    int rollInput_ = 0;
    int reducedBankLimit_ = 0;
    int lawTermsSeeded_ = 0;
    int loadFactorLawInitialised_ = 0;
    double loadFactorTarget_ = kOneG;
    double pitchReference_ = 0.0;
    double pitchError_ = 0.0;
    double previousPitchError_ = 0.0;
    double loadFactorError_ = 0.0;
    double previousLoadFactorError_ = 0.0;
    FbwPidTerms terms_;
    int stable_ = 0;
    int stabilityCounter_ = 0;
    int initialYawDamperWord_ = 0;
    int rudderInputActive_ = 0;
};

// A flight augmentation computer is engaged (its pushbutton is on).
bool isAnyFacEngaged();
