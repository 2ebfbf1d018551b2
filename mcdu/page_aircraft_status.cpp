// A/C STATUS: aircraft and engine type, the navigation database's cycle and
// validity dates, and the performance factor.
#include <cstdio>
#include <cstring>
#include <string>

#include "fm/fmgc.h"
#include "fm/nav_database.h"
#include "frame/base/display_text.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"

namespace {

constexpr int kL1 = 0, kL2 = 1, kR2 = 7, kR6 = 11;

// A narrow text of a fixed record, terminated or not.
template <std::size_t N>
std::u16string recordText(const char (&text)[N]) {
    return toWideDisplayText(std::string_view(text, strnlen(text, N)));
}

std::u16string configValue(NavDatabase& db, const char* key) {
    const platform::db::Recordset rows = db.queryConfig(key);
    return rows.isEof() ? std::u16string() : toWideDisplayText(rows.field("val").asText());
}

}  // namespace

void McduDisplay::drawAircraftStatusPage() {
    NavDatabase* db = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    const bool available = db && !db->isMissing();
    // Read once; while the database cannot be read, tried again on the next draw.
    if (!cycleDatesRead_ && available) {
        copyWideField(cycleStartDate_, configValue(*db, "CycleStartDate"));
        copyWideField(cycleEndDate_, configValue(*db, "CycleEndDate"));
        cycleDatesRead_ = 1;
    }
    McduPage& p = pages_[kPageAircraftStatus];
    const Fmgc* f = sharedData().getPointer<Fmgc>(kSlotFmgc);
    if (!f) return;
    copyWideField(p.title, recordText(f->aircraftType));
    copyWideField(p.data[kL1], recordText(f->engineType));
    if (!available) {
        copyWideField(p.data[kL2], u"DB ACCESS FAILED");
        p.dataColour[kL2] = kMcduYellow;
    } else {
        std::u16string dates(wideFieldView(cycleStartDate_));
        dates += u'-';
        dates += wideFieldView(cycleEndDate_);
        copyWideField(p.data[kL2], dates);
        p.dataColour[kL2] = -1;
        copyWideField(p.data[kR2], std::u16string_view(db->getCycleName()));
    }
    char factor[32];
    std::snprintf(factor, sizeof factor, "%.1f", f->getPerfFactor());
    copyWideField(p.data[kR6], toWideDisplayText(factor));
}
