// RADIO NAV: the pilot tunes VOR1, VOR2, the ILS and the two ADFs by ident
// or by frequency and sets the VOR courses. Idents and frequencies reach the
// database only as bound query values. While a radio management panel has
// its NAV key on, the page is blank and refuses every entry.
#include <cstdio>
#include <string>

#include "fm/fmgc.h"
#include "fm/nav_database.h"
#include "frame/base/display_text.h"
#include "frame/base/frequency_text.h"
#include "frame/base/geodesy.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "frame/base/sim_vars_writers.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"
#include "panels/rmp_panel.h"

namespace {

// Turns each accepted tuning entry into a simulator radio setting, a station text and a set of
// marks that the draw reads back. A typed ident goes through lookupNavaidByIdent, which calls a
// tuning continuation at once for a single match or leaves the choice to the duplicate names page.
// A typed frequency is tuned directly, and the nearest station on it supplies the ident. VOR1 and
// the ILS share NAV1, so tuning one puts dashes in the other's text. An empty station text makes
// the next draw look the station up itself.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6, kR2 = 7, kR5 = 10;
constexpr char16_t kNoStation[] = u"- - -/";
constexpr char16_t kNoIdent[] = u"- - -";
constexpr double kVorLowMhz = 108.0, kVorHighMhz = 118.0;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
// A database that reports itself missing becomes a null pointer, so callers have one condition to
// test.
NavDatabase* database() {
    NavDatabase* db = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    return db && !db->isMissing() ? db : nullptr;
}

// An ident is a text without "." that starts with a letter; anything else is a frequency.
bool isIdentEntry(std::u16string_view text) {
    return !text.empty() && text[0] >= u'A' && text[0] <= u'Z' && text.find(u'.') == std::u16string_view::npos;
}

// "%s/" or "/%s" of an ident, bounded by the field.
void putIdent(char16_t (&field)[kMcduTextCapacity], std::u16string_view ident, bool slashFirst) {
    std::u16string text;
    if (slashFirst) text += u'/';
    // Two places are kept back, one for the slash and one for the terminating zero.
    text += ident.substr(0, kMcduTextCapacity - 2);
    if (!slashFirst) text += u'/';
    copyWideField(field, text);
}

std::u16string hostText(const char* text) { return toWideDisplayText(text ? std::string_view(text) : ""); }

// The ident of the record nearest the FMGC position, or "- - -".
std::u16string nearestIdent(platform::db::Recordset rows) {
    Fmgc* f = fmgc();
    // Nearest has no meaning without a valid position, so the result is dashes even when there are
    // matching records.
    if (!f || !f->isPositionValid() || rows.isEof()) return kNoIdent;
    std::u16string best = kNoIdent;
    // A negative distance means that no record has been taken yet, so the first one is accepted at
    // whatever distance. On a tie the earlier record stays.
    float bestDistance = -1.0f;
    for (; !rows.isEof(); rows.moveNext()) {
        float d = 0.0f;
        greatCircleDistanceBearing({f->getPosition()->latitude, f->getPosition()->longitude},
                                   {rows.field("Latitude").asDouble(), rows.field("Longtitude").asDouble()}, &d,
                                   nullptr);
        if (bestDistance < 0.0f || d < bestDistance) {
            bestDistance = d;
            best = toWideDisplayText(rows.field("Ident").asText()).substr(0, 9);
        }
    }
    return best;
}

}  // namespace

// Look-ups ---------------------------------------------------------------------------

std::u16string McduDisplay::nearestVorIdent(std::u16string_view frequency) {
    NavDatabase* db = database();
    return db ? nearestIdent(db->queryVorsByFrequency(frequencyTextToBcd(frequency))) : kNoIdent;
}

std::u16string McduDisplay::nearestNdbIdent(std::u16string_view frequency) {
    NavDatabase* db = database();
    return db ? nearestIdent(db->queryNdbsByFrequency(frequencyTextToBcd(frequency))) : kNoIdent;
}

// Besides returning the ident, this sets ilsCategory_ for the same ident and frequency, so a
// caller needs no second call for the category.
std::u16string McduDisplay::nearestIlsIdent(std::u16string_view frequency) {
    NavDatabase* db = database();
    const std::u16string ident = db ? nearestIdent(db->queryIlsesByFrequency(frequencyTextToBcd(frequency))) : kNoIdent;
    lookupIlsCategory(ident, frequency);
    return ident;
}

void McduDisplay::lookupIlsCategory(std::u16string_view ident, std::u16string_view frequency) {
    // Cleared first, so that an absent database or an unmatched pair leaves 0 and not the category
    // of the previous ILS.
    ilsCategory_ = 0;
    NavDatabase* db = database();
    if (!db) return;
    const platform::db::Recordset rows =
        db->queryIlsesByIdentAndFrequency(toNarrowDisplayText(ident), frequencyTextToBcd(frequency));
    if (!rows.isEof()) ilsCategory_ = rows.field("Category").asInt();
}

// Collects the stations with this ident in candidates_ and then acts on their number: none gives a
// message, one goes straight to the continuation, several open the duplicate names page. The kind
// selects the query, and a kind other than VOR or NDB is looked up as an ILS.
void McduDisplay::lookupNavaidByIdent(std::u16string_view ident, WaypointContinuation continuation, int kind) {
    NavDatabase* db = database();
    candidateCount_ = 0;
    if (db) {
        const std::string narrow = toNarrowDisplayText(ident);
        platform::db::Recordset rows = kind == kNavItemVor   ? db->queryVorsByIdent(narrow)
                                       : kind == kNavItemNdb ? db->queryNdbsByIdent(narrow)
                                                             : db->queryIlsesByIdent(narrow);
        // Binary coded decimal keeps numeric order, so the band limits can be compared as plain
        // integers. The lower limit is included and the upper one is not: 108.00 passes, 118.00
        // does not.
        const std::int32_t low = frequencyTextToBcd(u"108.000"), high = frequencyTextToBcd(u"118.000");
        Fmgc* f = fmgc();
        // Reading stops when the array is full, so further stations of the same ident are not
        // offered.
        for (; !rows.isEof() && candidateCount_ < kMaxCandidates; rows.moveNext()) {
            const std::int32_t bcd = static_cast<std::int32_t>(rows.field("Freq").asInt64());
            // The test comes before a slot is taken, so a skipped VOR leaves no gap in the array.
            if (kind == kNavItemVor && (bcd < low || bcd >= high)) continue;
            WaypointCandidate& c = candidates_[candidateCount_++];
            c = WaypointCandidate{};
            c.ID = rows.field("ID").asInt();
            c.latitude = rows.field("Latitude").asDouble();
            c.longitude = rows.field("Longtitude").asDouble();
            copyWideField(c.ident, toWideDisplayText(rows.field("Ident").asText()).substr(0, 9));
            copyWideField(c.frequency, bcdFrequencyText(static_cast<std::uint32_t>(bcd)).substr(0, 9));
            c.kind = kind;
            // Stays negative when the aircraft's position is not valid, which sets an unknown
            // distance apart from a real 0.
            c.distance = -1.0f;
            if (f && f->isPositionValid()) {
                greatCircleDistanceBearing({f->getPosition()->latitude, f->getPosition()->longitude},
                                           {c.latitude, c.longitude}, &c.distance, nullptr);
            }
        }
    }
    // An absent database also ends here, since the count was set to 0 before it was tested.
    if (candidateCount_ == 0) {
        showMessage(u"NOT IN DATA BASE");
        return;
    }
    if (candidateCount_ == 1) {
        // Cleared before the call, because the tuning continuations end in returnToCallingPage and
        // no other page has been opened in this case.
        returnPage_ = 0;
        (this->*continuation)(candidates_[0]);
        clearScratchpad();
        return;
    }
    // The tuning has to wait for the pilot's choice, so the continuation and the calling page are
    // kept in members, next to the candidates. The list opens from its beginning, whatever an
    // earlier use had scrolled to.
    duplicateContinuation_ = continuation;
    returnPage_ = currentPage_;
    currentPage_ = kPageDuplicateNames;
    pages_[kPageDuplicateNames].subPageIndex = 0;
    pages_[kPageDuplicateNames].scrollOffset = 0;
}

// Continuations of an ident entry --------------------------------------------------------

namespace {

NavItem navItemOf(const WaypointCandidate& c) {
    NavItem item;
    item.ID = c.ID;
    item.latitude = c.latitude;
    item.longitude = c.longitude;
    item.elevation = c.elevation;
    item.kind = c.kind;
    copyWideField(item.ident, wideFieldView(c.ident));
    copyWideField(item.frequency, wideFieldView(c.frequency));
    return item;
}

// A frequency text that can't be read as a number gives 0.0, and the callers pass that on to the
// radio.
double frequencyOf(const WaypointCandidate& c) {
    return mcdu_number::readReal(wideFieldView(c.frequency)).value_or(0.0);
}

}  // namespace

// The ident was typed and the frequency follows from the database, hence identAuto_ 0 and
// frequencyAuto_ 1; a typed frequency sets them the other way round. The ILS text gets dashes and
// not an empty string, because an empty one would make the next draw search for an ILS on the
// VOR's frequency.
void McduDisplay::tuneVor1Station(const WaypointCandidate& c) {
    SimVars::setNav1Frequency(frequencyOf(c));
    putIdent(stationTexts_[kVor1], wideFieldView(c.ident), false);
    copyWideField(stationTexts_[kIls], kNoStation);
    identAuto_[kIls] = 0;
    identAuto_[kVor1] = 0;
    frequencyAuto_[kVor1] = 1;
    tunedByRmp_[kVor1] = 0;
    if (Fmgc* f = fmgc()) f->setVor1Station(navItemOf(c));
    clearScratchpad();
    returnToCallingPage(0);
}

// NAV2 serves VOR2 alone on this page, so no other station text has to give way. The slash stands
// first because the right side shows the frequency before the ident.
void McduDisplay::tuneVor2Station(const WaypointCandidate& c) {
    SimVars::setNav2Frequency(frequencyOf(c));
    putIdent(stationTexts_[kVor2], wideFieldView(c.ident), true);
    identAuto_[kVor2] = 0;
    frequencyAuto_[kVor2] = 1;
    tunedByRmp_[kVor2] = 0;
    if (Fmgc* f = fmgc()) f->setVor2Station(navItemOf(c));
    clearScratchpad();
    returnToCallingPage(0);
}

// The reverse of tuning VOR1: the ILS takes NAV1 and VOR1 gets the dashes. The category is looked
// up with the candidate's own frequency, which picks the right record when an ident occurs more
// than once.
void McduDisplay::tuneIlsStation(const WaypointCandidate& c) {
    SimVars::setNav1Frequency(frequencyOf(c));
    putIdent(stationTexts_[kIls], wideFieldView(c.ident), false);
    copyWideField(stationTexts_[kVor1], kNoStation);
    identAuto_[kIls] = 0;
    frequencyAuto_[kIls] = 1;
    identAuto_[kVor1] = 0;
    tunedByRmp_[kVor1] = 0;
    lookupIlsCategory(wideFieldView(c.ident), wideFieldView(c.frequency));
    clearScratchpad();
    returnToCallingPage(0);
}

void McduDisplay::tuneAdf1Station(const WaypointCandidate& c) {
    SimVars::setAdf1Frequency(frequencyOf(c));
    putIdent(stationTexts_[kAdf1], wideFieldView(c.ident), false);
    identAuto_[kAdf1] = 0;
    frequencyAuto_[kAdf1] = 1;
    tunedByRmp_[kAdf1] = 0;
    clearScratchpad();
    returnToCallingPage(0);
}

void McduDisplay::tuneAdf2Station(const WaypointCandidate& c) {
    SimVars::setAdf2Frequency(frequencyOf(c));
    putIdent(stationTexts_[kAdf2], wideFieldView(c.ident), true);
    identAuto_[kAdf2] = 0;
    frequencyAuto_[kAdf2] = 1;
    // The draw tests the kAdf1 mark for both ADFs, so clearing it here stops the panel's idents
    // for ADF1 as well.
    tunedByRmp_[kAdf1] = 0;
    clearScratchpad();
    returnToCallingPage(0);
}

// Entries --------------------------------------------------------------------------------

bool McduDisplay::refusedWhileRmpNavOn() {
    // Read afresh on each entry, since a NAV key may have changed after the last draw. A true
    // result means that the message is already shown and the caller just returns.
    rmpNavOn_ = isLeftRmpNavOn() || isRightRmpNavOn();
    if (rmpNavOn_) showMessage(u"NOT ALLOWED");
    return rmpNavOn_ != 0;
}

// A VOR or ILS frequency typed: 108 to below 118 MHz, or "FORMAT ERROR" and nothing.
bool McduDisplay::readVhfEntry(double* mhz) {
    // Unreadable text becomes -1, which lies below the band, so the one range test refuses it
    // together with real values outside.
    const double value = mcdu_number::readReal(scratchpad()).value_or(-1.0);
    if (value < kVorLowMhz || value >= kVorHighMhz) {
        showMessage(u"FORMAT ERROR");
        return false;
    }
    *mhz = value;
    return true;
}

// CLR is handled first, then an ident, then a frequency. The ident path returns without clearing
// the scratchpad, because the look-up or its continuation does that once a station is settled.
void McduDisplay::enterVorStation(int, bool second) {
    if (refusedWhileRmpNavOn()) return;
    const Station s = second ? kVor2 : kVor1;
    if (clrShown_) {
        // With a station already automatic there is nothing to hand back, and CLR is merely used
        // up. Otherwise both marks turn automatic before the FMGC is asked to tune.
        if (!isAutomatic(s)) {
            tunedByRmp_[s] = 0;
            identAuto_[s] = frequencyAuto_[s] = 1;
            if (Fmgc* f = fmgc()) f->autotuneVors();
        }
        clrShown_ = 0;
        return;
    }
    if (!hasScratchpadText()) return;
    if (isIdentEntry(scratchpad())) {
        lookupNavaidByIdent(scratchpad(), second ? &McduDisplay::tuneVor2Station : &McduDisplay::tuneVor1Station,
                            kNavItemVor);
        return;
    }
    double mhz = 0.0;
    if (!readVhfEntry(&mhz)) return;
    char text[16];
    // Two decimals give the look-up a uniform text: 110.5 typed becomes 110.50.
    std::snprintf(text, sizeof text, "%.2f", mhz);
    const std::u16string frequency = toWideDisplayText(text);
    if (second) {
        SimVars::setNav2Frequency(mhz);
    } else {
        SimVars::setNav1Frequency(mhz);
        copyWideField(stationTexts_[kIls], kNoStation);
        identAuto_[kIls] = 0;
    }
    // The nearest station on the frequency supplies the ident. If none is found the radio stays
    // tuned and the text holds dashes.
    putIdent(stationTexts_[s], nearestVorIdent(frequency), second);
    identAuto_[s] = 1;
    frequencyAuto_[s] = 0;
    tunedByRmp_[s] = 0;
    clearScratchpad();
}

void McduDisplay::enterVor1(int field) { enterVorStation(field, false); }
void McduDisplay::enterVor2(int field) { enterVorStation(field, true); }

void McduDisplay::enterIls(int) {
    if (refusedWhileRmpNavOn()) return;
    if (clrShown_) {
        // CLR on the ILS field hands the shared receiver back to VOR tuning, which is why it tests
        // and sets the marks of VOR1.
        if (!isAutomatic(kVor1)) {
            tunedByRmp_[kIls] = 0;
            identAuto_[kVor1] = frequencyAuto_[kVor1] = 1;
            if (Fmgc* f = fmgc()) f->autotuneVors();
        }
        clrShown_ = 0;
        return;
    }
    if (!hasScratchpadText()) return;
    if (isIdentEntry(scratchpad())) {
        lookupNavaidByIdent(scratchpad(), &McduDisplay::tuneIlsStation, kNavItemIls);
        return;
    }
    double mhz = 0.0;
    if (!readVhfEntry(&mhz)) return;
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", mhz);
    SimVars::setNav1Frequency(mhz);
    // This call also sets the ILS category, so the frequency path needs no separate look-up as
    // tuneIlsStation does.
    putIdent(stationTexts_[kIls], nearestIlsIdent(toWideDisplayText(text)), false);
    copyWideField(stationTexts_[kVor1], kNoStation);
    identAuto_[kIls] = 1;
    frequencyAuto_[kIls] = 0;
    frequencyAuto_[kVor1] = 0;
    tunedByRmp_[kVor1] = 0;
    clearScratchpad();
}

void McduDisplay::enterAdfStation(int, bool second) {
    if (refusedWhileRmpNavOn() || !hasScratchpadText()) return;
    if (isIdentEntry(scratchpad())) {
        lookupNavaidByIdent(scratchpad(), second ? &McduDisplay::tuneAdf2Station : &McduDisplay::tuneAdf1Station,
                            kNavItemNdb);
        return;
    }
    // Unreadable text, zero and negative numbers are all refused by the one test.
    const double khz = mcdu_number::readReal(scratchpad()).value_or(-1.0);
    if (khz <= 0.0) {
        showMessage(u"FORMAT ERROR");
        return;
    }
    if (second) {
        SimVars::setAdf2Frequency(khz);
    } else {
        SimVars::setAdf1Frequency(khz);
    }
    char text[16];
    // One decimal is used here where the VHF radios use two: 350 typed becomes 350.0.
    std::snprintf(text, sizeof text, "%.1f", khz);
    putIdent(stationTexts_[second ? kAdf2 : kAdf1], nearestNdbIdent(toWideDisplayText(text)), second);
    const Station s = second ? kAdf2 : kAdf1;
    identAuto_[s] = 1;
    frequencyAuto_[s] = 0;
    tunedByRmp_[kAdf1] = 0;
    clearScratchpad();
}

void McduDisplay::enterAdf1(int field) { enterAdfStation(field, false); }
void McduDisplay::enterAdf2(int field) { enterAdfStation(field, true); }

void McduDisplay::enterVorCourse(int field, int receiver) {
    if (refusedWhileRmpNavOn() || !hasScratchpadText()) return;
    // A course belongs to a station the pilot has chosen, so it is refused while the receiver is
    // tuned automatically.
    if (isAutomatic(receiver == 1 ? kVor1 : kVor2)) {
        showMessage(u"NOT ALLOWED");
        return;
    }
    const int degrees = mcdu_number::readInteger(scratchpad()).value_or(-1);
    // Unreadable or negative input ends without a message and stays in the scratchpad.
    if (degrees < 0) return;
    SimVars::setVorCourse(receiver, degrees);
    McduPage& p = pages_[kPageRadioNav];
    if (receiver == 1) copyWideField(p.data[field], scratchpad());
    // The mark is what makes the draw show the simulator's course in this field. For receiver 2
    // the text first appears with that draw.
    p.entered[field] = 1;
    clearScratchpad();
}

void McduDisplay::enterVorCourse1(int field) { enterVorCourse(field, 1); }
void McduDisplay::enterVorCourse2(int field) { enterVorCourse(field, 2); }
void McduDisplay::toggleAdfBfo(int) { adfBfo_ = !adfBfo_; }

// Draw -----------------------------------------------------------------------------------

void McduDisplay::resetRadioNavState() {
    for (auto& text : stationTexts_) text[0] = 0;
    ilsCategory_ = 0;
    adfBfo_ = 1;
    rmpNavOn_ = 0;
}

void McduDisplay::drawRadioNavPage() {
    McduPage& p = pages_[kPageRadioNav];
    rmpNavOn_ = isLeftRmpNavOn() || isRightRmpNavOn();
    // Written before the panel test and absent from the list of blanked fields, so this prompt
    // stays visible while a panel has its NAV key on.
    copyWideField(p.data[kL6], adfBfo_ ? u"~ADF BFO" : u"ADF BFO");
    if (rmpNavOn_) {
        for (int i : {kL1, kL2, kL3, kL4, kL5, kR1, kR2, 8, 9, kR5}) {
            p.data[i][0] = 0;
            p.composite[i] = 0;
        }
        return;
    }
    // A station tuned by a panel shows the host's ident; an empty one the nearest station's.
    const std::u16string nav1 = hostText(SimVars::getNav1ActiveFrequencyText());
    const std::u16string nav2 = hostText(SimVars::getNav2ActiveFrequencyText());
    // The host's ident is copied again on each draw. If the host has none the text becomes "/",
    // which is not empty, so the look-up below does not replace it.
    if (tunedByRmp_[kVor1]) putIdent(stationTexts_[kVor1], hostText(SimVars::getNavIdent(1)), false);
    // The look-up fills the text even when it finds nothing, with "- - -/", so later draws do not
    // repeat the query.
    if (stationTexts_[kVor1][0] == 0) {
        putIdent(stationTexts_[kVor1], nearestVorIdent(nav1), false);
        identAuto_[kVor1] = frequencyAuto_[kVor1] = 1;
    }
    drawCompositeField(kL1, false, wideFieldView(stationTexts_[kVor1]), identAuto_[kVor1] != 0, false, nav1,
                       frequencyAuto_[kVor1] != 0, false);
    const int course1 = SimVars::getVorCourse(1);
    char text[16];
    // Padded to three digits, so 5 reads 005. The same text is used again for the ILS course
    // field, where it is shown without waiting for an entry.
    std::snprintf(text, sizeof text, "%03d", course1);
    if (p.entered[kL2]) copyWideField(p.data[kL2], toWideDisplayText(text));

    if (tunedByRmp_[kIls]) putIdent(stationTexts_[kIls], hostText(SimVars::getNavIdent(1)), false);
    if (stationTexts_[kIls][0] == 0) {
        putIdent(stationTexts_[kIls], nearestIlsIdent(nav1), false);
        identAuto_[kIls] = 1;
    }
    drawCompositeField(kL3, false, wideFieldView(stationTexts_[kIls]), identAuto_[kIls] != 0, false, nav1,
                       frequencyAuto_[kIls] != 0, false);
    copyWideField(p.data[kL4], toWideDisplayText(text));

    std::u16string adf1 = hostText(SimVars::getAdf1FrequencyText());
    // One leading zero is dropped, as in 0350.0 to 350.0. This has to precede the look-up, which
    // takes the same text.
    if (!adf1.empty() && adf1[0] == u'0') adf1.erase(0, 1);
    if (tunedByRmp_[kAdf1]) putIdent(stationTexts_[kAdf1], hostText(SimVars::getAdf1Ident()), false);
    if (stationTexts_[kAdf1][0] == 0) {
        putIdent(stationTexts_[kAdf1], nearestNdbIdent(adf1), false);
        identAuto_[kAdf1] = frequencyAuto_[kAdf1] = 1;
    }
    drawCompositeField(kL5, false, wideFieldView(stationTexts_[kAdf1]), identAuto_[kAdf1] != 0, false, adf1,
                       frequencyAuto_[kAdf1] != 0, false);

    if (tunedByRmp_[kVor2]) putIdent(stationTexts_[kVor2], hostText(SimVars::getNavIdent(2)), true);
    if (stationTexts_[kVor2][0] == 0) {
        putIdent(stationTexts_[kVor2], nearestVorIdent(nav2), true);
        identAuto_[kVor2] = frequencyAuto_[kVor2] = 1;
    }
    // On the right side the frequency is the first part and the ident the second, so the two
    // automatic marks change places as well.
    drawCompositeField(kR1, true, nav2, frequencyAuto_[kVor2] != 0, false, wideFieldView(stationTexts_[kVor2]),
                       identAuto_[kVor2] != 0, false);
    // The buffer is overwritten here, so the ILS course has to be copied out of it earlier.
    std::snprintf(text, sizeof text, "%03d", SimVars::getVorCourse(2));
    if (p.entered[kR2]) copyWideField(p.data[kR2], toWideDisplayText(text));

    std::u16string adf2 = hostText(SimVars::getAdf2FrequencyText());
    if (!adf2.empty() && adf2[0] == u'0') adf2.erase(0, 1);
    // One panel mark, that of kAdf1, decides for both ADFs.
    if (tunedByRmp_[kAdf1]) putIdent(stationTexts_[kAdf2], hostText(SimVars::getAdf2Ident()), true);
    if (stationTexts_[kAdf2][0] == 0) {
        putIdent(stationTexts_[kAdf2], nearestNdbIdent(adf2), true);
        identAuto_[kAdf2] = frequencyAuto_[kAdf2] = 1;
    }
    drawCompositeField(kR5, true, adf2, frequencyAuto_[kAdf2] != 0, false, wideFieldView(stationTexts_[kAdf2]),
                       identAuto_[kAdf2] != 0, false);
}
