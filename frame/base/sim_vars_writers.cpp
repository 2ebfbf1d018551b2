/*
 * Sends pilot selections to the host as key events, each through send() with the value already
 * encoded as the event's argument. A value that cannot be encoded is dropped before send(), so the
 * host keeps its setting. The autobrake has no set event here, so it is stepped from the setting
 * the getters report.
 */
#include "frame/base/sim_vars_writers.h"

#include <cmath>

#include "frame/base/bcd_encoding.h"
#include "frame/base/sim_vars_getters.h"
#include "frame/base/sim_vars_tables.h"
#include "platform/gauge/panel_services.h"

namespace SimVars {

namespace {
// The host's autobrake has six positions; no request can need more steps.
constexpr int kMaxAutobrakeSteps = 5;

void send(std::uint32_t event, std::int32_t value) { platform::gauge::sendHostKeyEvent(event, value); }
}  // namespace

void setNav1Frequency(double mhz) {
    if (std::isfinite(mhz)) send(kEventNav1Set, encodeNavFrequencyBcd(mhz));
}
void setNav2Frequency(double mhz) {
    if (std::isfinite(mhz)) send(kEventNav2Set, encodeNavFrequencyBcd(mhz));
}

void setAdf1Frequency(double khz) {
    if (!std::isfinite(khz)) return;
    int tenths = detail::truncToInt(khz * 10.0);
    // The event is chosen on tenths of a kHz: 1000.0 gives 10000 and keeps the ordinary event,
    // 1000.5 gives 10005 and takes the high one.
    send(tenths > 10000 ? kEventAdf1SetHigh : kEventAdf1Set, encodeBcd16(tenths));
}

void setAdf2Frequency(double khz) {
    if (!std::isfinite(khz)) return;
    send(kEventAdf2Set, encodeAdf2FrequencyBcd(khz));
}

void setTransponderCode(const char* code) {
    std::int32_t word = encodeTransponderCodeBcd(code);
    if (word >= 0) send(kEventTransponderSet, word);
}

void setVorCourse(int receiver, int degrees) {
    // A floor-based modulo, so every whole-degree course lands in 0..359.
    int course = degrees % 360;
    // The remainder keeps the sign of the dividend: -10 stays -10 and becomes 350 here.
    if (course < 0) course += 360;
    if (receiver == 1) send(kEventVor1CourseSet, course);
    else if (receiver == 2) send(kEventVor2CourseSet, course);
}

void setAutobrakeSetting(int level) {
    auto& state = detail::layer().state;
    if (level == state.lastAutobrakeRequest) return;
    // Stored before any event goes out, so a repeated request is ignored even if the host's
    // setting has changed since.
    state.lastAutobrakeRequest = level;
    int current = getAutobrakeSetting();
    // The local count stands in for the host's setting, which does not follow until a later
    // refresh. From 1 to 3 this sends two up events, and the loop below then finds nothing to do.
    for (int steps = 0; current < level && steps < kMaxAutobrakeSteps; ++steps, ++current) send(kEventAutobrakeUp, 0);
    for (int steps = 0; current > level && steps < kMaxAutobrakeSteps; ++steps, --current) send(kEventAutobrakeDown, 0);
}

}  // namespace SimVars
