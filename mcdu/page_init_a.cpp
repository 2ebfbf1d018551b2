// INIT A: the flight's set-up before departure. Company route or FROM/TO
// build the active plan; flight number, alternate, cost index, cruise level
// and tropopause are taken; ALIGN IRS starts the alignment on the position.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "fm/company_route.h"
#include "fm/fmgc.h"
#include "fm/fmgc_entry_limits.h"
#include "fm/nav_database.h"
#include "frame/base/display_text.h"
#include "frame/base/geodesy.h"
#include "frame/base/position_text.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_number_reader.h"
#include "platform/gauge/panel_services.h"

namespace {

constexpr int kL1 = 0, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6, kR3 = 8, kR4 = 9, kR6 = 11;
// Greatest distance between the aircraft and the entered position at which ALIGN IRS is accepted.
constexpr double kAlignRangeNm = 12.0;
// Marks an unset cruise altitude. Being below 1, it makes drawInitAPage clear the entered mark and
// show dashes.
constexpr int kNoCruiseAltitude = -99999;
// The limit itself is accepted: 39000 is taken and 39001 refused.
constexpr int kMaxTropopause = 39000;
// Host texts are read no further than the scratchpad can hold.
constexpr std::size_t kHostTextLimit = McduDisplay::kScratchpadLimit;

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

struct Airport {
    int id = -1;
    GeoPosition position;   // altitude: the elevation in feet
};

// The airport of that ICAO code; the code is bound to the query, never part of it.
std::optional<Airport> findAirport(std::u16string_view icao) {
    NavDatabase* db = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    // An absent database and an empty code give the same empty result as an unknown airport, so
    // callers show NOT IN DATA BASE for each.
    if (!db || db->isMissing() || icao.empty()) return std::nullopt;
    const platform::db::Recordset rows = db->queryAirportsByIcao(toNarrowDisplayText(icao));
    if (rows.isEof()) return std::nullopt;
    Airport a;
    a.id = rows.field("ID").asInt();
    a.position.latitude = rows.field("Latitude").asDouble();
    // The column name is spelled this way in the query; correcting it here alone would break the
    // lookup.
    a.position.longitude = rows.field("Longtitude").asDouble();
    // The stored elevation is encoded and must be decoded before it can serve as feet, as
    // enterFromTo does for the reduction altitude.
    a.position.altitude = NavDatabase::decodeElevation(rows.field("Elevation").asInt64());
    return a;
}

// The position is set and ALIGN IRS offered; the latitude takes the slew arrows.
void showPosition(McduPage& p) {
    // These marks make drawInitAPage write the latitude, the longitude and the ALIGN IRS prompt.
    // They are set again for each new origin, so a prompt used up by an earlier alignment returns.
    p.entered[kL4] = 1;
    p.entered[kR4] = 1;
    p.entered[kR3] = 1;
    // Arrows are cleared on all labels first, so that one field at a time can hold them.
    for (std::int32_t& a : p.labelArrows) a = 0;
    p.labelArrows[kL4] = 1;
}

}  // namespace

// Loads the route before anything else is touched, so an unknown name leaves the active plan and
// the page as they were. On success the plan is rebuilt, and the FROM/TO text and the alignment
// position are then read back from it.
void McduDisplay::enterCompanyRoute(int) {
    Fmgc* f = fmgc();
    if (!hasScratchpadText() || !f) return;
    // A route is 500 legs: too large for the panel thread's stack.
    auto route = std::make_unique<CompanyRoute>();
    // The name is a file name inside the FMGC folder only; the loader refuses any other.
    if (!loadCompanyRoute(route.get(), toNarrowDisplayText(scratchpad()), 0)) {
        // The refused name is dropped here, whereas enterFromTo leaves its text for correction.
        clearScratchpad();
        showMessage(u"NOT IN DATA BASE");
        return;
    }
    McduPage& p = pages_[kPageInitA];
    // The name must be copied before the scratchpad is cleared below.
    copyWideField(p.data[kL1], scratchpad());
    p.entered[kL1] = 1;
    p.mandatory[kL1] = 0;
    p.bracket[kL1] = 0;
    clearScratchpad();
    FlightPlan* plan = f->getActiveFlightPlan();
    buildFlightPlanFromRoute(plan, *route);
    plan->computeFlightPlan(1);
    // The departure and arrival legs are asked for just when the plan has legs; otherwise both
    // stay null and the text below comes out as a bare "/".
    const FlightPlanLeg* departure = plan->getLegCount() > 0 ? plan->getDepartureLeg() : nullptr;
    const FlightPlanLeg* arrival = plan->getLegCount() > 0 ? plan->getArrivalLeg() : nullptr;
    std::u16string fromTo(departure ? wideFieldView(departure->Name) : std::u16string_view());
    fromTo += u'/';
    fromTo += arrival ? wideFieldView(arrival->Name) : std::u16string_view();
    copyWideField(p.data[kR1], fromTo);
    p.entered[kR1] = 1;
    p.mandatory[kR1] = 0;
    // Without a departure leg the earlier alignment position is kept.
    if (departure) initialLatitude_ = departure->Lat, initialLongitude_ = departure->Lon;
    showPosition(p);
    // The old scroll offset counted lines of the replaced plan.
    pages_[kPageFlightPlan].scrollOffset = 0;
}

void McduDisplay::enterAlternateRoute(int field) {
    // If the field does not take the text, neither the entered mark nor the scratchpad is changed
    // here.
    if (!takeScratchpadIntoField(field)) return;
    current().entered[field] = 1;
    clearScratchpad();
}

// With text in the scratchpad it stores the flight number. With none it fetches the simulator's
// number into the scratchpad, leaving the field untouched until the next press.
void McduDisplay::enterFlightNumber(int field) {
    McduPage& p = current();
    if (hasScratchpadText()) {
        copyWideField(p.data[field], scratchpad());
        p.entered[field] = 1;
        p.mandatory[field] = 0;
        clearScratchpad();
        return;
    }
    // Offered for the pilot to confirm with a second press.
    const char* text = nullptr;
    if (!platform::gauge::executeCalculatorCode("(A:ATC FLIGHT NUMBER, string)", nullptr, &text) || !text) return;
    const std::string_view hostText(text, strnlen(text, kHostTextLimit));
    // An empty number is not offered, and a failed query leaves the scratchpad alone.
    if (!hostText.empty()) setScratchpad(toWideDisplayText(hostText));
}

// Serves INIT A and the PERF pages. INIT A takes an entry in every phase; the climb page refuses
// in phase 3, cruise in 4 and descent in 5, each without a message.
void McduDisplay::enterCostIndex(int field) {
    Fmgc* f = fmgc();
    if (!f) return;
    const int phase = f->getFmsFlightPhase();
    // PERF shows the CI of its own phase, changed only before that phase.
    const bool allowed = currentPage_ == kPageInitA || (currentPage_ == kPagePerfClimb && phase != 3) ||
                         (currentPage_ == kPagePerfCruise && phase != 4) ||
                         (currentPage_ == kPagePerfDescent && phase != 5);
    if (!allowed || !hasScratchpadText()) return;
    // Unreadable text becomes -1, so it shares FORMAT ERROR with negative numbers. A readable
    // number beyond the limits gets ENTRY OUT OF RANGE instead.
    const int value = mcdu_number::readWholeInteger(scratchpad()).value_or(-1);
    if (value < 0) {
        showMessage(u"FORMAT ERROR");
        return;
    }
    if (!fmgc_limits::isCostIndex(value)) {
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    f->setCostIndex(value);
    current().entered[field] = 1;
    clearScratchpad();
}

// Accepts a level, a temperature or both: "350/-54", "350" or "/-54". Both halves are checked
// before either is stored, so a bad one cannot leave the other applied.
void McduDisplay::enterCruiseLevel(int) {
    Fmgc* f = fmgc();
    if (!hasScratchpadText() || !f) return;
    McduPage& p = pages_[kPageInitA];
    // Copied before splitScratchpad cuts the text, so that a refusal can put the whole entry back.
    const std::u16string typed(scratchpad());
    const SplitEntry split = splitScratchpad(u"/");
    const int level = split.hasFirst ? parseFlightLevel(split.first) : -1;
    const std::optional<int> temperature =
        split.hasSecond ? mcdu_number::readWholeInteger(split.second) : std::nullopt;
    // A level above the aircraft's ceiling or a temperature the field cannot
    // show is refused whole; the scratchpad stays for the pilot to mend.
    const int typedTemperature = temperature.value_or(kMinCruiseTemperature);
    // A missing temperature counts as the minimum and so passes the range test; a missing level is
    // -1 and skips the ceiling test.
    if ((level > 0 && !isCruiseAltitudeInRange(*f, level)) ||
        typedTemperature < kMinCruiseTemperature || typedTemperature > kMaxCruiseTemperature) {
        setScratchpad(typed);
        showMessage(u"ENTRY OUT OF RANGE");
        return;
    }
    if (level > 0) {
        f->setCruiseAltitude(level);
        p.entered[kL6] = 1;
    }
    if (temperature) {
        f->setCruiseTemperature(*temperature);
        p.small[kL6] = 0;
    } else if (f->getCruiseAltitude() > 0) {
        // Without a typed temperature the standard one is used: 15 degrees less 2 for each full
        // 1000 feet. 35000 gives 15 - 70 = -55, and so does 35500, as the division drops the rest.
        // Entering a new level alone therefore replaces a temperature typed earlier.
        f->setCruiseTemperature(15 - (f->getCruiseAltitude() / 1000) * 2);
        // Small print marks the temperature as computed; a typed one is shown large.
        p.small[kL6] = 1;
    }
    clearScratchpad();
}

void McduDisplay::enterTropopause(int field) {
    Fmgc* f = fmgc();
    if (!f) return;
    McduPage& p = current();
    // Saved before the scratchpad text overwrites the field, because the number is read from the
    // field itself and a refusal must bring the old text back.
    saveFieldText(field);
    if (!takeScratchpadIntoField(field)) return;
    const std::optional<int> feet = mcdu_number::readWholeInteger(wideFieldView(p.data[field]));
    if (!feet || *feet > kMaxTropopause) {
        restoreFieldText(field);
        return;
    }
    f->setTropopause(*feet);
    clearScratchpad();
    // The entered mark makes drawInitAPage show this value in place of the FMGC's default
    // tropopause.
    p.entered[field] = 1;
    p.small[field] = 0;
}

// Builds a new active plan between two airports. Both are looked up before any flight data is
// reset, so a mistyped code costs the pilot nothing. Afterwards the route name and cruise level
// are cleared, as they belonged to the old flight.
void McduDisplay::enterFromTo(int) {
    Fmgc* f = fmgc();
    if (!hasScratchpadText() || !f) return;
    const std::u16string typed(scratchpad());
    const std::size_t slash = typed.find(u'/');
    // Text without a slash, or with nothing before it, is ignored without a message.
    if (slash == 0 || slash == std::u16string::npos) return;
    const std::u16string from = typed.substr(0, slash);
    // A second slash ends the destination: in "LFBO/EGLL/X" the slashes are at 4 and 9, so 9 - 4 -
    // 1 = 4 characters are taken.
    const std::size_t end = typed.find(u'/', slash + 1);
    const std::u16string to = typed.substr(slash + 1, end == std::u16string::npos ? std::u16string::npos : end - slash - 1);
    if (to.empty()) return;
    const std::optional<Airport> origin = findAirport(from);
    // The destination is not queried when the origin is unknown.
    const std::optional<Airport> destination = origin ? findAirport(to) : std::nullopt;
    if (!origin || !destination) {
        showMessage(u"NOT IN DATA BASE");
        return;
    }
    f->resetFlightData(0);
    FlightPlan* plan = f->getActiveFlightPlan();
    plan->createNew(from, origin->id, origin->position, to, destination->id, destination->position);
    f->setDisplayFirstLegIndex(0);

    // Taken by name and not through current(), because the page changes further down while these
    // fields are still being written.
    McduPage& p = pages_[kPageInitA];
    initialLatitude_ = origin->position.latitude;
    initialLongitude_ = origin->position.longitude;
    showPosition(p);
    // The company route field is emptied and bracketed again but is not mandatory, since FROM/TO
    // has supplied the plan.
    p.data[kL1][0] = 0;
    p.entered[kL1] = 0;
    p.mandatory[kL1] = 0;
    p.bracket[kL1] = 1;
    copyWideField(p.data[kR1], typed);
    p.entered[kR1] = 1;
    p.mandatory[kR1] = 0;
    clearScratchpad();

    // ROUTE SELECTION lists the stored routes between the two; RETURN comes back here.
    returnPage_ = kPageInitA;
    const FlightPlanLeg* departure = plan->getDepartureLeg();
    const FlightPlanLeg* arrival = plan->getArrivalLeg();
    // Names come from the new plan's legs, with the typed codes used if a leg is absent.
    copyWideField(routeSelectionOrigin_, departure ? wideFieldView(departure->Name) : std::u16string_view(from));
    copyWideField(routeSelectionDestination_, arrival ? wideFieldView(arrival->Name) : std::u16string_view(to));
    routeSelectionInsert_ = 1;
    currentPage_ = kPageRouteSelection;

    pages_[kPageFlightPlan].scrollOffset = 0;
    f->setCruiseAltitude(kNoCruiseAltitude);
    p.entered[kL6] = 0;
    p.small[kL6] = 0;
    // 1500 feet above the origin, with the fraction of the elevation dropped: 499.6 gives 1999.
    f->setDefaultReductionAltitude(static_cast<int>(origin->position.altitude) + 1500);
}

void McduDisplay::enterAlternateAirport(int field) {
    if (!hasScratchpadText()) return;
    // Checked before the field is written, so an unknown airport leaves the previous alternate on
    // display.
    if (!findAirport(scratchpad())) {
        showMessage(u"NOT IN DATA BASE");
        return;
    }
    McduPage& p = current();
    copyWideField(p.data[field], scratchpad());
    p.entered[field] = 1;
    clearScratchpad();
}

void McduDisplay::alignIrs(int field) {
    Fmgc* f = fmgc();
    McduPage& p = pages_[kPageInitA];
    // Without the mark there is no prompt on offer and the key is dead.
    if (!f || !p.entered[field]) return;
    const double* aircraft = SimVars::getAircraftPosition();
    float distance = 0.0f;
    greatCircleDistanceBearing({initialLatitude_, initialLongitude_}, {aircraft[0], aircraft[1]}, &distance, nullptr);
    // The negated comparison also refuses a NaN distance, which a plain "greater than" would let
    // through.
    if (!(distance <= kAlignRangeNm)) {
        showMessage(u"CHECK A/C POSITION");
        return;
    }
    f->runIrsAlignment(initialLatitude_, initialLongitude_);
    // Removes the prompt and blocks a second alignment until a new origin sets the mark again.
    p.entered[field] = 0;
}

// Runs on the stored entered marks and the FMGC's values, so a change made elsewhere appears at
// the next drawing. Position fields are drawn even without an FMGC.
void McduDisplay::drawInitAPage() {
    McduPage& p = pages_[kPageInitA];
    if (p.entered[kL4]) copyWideField(p.data[kL4], formatLatitudeText(initialLatitude_));
    if (p.entered[kR4]) copyWideField(p.data[kR4], formatLongitudeText(initialLongitude_));
    copyWideField(p.data[kR3], p.entered[kR3] ? u"ALIGN IRS~" : u"");
    const Fmgc* f = fmgc();
    if (!f) return;
    char text[64];
    // A negative cost index means none is set, and the field then keeps its present text.
    if (f->getCostIndex() >= 0) {
        std::snprintf(text, sizeof text, "%d", f->getCostIndex());
        copyWideField(p.data[kL5], toWideDisplayText(text));
        p.entered[kL5] = 1;
    }
    const int cruise = f->getCruiseAltitude();
    // Clears a mark left from an earlier level once the FMGC has no cruise altitude.
    if (cruise < 1) p.entered[kL6] = 0;
    if (!p.entered[kL6]) {
        copyWideField(p.data[kL6], u" - - - - - / - - - \u00B0");
        // The dashes are one plain text, so the two-part layout of an entered level must be
        // switched off.
        p.composite[kL6] = 0;
    } else {
        // Below the transition altitude the level is shown in feet, such as "4000/"; from it
        // upward as a flight level, so 35000 becomes "FL350/".
        if (cruise < f->getTransitionAltitude()) std::snprintf(text, sizeof text, "%d/", cruise);
        else std::snprintf(text, sizeof text, "FL%d/", cruise / 100);
        const std::u16string level = toWideDisplayText(text);
        std::snprintf(text, sizeof text, "%d", f->getCruiseTemperature());
        const std::u16string temperature = toWideDisplayText(text) + u"\u00B0";
        drawCompositeField(kL6, false, level, false, false, temperature, p.small[kL6] != 0, false);
    }
    std::snprintf(text, sizeof text, "%d", p.entered[kR6] ? f->getTropopause() : f->getDefaultTropopause());
    copyWideField(p.data[kR6], toWideDisplayText(text));
}

// Leaves the INIT and WIND pages' own marks as a new flight finds them.
void McduDisplay::resetInitPageState() {
    routeSelectionOrigin_[0] = 0;
    routeSelectionDestination_[0] = 0;
    routeSelectionInsert_ = 0;
    // INIT B's drawReserveLines reads these two marks; zero draws both halves of the final reserve
    // large.
    finalFuelSmall_ = 0;
    finalTimeSmall_ = 0;
    for (int i = 0; i < 4; ++i) windDirection_[i] = windSpeed_[i] = 0;
}

// A refused entry keeps what the pilot typed, also after a split cut it.
void McduDisplay::refuseWith(std::u16string_view message, std::u16string_view typed) {
    // The text goes back before the message is shown. An empty message restores the entry
    // silently.
    setScratchpad(typed);
    if (!message.empty()) showMessage(message);
}
