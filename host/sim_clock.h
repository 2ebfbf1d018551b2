#pragma once
// The simulation clock: token kSimulationTime advances by one step a frame, stops while
// paused, and can be set (backwards too) by a script.
namespace host {

class SimClock {
public:
    static constexpr double kDefaultStep = 1.0 / 18.0;   // 18 frames a simulated second

    double now() const { return now_; }
    double step() const { return step_; }
    bool paused() const { return paused_; }

    void setStep(double seconds) { if (seconds > 0.0) step_ = seconds; }
    void setPaused(bool paused) { paused_ = paused; }
    void set(double seconds) { now_ = seconds; }
    // Advances one step unless paused; returns whether time moved.
    bool advance();

private:
    double now_ = 0.0;
    double step_ = kDefaultStep;
    bool paused_ = false;
};

}  // namespace host
