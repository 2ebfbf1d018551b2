// WIND: the winds at the four climb levels, as the pilot enters them or, until
// then, as the last flight recorded them in the cruise winds file.
#include <cstdio>
#include <string>

#include "fm/cruise_wind_record.h"
#include "frame/base/display_text.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"

namespace {

constexpr int kLevelCount = 4;
constexpr int kR6 = 11;
// Lies outside 0 to 359, so a direction that cannot be read fails the same range test as a wrong
// one.
constexpr int kNoDirection = -999;
constexpr int kDefaultCruiseLevelFeet = 33000;
// The fourth level has no fixed name; drawHistoryWindPage forms it from the recorded cruise
// altitude.
constexpr const char* kClimbLevels[3] = {"FL50", "FL150", "FL250"};

std::u16string windText(int direction, int speed) {
    char text[32];
    std::snprintf(text, sizeof text, "%03d", direction);
    std::u16string out = toWideDisplayText(text) + u"\u00B0/";
    std::snprintf(text, sizeof text, "%03d", speed);
    return out + toWideDisplayText(text);
}

}  // namespace

// Stores one typed wind for its level and puts up the INSERT* prompt. Both parts are required, and
// a refused entry is handed to refuseWith as it was typed, which is why the text is copied before
// the split.
void McduDisplay::enterHistoryWind(int field) {
    if (field < 0 || field >= kLevelCount || !hasScratchpadText()) return;
    const std::u16string typed(scratchpad());
    const SplitEntry split = splitScratchpad(u"/");
    if (!split.hasFirst || !split.hasSecond) return refuseWith(u"", typed);
    const int direction = mcdu_number::readWholeInteger(split.first).value_or(kNoDirection);
    if (direction < 0 || direction > 359) return refuseWith(u"ENTRY OUT OF RANGE", typed);
    windDirection_[field] = direction;
    windSpeed_[field] = mcdu_number::readWholeInteger(split.second).value_or(0);
    windEntered_[field] = 1;
    clearScratchpad();
    McduPage& p = pages_[kPageWind];
    copyWideField(p.data[kR6], u"INSERT*");
    p.entered[kR6] = 1;
}

void McduDisplay::insertWinds(int field) {
    McduPage& p = pages_[kPageWind];
    if (!p.entered[field]) return;
    p.data[field][0] = 0;
    p.entered[field] = 0;
}

void McduDisplay::drawHistoryWindPage() {
    McduPage& p = pages_[kPageWind];
    // The title follows what the previous draw found.
    copyWideField(p.title, windsEntered_ ? u"WIND" : u"HISTORY WIND");
    // Built anew by the loop below, so the title changes on the draw after the first wind is
    // entered.
    windsEntered_ = 0;
    // The file is read when the page comes up, not on every frame it stays.
    if (historyDrawCount_ != drawCount_ - 1) {
        historyAltitude_ = readRecordedWindAltitude();
        for (int i = 0; i < kLevelCount; ++i) {
            RecordedWind recorded;
            // The direction and speed copied below are used only where this result is nonzero.
            historyPresent_[i] = readRecordedWind(i, &recorded);
            historyDirection_[i] = recorded.direction;
            historySpeed_[i] = recorded.speed;
        }
    }
    historyDrawCount_ = drawCount_;
    const int recordedCruise = historyAltitude_;
    char level[32];
    for (int i = 0; i < kLevelCount; ++i) {
        // The pilot's wind goes before the recorded one and is drawn large; recorded winds and
        // empty brackets are small.
        if (windEntered_[i]) {
            copyWideField(p.data[i], windText(windDirection_[i], windSpeed_[i]));
            p.small[i] = 0;
            windsEntered_ = 1;
        } else if (historyPresent_[i]) {
            copyWideField(p.data[i], windText(historyDirection_[i], historySpeed_[i]));
            p.small[i] = 1;
        } else {
            copyWideField(p.data[i], u"[    ]\u00B0 / [    ]");
            p.small[i] = 1;
        }
        if (i < 3) {
            std::snprintf(level, sizeof level, "%s", kClimbLevels[i]);
        } else {
            // A missing altitude, below 1, gives FL330 from the default. The division drops the
            // last two digits, so 35050 feet is shown as FL350.
            std::snprintf(level, sizeof level, "FL%d", (recordedCruise < 1 ? kDefaultCruiseLevelFeet : recordedCruise) / 100);
        }
        drawText(toWideDisplayText(level), kMcduSmallFont, kMcduSmallFontColour, sizeX() / 2.0f, dataLineY(i),
                 platform::gfx::StringAlignment::center);
    }
}
