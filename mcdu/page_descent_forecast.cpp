// DES FORECAST: up to four descent winds, kept highest first, and the cabin
// rate of the descent (feet per minute, never positive).
#include <cstdio>
#include <string>
#include <optional>
#include <utility>

#include "frame/base/display_text.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"

namespace {

constexpr int kR2 = 7;
// In feet, and used twice: entries below it are refused, and stored rows below it are drawn as
// empty.
constexpr int kLowestWindAltitude = 1000;
constexpr int kDefaultCabinRate = -350;

// The arguments must match the format, as a mismatch is undefined behaviour; results are cut at 63
// characters.
template <typename... Args>
std::u16string formatted(const char* format, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return toWideDisplayText(text);
}

// The text up to the next '/' from *at, which moves past it; none when the text is used up.
bool nextPart(std::u16string_view text, std::size_t* at, std::u16string_view* part) {
    // A position equal to the size is still valid: after "270/45/" it yields an empty third part.
    // One past the size means used up.
    if (*at > text.size()) return false;
    const std::size_t slash = text.find(u'/', *at);
    const std::size_t end = slash == std::u16string_view::npos ? text.size() : slash;
    *part = text.substr(*at, end - *at);
    *at = end + 1;
    return true;
}

}  // namespace

void McduDisplay::drawDescentForecastPage() {
    McduPage& p = pages_[kPageDescentForecast];
    for (int row = 0; row < kDescentWindRows; ++row) {
        const DescentWind& w = descentWinds_[row];
        // An emptied row fails this test and shows the brackets for an entry.
        if (w.direction < 0 || w.speed < 0 || w.altitude < kLowestWindAltitude) {
            copyWideField(p.data[row], u"[   ]\u00B0/[   ]/[   ]");
            continue;
        }
        // The altitude is kept in feet even when typed as a level, so 35000 is shown as FL350;
        // flightLevel just remembers the form to show.
        const std::u16string altitude = w.flightLevel ? formatted("FL%d", w.altitude / 100) : formatted("%d", w.altitude);
        copyWideField(p.data[row], formatted("%03d", w.direction) + u"\u00B0/" + formatted("%02d/", w.speed) + altitude);
    }
    copyWideField(p.data[kR2], formatted("%d", cabinRate_));
    // The default rate is in small type, an entered one in large.
    p.small[kR2] = p.entered[kR2] ? 0 : 1;
}

void McduDisplay::enterDescentWind(int field) {
    if (field < 0 || field >= kDescentWindRows) return;
    if (clrShown_) {
        // CLR only empties the row.
        descentWinds_[field] = DescentWind{};
        clrShown_ = 0;
    } else if (hasScratchpadText()) {
        const std::u16string typed(scratchpad());
        std::u16string_view parts[3];
        std::size_t at = 0;
        bool three = true;
        // After a failed part no more are read, and the remaining ones stay empty.
        for (std::u16string_view& part : parts) three = three && nextPart(typed, &at, &part);
        // In "270/45/FL350", 12 characters long, the position ends at 13 and passes. A further
        // slash makes both 13 and the entry is refused.
        three = three && at > typed.size();   // nothing after the third part
        // Unreadable numbers become -1, so the range check below rejects bad format and bad value
        // together.
        const int direction = three ? mcdu_number::readInteger(parts[0]).value_or(-1) : -1;
        const int speed = three ? mcdu_number::readInteger(parts[1]).value_or(-1) : -1;
        const bool flightLevel = three && parts[2].size() >= 2 && parts[2].substr(0, 2) == u"FL";
        int altitude = -1;
        if (flightLevel) altitude = parseFlightLevel(parts[2]);
        else if (three) altitude = mcdu_number::readInteger(parts[2]).value_or(-1);
        // Both 0 and 360 are accepted as directions, and speed has no upper limit here.
        if (direction < 0 || direction > 360 || speed < 0 || altitude < kLowestWindAltitude) {
            showMessage(u"FORMAT ERROR");
        } else {
            descentWinds_[field] = DescentWind{direction, speed, altitude, flightLevel ? 1 : 0};
            clearScratchpad();
        }
    }
    // Highest first; rows without an altitude sink to the bottom.
    for (bool swapped = true; swapped;) {
        // Passes repeat until one makes no swap. The strict comparison leaves equal altitudes in
        // their order and ensures that the loop ends.
        swapped = false;
        for (int i = 0; i + 1 < kDescentWindRows; ++i) {
            if (descentWinds_[i].altitude < descentWinds_[i + 1].altitude) {
                std::swap(descentWinds_[i], descentWinds_[i + 1]);
                swapped = true;
            }
        }
    }
}

// CLR restores the default of -350 and its small type. A typed rate is stored as a descent: 500
// and -500 both become -500, and 0 stays 0.
void McduDisplay::enterCabinRate(int field) {
    McduPage& p = current();
    if (clrShown_) {
        p.entered[field] = 0;
        cabinRate_ = kDefaultCabinRate;
        clrShown_ = 0;
        return;
    }
    if (!hasScratchpadText()) return;
    const std::optional<int> rate = mcdu_number::readInteger(scratchpad());
    // A refused entry leaves both the rate and its entered mark unchanged.
    if (!rate) {
        showMessage(u"NOT ALLOWED");
        return;
    }
    // A climb rate typed is the descent's.
    cabinRate_ = *rate < 1 ? *rate : -*rate;
    p.entered[field] = 1;
    clearScratchpad();
}
