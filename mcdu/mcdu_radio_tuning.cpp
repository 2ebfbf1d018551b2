// The RADIO NAV page's tuning state: the FMGC's VOR autotune, the ILS
// autotune, the radio management panels' takeovers, and the modes the
// navigation display shows.
#include <cmath>
#include <cstdlib>

#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_writers.h"
#include "mcdu/mcdu_display.h"

namespace {

// The slash is part of the text because the VOR1 and ILS fields show their ident before a slash,
// as putIdent writes it when slashFirst is false.
constexpr char16_t kNoStation[] = u"- - -/";

// May be null, so each caller tests it and the rest of the tuning goes on without the FMGC.
Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// A frequency text in MHz ("%.2f" or "%.3f"), none when it does not read as one.
double megahertz(std::u16string_view text) {
    char narrow[16];
    std::size_t n = 0;
    for (char16_t c : text) {
        // Leaves the last byte for the terminator, so at most 15 characters are read.
        if (n + 1 >= sizeof narrow) break;
        // Reading stops at the first character that is neither digit nor point: "110.30 X" gives
        // 110.3, and a sign or an exponent does not reach strtod.
        if ((c < u'0' || c > u'9') && c != u'.') break;
        narrow[n++] = static_cast<char>(c);
    }
    narrow[n] = 0;
    char* end = nullptr;
    const double mhz = std::strtod(narrow, &end);
    // Zero stands for no frequency; callers then leave the radio as it is tuned.
    return end != narrow && std::isfinite(mhz) && mhz > 0.0 ? mhz : 0.0;
}

// "%s/" or "/%s" of an ident, bounded.
void putIdent(char16_t (&field)[kMcduTextCapacity], std::u16string_view ident, bool slashFirst) {
    char16_t text[kMcduTextCapacity];
    std::size_t n = 0;
    if (slashFirst) text[n++] = u'/';
    // The 2 keeps room for a trailing slash and the terminator, so a long ident is cut and the
    // slash survives.
    for (char16_t c : ident) if (n + 2 < kMcduTextCapacity) text[n++] = c;
    if (!slashFirst) text[n++] = u'/';
    copyWideField(field, std::u16string_view(text, n));
}

}  // namespace

// VOR1 and ILS share the NAV1 frequency and course 1, so tuning one here also rewrites the text
// and flags of the other.
void McduDisplay::autotuneVor1(const NavItem& station, int course) {
    // firstAutotune_ is one flag for the VOR1, VOR2 and ILS autotunes: while set, it lets a tuning
    // through whatever the field's mode, and the first one to succeed clears it for all three.
    if (!firstAutotune_ && !isAutomatic(kVor1)) return;
    putIdent(stationTexts_[kVor1], wideFieldView(station.ident), false);
    identAuto_[kVor1] = frequencyAuto_[kVor1] = 1;
    stationTexts_[kIls][0] = 0;
    identAuto_[kIls] = frequencyAuto_[kIls] = 1;
    if (const double mhz = megahertz(wideFieldView(station.frequency)); mhz > 0.0) SimVars::setNav1Frequency(mhz);
    if (Fmgc* f = fmgc()) f->setVor1Station(station);
    // A negative course means none is given and the set course stays; 0 is a real course and is
    // written.
    if (course >= 0) SimVars::setVorCourse(1, course);
    firstAutotune_ = 0;
    tunedByRmp_[kVor1] = 0;
}

void McduDisplay::autotuneVor2(const NavItem& station, int course) {
    // Unlike VOR1, a panel takeover is tested here by itself, so it blocks the autotune even if
    // the field counts as automatic.
    if (!firstAutotune_ && (tunedByRmp_[kVor2] || !isAutomatic(kVor2))) return;
    putIdent(stationTexts_[kVor2], wideFieldView(station.ident), true);
    identAuto_[kVor2] = frequencyAuto_[kVor2] = 1;
    if (const double mhz = megahertz(wideFieldView(station.frequency)); mhz > 0.0) SimVars::setNav2Frequency(mhz);
    if (Fmgc* f = fmgc()) f->setVor2Station(station);
    if (course >= 0) SimVars::setVorCourse(2, course);
    firstAutotune_ = 0;
    tunedByRmp_[kVor2] = 0;
}

void McduDisplay::autotuneIls(std::u16string_view ident, const char* frequency, int course) {
    // The gate is VOR1's mode, not the ILS's, because the ILS is about to take over NAV1.
    if (!firstAutotune_ && !isAutomatic(kVor1)) return;
    copyWideField(stationTexts_[kVor1], kNoStation);
    identAuto_[kVor1] = 0;
    putIdent(stationTexts_[kIls], ident, false);
    identAuto_[kIls] = frequencyAuto_[kIls] = 1;
    if (frequency) {
        char* end = nullptr;
        const double mhz = std::strtod(frequency, &end);
        // A null, unreadable or non-positive frequency skips this write alone; the ident, the
        // flags and the course are still set.
        if (end != frequency && std::isfinite(mhz) && mhz > 0.0) SimVars::setNav1Frequency(mhz);
    }
    if (course >= 0) SimVars::setVorCourse(1, course);
    firstAutotune_ = 0;
    tunedByRmp_[kVor1] = 0;
}

// Ends the VOR1 takeover before asking the FMGC to tune again, so the new tuning does not meet the
// old panel state. VOR2's takeover flag is left alone.
void McduDisplay::resumeVorAutotune() {
    tunedByRmp_[kVor1] = 0;
    identAuto_[kVor1] = frequencyAuto_[kVor1] = 1;
    if (Fmgc* f = fmgc()) f->autotuneVors();
}

void McduDisplay::setVor1TunedByRmp() {
    // The pilot's station: no first autotune goes over it.
    firstAutotune_ = 0;
    tunedByRmp_[kVor1] = 1;
    identAuto_[kVor1] = 1;
    // Ident automatic with frequency not automatic marks a panel tuning; the other panel takeovers
    // leave the same pair of flags on their own field.
    frequencyAuto_[kVor1] = 0;
    copyWideField(stationTexts_[kIls], kNoStation);
}

void McduDisplay::setVor2TunedByRmp() {
    // The pilot's station: no first autotune goes over it.
    firstAutotune_ = 0;
    tunedByRmp_[kVor2] = 1;
    identAuto_[kVor2] = 1;
    frequencyAuto_[kVor2] = 0;
    char16_t (&text)[kMcduTextCapacity] = stationTexts_[kVor2];
    // A text that already starts with the slash keeps its ident; anything else becomes a bare "/".
    if (text[0] != u'/') putIdent(text, u"", true);
}

void McduDisplay::setIlsTunedByRmp() {
    // The pilot's station: no first autotune goes over it.
    firstAutotune_ = 0;
    tunedByRmp_[kIls] = 1;
    copyWideField(stationTexts_[kVor1], kNoStation);
    identAuto_[kIls] = 1;
    frequencyAuto_[kIls] = 0;
    frequencyAuto_[kVor1] = 0;
}

// Leaves firstAutotune_ as it is, so an ADF takeover does not use up the first VOR or ILS
// autotune.
void McduDisplay::setAdfTunedByRmp() {
    tunedByRmp_[kAdf1] = 1;
    identAuto_[kAdf1] = 1;
    frequencyAuto_[kAdf1] = 0;
}

// Gives 2 for a panel takeover, 0 for automatic and 1 otherwise. The takeover is tested first
// because it outranks the field's mode, and an automatic ILS counts too since it uses the same
// receiver.
int McduDisplay::vor1TuningMode() const {
    if (tunedByRmp_[kVor1]) return 2;
    return isAutomatic(kVor1) || isAutomatic(kIls) ? 0 : 1;
}

int McduDisplay::vor2TuningMode() const {
    if (tunedByRmp_[kVor2]) return 2;
    return isAutomatic(kVor2) ? 0 : 1;
}
