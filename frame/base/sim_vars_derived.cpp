// The values the host does not give, derived once a refresh from its tokens.
#include <algorithm>
#include <cmath>

#include "frame/base/sim_vars.h"
#include "frame/base/sim_vars_tables.h"
#include "frame/base/sim_vars_units.h"

namespace SimVars {

namespace {

using detail::Tok;
using detail::kFeetPerSecondToMetresPerSecond;
using detail::kRadiansToDegrees;
using detail::value;

// Below this speed the drift angle would swing on tiny lateral movements, so it is held at 0.
constexpr double kMinimumDriftSpeed = 10.0;      // ft/s of forward speed
constexpr double kTrendSampleInterval = 1.0;     // s of simulation time
constexpr double kTrendHysteresis = 0.02;
// Both brake rates apply per refresh, not per second, so the frame rate affects how fast the
// temperature moves.
constexpr double kBrakeHeating = 6.103701895199439e-8;
constexpr double kBrakeCooling = 0.0001;

void updateDriftAndPath() {
    auto& c = detail::layer().cache;
    double forward = value(Tok::BodyVelocityZ);
    double lateral = value(Tok::BodyVelocityX);
    // The arctangent measures from the lateral axis, so 90 minus it is the angle off the nose:
    // forward 100 and lateral 10 give 90 - 84.29 = 5.71.
    c.driftDegrees = forward > kMinimumDriftSpeed ? 90.0 - std::atan2(forward, lateral) * kRadiansToDegrees : 0.0;
    // fmod keeps the sign, so 360 is added first: heading 2 with drift -5 gives 357, not -3.
    c.trackDegrees = std::fmod(value(Tok::MagneticHeading) + c.driftDegrees + 360.0, 360.0);
    c.flightPathAngle = std::atan2(value(Tok::VerticalSpeed) / 256.0, forward * kFeetPerSecondToMetresPerSecond);
}

// Samples the speed about once a second and glides towards the new trend in the refreshes between.
void updateSpeedTrend(bool first) {
    auto& c = detail::layer().cache;
    const auto& s = detail::layer().state;
    double now = value(Tok::SimulationTime);
    double ias = c.indicatedAirspeed;
    double mach = c.mach;
    if (first) {
        // The first sample starts from the speed the aircraft has, not from rest.
        c.sampledIas = c.previousIas = ias;
        c.previousMach = c.predictedMach = mach;
        c.previousSampleTime = now;
    }
    // A clock set back (a new flight loaded) starts a fresh sample period.
    if (now < c.previousSampleTime) c.previousSampleTime = now;
    // After the clock check above this cannot be negative, and the division below runs only from
    // one second up.
    double elapsed = now - c.previousSampleTime;
    if (elapsed >= kTrendSampleInterval) {
        c.sampledIas = ias;
        // From 200 to 203 kt in 1.5 s with a gain of 1 gives a trend of 2.
        double raw = (ias - c.previousIas) / elapsed * s.speedTrendGain;
        c.predictedMach = (mach - c.previousMach) * s.speedPredictionFactor * s.speedTrendGain + mach;
        // The dead band is the same slowing down as speeding up.
        if (std::fabs(raw - c.heldTrend) > kTrendHysteresis * std::fabs(raw)) c.heldTrend = raw;
        // The baseline moves on even when the dead band kept the old trend.
        c.previousIas = ias;
        c.previousMach = mach;
        c.previousSampleTime = now;
    } else {
        // With a smoothing of 10 and a held trend of 4, the shown trend goes 0, 0.4, 0.76 and
        // closes in on 4.
        c.smoothedTrend += (c.heldTrend - c.smoothedTrend) / s.trendSmoothing;
    }
    // Builds on the sampled speed: a trend of 2 with a factor of 10 on 200 kt predicts 220.
    c.predictedIas = c.smoothedTrend * s.speedPredictionFactor + c.sampledIas;
}

void updateBrakes(bool first) {
    auto& c = detail::layer().cache;
    double ambient = value(Tok::AmbientTemperature);
    if (first) c.brakeTemperature[0] = c.brakeTemperature[1] = ambient;
    // Airflow speeds up cooling: 150 kt gives a factor of 2.5. With the three legs up it drops to
    // a tenth.
    double cooling = std::max(value(Tok::WindSpeed), c.indicatedAirspeed) * 0.01 + 1.0;
    if (c.gearState[0] == 0 && c.gearState[1] == 0 && c.gearState[2] == 0) cooling *= 0.1;
    const bool onGround = value(Tok::OnGround) != 0.0;
    const Tok pressures[2] = {Tok::LeftBrake, Tok::RightBrake};
    for (int b = 0; b < 2; ++b) {
        double pressure = value(pressures[b]);
        double& t = c.brakeTemperature[b];
        if (pressure > 1000.0 && onGround && c.groundVelocityKnots > 1.0) {
            // At 60 kt and a pressure of 16000 this adds about 0.059 degrees a refresh.
            t += c.groundVelocityKnots * pressure * kBrakeHeating;
        } else {
            // The step shrinks with the distance to ambient, and a brake colder than the air warms
            // up by it.
            t -= (t - ambient) * cooling * kBrakeCooling;
        }
    }
}

void updateResumeTimer() {
    auto& c = detail::layer().cache;
    auto& s = detail::layer().state;
    double now = value(Tok::SimulationTime);
    if (c.suspended) {
        // The start moves along while suspended, so counting begins at the moment of resuming.
        c.secondsSinceResume = 0.0;
        s.resumeStart = now;
    } else if (s.resumeStart < 0.0) {
        s.resumeStart = now;
    } else {
        c.secondsSinceResume = now - s.resumeStart;
    }
}

void updateComputedEpr() {
    auto& layer = detail::layer();
    const auto& s = layer.state;
    // std::clamp needs its bounds in order, and the configured EPR ends may be reversed.
    double low = std::min(s.eprLow, s.eprHigh);
    double high = std::max(s.eprLow, s.eprHigh);
    // The host's count is limited to the size of the engine array.
    int engines = std::clamp(getEngineCount(), 0, detail::kEngines);
    for (int e = 0; e < engines; ++e) {
        double epr = convertN1ToEpr(getEngineN1(e));
        // A non-finite N1 reads the bottom of the range, like an engine at rest.
        layer.cache.engine[e].computedEpr = std::isfinite(epr) ? std::clamp(epr, low, high) : low;
    }
}

}  // namespace

void updateDerivedValues(int firstRefresh) {
    auto& c = detail::layer().cache;
    updateDriftAndPath();
    updateSpeedTrend(firstRefresh != 0);
    updateBrakes(firstRefresh != 0);
    // Whole degrees of ambient with a floor of -4: 15.8 gives 15 and -20 gives -4.
    c.fuelTemperature = std::max(detail::truncToInt(value(Tok::AmbientTemperature)), -4);
    updateResumeTimer();
    updateComputedEpr();
}

}  // namespace SimVars
