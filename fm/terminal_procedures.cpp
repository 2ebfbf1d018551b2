/*
 * Fills fixed-size records from database rows and keeps those that pass the range checks. Runways
 * are loaded first; one of them then selects the procedures, whose legs supply the transition
 * names. The choices are plain indexes into these tables, and loading does not touch them, so they
 * must be cleared or set again when a table is reloaded. Lookups check the index and give null or
 * an empty name for -1 and for the line after the last entry.
 */
#include "fm/terminal_procedures.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "fm/nav_database.h"
#include "fm/nav_record_limits.h"
#include "fm/wide_field.h"
#include "platform/crt/c_locale.h"
#include "platform/db/recordset.h"

using platform::db::Recordset;

namespace {

// A database id: a whole number of 0 or more; none for anything else, so an
// odd row runs no query.
std::optional<int> idOf(const platform::db::Value& v) {
    // The range is checked on the 64-bit value, because the cast below could turn a larger one
    // into another valid id.
    if (!v.isInteger() || v.asInt64() < 0 || v.asInt64() > INT32_MAX) return std::nullopt;
    return static_cast<int>(v.asInt64());
}

std::u16string wideOf(std::string_view text) {
    std::u16string out;
    // Goes through unsigned char, as a signed byte E9 would otherwise widen to FFE9 instead of
    // 00E9.
    for (char c : text) out.push_back(static_cast<unsigned char>(c));
    return out;
}

bool startsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The runway a procedure serves: its Rwy column, else the text after the
// first "RW" of its full name up to the next blank (empty: every runway).
std::string procedureRunway(const Recordset& row) {
    std::string runway = row.field("Rwy").asText();
    if (!runway.empty()) return runway;
    const std::string full = row.field("FullName").asText();
    const std::size_t at = full.find("RW");
    if (at == std::string::npos) return {};
    const std::size_t from = at + 2;
    // "ILS RW25L X" has "RW" at 4, so the text from 6 to the blank at 9 is "25L". With no blank
    // the count is huge and substr stops at the end of the text.
    return full.substr(from, full.find(' ', from) - from);
}

}  // namespace

std::u16string_view TerminalProcedure::transitionName(int i) const {
    if (i < 0 || i >= TransitionCount || i >= kMaxTransitions) return {};
    return wideFieldView(Transitions[i].Name);
}

bool readRunwayRow(const Recordset& row, RunwayRecord* record) {
    using namespace nav_record_limits;
    const auto id = idOf(row.field("ID"));
    const auto heading = row.field("TrueHeading").numberWithin(0.0, kMaxCourseDeg);
    const auto lat = row.field("Latitude").numberWithin(-kMaxLatitude, kMaxLatitude);
    const auto lon = row.field("Longtitude").numberWithin(-kMaxLongitude, kMaxLongitude);
    const auto elevation = row.field("Elevation").numberWithin(kMinElevationFt, kMaxStoredElevation);
    const auto length = row.field("Length").numberWithin(1.0, kMaxRunwayLengthFt);
    const auto width = row.field("Width").numberWithin(0.0, kMaxRunwayWidthFt);
    // Every column is read before the first write, so a refused row leaves the record as it was.
    if (!record || !id || !heading || !lat || !lon || !elevation || !length || !width) return false;
    record->ID = *id;
    copyNarrowToWideField(record->Ident, row.field("Ident").asText());
    record->Length = static_cast<int>(*length);
    record->Width = static_cast<int>(*width);
    record->TrueHeading = static_cast<float>(*heading);
    record->Lat = *lat;
    record->Lon = *lon;
    // The column holds a coded number, so the range above applies to the code and the record gets
    // the decoded feet.
    record->Elevation = NavDatabase::decodeElevation(static_cast<std::int64_t>(*elevation));
    return true;
}

void readRunwayIls(NavDatabase* database, RunwayRecord* record) {
    if (!record) return;
    Recordset ils = database ? database->queryIlsesByRunwayId(record->ID) : Recordset();
    // A null database gives an empty recordset and ends here as well, as a runway without ILS.
    if (ils.isEof()) {
        record->IlsIdent[0] = 0;
        record->IlsFrequency = 0.0;
        record->Category = 0;
        return;
    }
    copyNarrowToWideField(record->IlsIdent, ils.field("Ident").asText());
    // Freq holds BCD: its text, not its number, is the frequency in MHz.
    const std::string frequency = NavDatabase::frequencyTextOfRow(ils);
    // Text that does not start with a number gives 0, which the record takes as no frequency.
    record->IlsFrequency = platform::crt::scanDoublePrefix(frequency.c_str()).value_or(0.0);
    record->LocCourse = static_cast<int>(ils.field("LocCourse").numberWithin(-720.0, 720.0).value_or(0.0));
    record->Category = ils.field("Category").asInt();
}

void readAltitudeConstraint(FlightPlanLeg* leg, std::string_view text) {
    if (!leg) return;
    // Cleared first, so each early return below leaves the leg without a constraint instead of
    // with its previous one.
    leg->AltitudeConstraintType = kAltitudeConstraintNone;
    leg->AltitudeConstraint = 0;
    if (text.empty()) return;
    const bool level = text.substr(0, 2) == "FL";
    std::string_view digits = level ? text.substr(2) : text;
    bool negative = false;
    // A minus sign counts only for plain feet; "FL-10" finds no digit after the prefix and gives
    // no constraint.
    if (!level && !digits.empty() && digits.front() == '-') negative = true, digits.remove_prefix(1);
    int value = 0, n = 0;
    // Six digits are past any altitude; a longer or missing number is no constraint.
    for (; n < static_cast<int>(digits.size()) && digits[n] >= '0' && digits[n] <= '9'; ++n) {
        // Reached at a seventh digit, which also keeps value far inside the range of int, even
        // after the factor of 100 for a flight level.
        if (n == 6) return;
        value = value * 10 + (digits[n] - '0');
    }
    if (n == 0) return;
    // "FL120" reads 120 and becomes 12000; "-50" becomes -50.
    value = level ? value * 100 : (negative ? -value : value);
    leg->AltitudeConstraint = value;
    // Only the last character decides the type, so "FL120A" is 12000 at or above, and other
    // endings mean at or below.
    leg->AltitudeConstraintType = text.back() == 'A' ? kAltitudeConstraintMin : kAltitudeConstraintMax;
}

void TerminalProcedureTables::loadAirportRunways(NavDatabase* database, int airportId) {
    runwayCount_ = 0;
    if (!database || airportId < 0) return;
    Recordset rows = database->queryRunwaysByAirportId(airportId);
    // The table keeps the first runways; an airport with more shows those.
    for (; !rows.isEof() && runwayCount_ < kMaxRunways; rows.moveNext()) {
        RunwayRecord& r = runways_[runwayCount_];
        // A fresh record is needed because the two readers do not set every field: the airport is
        // left alone, and so is the localizer course when there is no ILS.
        r = RunwayRecord{};
        // The count stays, so the next row reuses this slot and refused rows do not use up the
        // table's places.
        if (!readRunwayRow(rows, &r)) continue;
        readRunwayIls(database, &r);
        ++runwayCount_;
    }
}

void TerminalProcedureTables::loadTerminalProcedures(NavDatabase* database, int airportId, const RunwayRecord& runway,
                                                     int arrivals) {
    std::vector<TerminalProcedure>& table = arrivals ? arrivals_ : departures_;
    // Emptied before the checks, so a null database or a negative airport id leaves an empty list,
    // not the previous airport's. It also invalidates pointers that procedure() gave out for this
    // table.
    table.clear();
    if (!database || airportId < 0) return;
    const std::u16string_view ident = wideFieldView(runway.Ident);
    const std::u16string runwayTransition = u"RW" + std::u16string(ident);
    Recordset rows = arrivals ? database->queryArrivals(airportId) : database->queryDepartures(airportId);
    for (; !rows.isEof() && static_cast<int>(table.size()) < kMaxProcedures; rows.moveNext()) {
        const auto id = idOf(rows.field("ID"));
        if (!id) continue;
        const std::u16string served = wideOf(procedureRunway(rows));
        // An empty runway passes, since such a procedure serves all runways; otherwise the text
        // must equal the ident exactly, so "25" does not match "25L".
        if (!served.empty() && served != ident) continue;

        TerminalProcedure p{};
        p.ID = *id;
        copyWideField(p.Runway, ident);
        copyNarrowToWideField(p.FullName, rows.field("FullName").asText());
        copyNarrowToWideField(p.Name, rows.field("Name").asText());
        p.TransitionCount = 0;
        Recordset legs = database->queryTerminalLegs(*id);
        for (; !legs.isEof() && p.TransitionCount < TerminalProcedure::kMaxTransitions; legs.moveNext()) {
            const std::string transition = legs.field("Transition").asText();
            if (transition.empty()) continue;
            ProcedureTransition t{};
            copyNarrowToWideField(t.Name, transition);
            // Names are compared in their stored form, since that is what the earlier entries
            // hold. A transition has many legs but is listed once, with the type of its first leg.
            const std::u16string_view name = wideFieldView(t.Name);
            bool known = false;
            for (int k = 0; k < p.TransitionCount && !known; ++k) known = p.transitionName(k) == name;
            if (known) continue;
            copyNarrowToWideField(t.Type, legs.field("Type").asText());
            p.Transitions[p.TransitionCount++] = t;
        }
        // Kept when one transition is the common route's or this runway's.
        bool serves = false;
        for (int k = 0; k < p.TransitionCount && !serves; ++k) {
            const std::u16string_view name = p.transitionName(k);
            // For runway 25L, a name without the "RW" prefix or "RW25L" itself keeps the
            // procedure; one with only "RW25R" and "RW07" is dropped. A procedure without a named
            // transition is dropped too.
            serves = !startsWith(name, u"RW") || name == runwayTransition;
        }
        if (serves) table.push_back(p);
    }
}

const TerminalProcedure* TerminalProcedureTables::procedure(int usage, int i) const {
    const std::vector<TerminalProcedure>& t = table(usage);
    // The pointer goes into the table's vector and holds only until that table is loaded again.
    return i >= 0 && i < static_cast<int>(t.size()) ? &t[static_cast<std::size_t>(i)] : nullptr;
}

const TerminalProcedure* TerminalProcedureTables::selectedProcedure(int usage) const {
    return procedure(usage, usage == kUsageSid ? selectedDeparture : selectedArrival);
}

std::u16string_view TerminalProcedureTables::selectedTransitionName(int usage) const {
    const TerminalProcedure* p = selectedProcedure(usage);
    // The transition index belongs to the procedure chosen for the same usage, so a new procedure
    // choice gives the old index another meaning.
    return p ? p->transitionName(usage == kUsageSid ? selectedSidTransition : selectedStarTransition)
             : std::u16string_view();
}

void TerminalProcedureTables::clearChoices() {
    // With -1 the lookups give null or an empty name, unlike 0, which would choose the first
    // entry.
    selectedDeparture = selectedArrival = selectedSidTransition = selectedStarTransition = -1;
}
