#pragma once
// The fly-by-wire control laws that drive the host's control surfaces.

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

    void update();
    void setTrimTuning(const TrimTuning& tuning) { trim_ = tuning; }
    void setPidTuning(const PidTuning& tuning) { pid_ = tuning; }
    const TrimTuning& trimTuning() const { return trim_; }
    const PidTuning& pidTuning() const { return pid_; }

private:
    TrimTuning trim_;
    PidTuning pid_;
};

// A flight augmentation computer is engaged (its pushbutton is on).
bool isAnyFacEngaged();

