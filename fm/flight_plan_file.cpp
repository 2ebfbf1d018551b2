/*
 * Saves a flight plan as keys in one section of a state file and rebuilds it from them. Saving
 * erases the section, writes the legs that qualify under consecutive numbers, then the indexes
 * recounted in that numbering. Loading checks the leg count and the AIRAC cycle before it touches
 * a leg, reads and checks the legs one by one, then fills in the rest of the plan and has it
 * computed. Only after that can the leg indexes be turned back into plan indexes, because the
 * computation inserts legs between those read. A refusal on the way leaves the plan cleared.
 */
#include "fm/flight_plan_file.h"

#include <algorithm>
#include <cfloat>
#include <string>

#include "fm/flight_plan.h"
#include "fm/nav_database.h"
#include "fm/state_file.h"
#include "fm/stored_waypoint_limits.h"
#include "fm/wide_field.h"
#include "frame/base/message_window.h"
#include "frame/base/shared_data.h"
#include "frame/base/undefined_key.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"
#include "systems/performance_tables.h"

namespace {

constexpr const char* kSection = kFlightPlanSection;
constexpr double kAbsentReal = -99999.99;
constexpr int kAbsentInt = -99999;

// The float fields of a leg hold what a file gives only as far as a float can.
float toFloat(double value) {
    // Converting a double beyond the range of float is undefined in C++, so the value is limited
    // first: 1e300 becomes FLT_MAX.
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// Saving and both index conversions share this test; if they disagreed on one kind of leg, the
// saved indexes would name the wrong legs.
bool isWritten(const FlightPlanLeg& leg) { return leg.Type != kLegVirtual && leg.Type != kLegPseudo; }

// The number of written legs before plan index i: the written index of leg i,
// or of the first written leg after it when leg i itself is not written.
int writtenIndexOf(const FlightPlan& plan, int i) {
    // With a written leg at 0, intermediate points at 1 and 2 and a written leg at 3, plan index 3
    // gives 1, and so does index 2. An index of 0 or less gives 0; one past the end gives the
    // number of written legs.
    int n = 0;
    for (int k = 0; k < i && k < plan.LegCount && k < FlightPlan::kMaxLegs; ++k) {
        if (isWritten(plan.Legs[k])) ++n;
    }
    return n;
}

// The plan index of written leg n once the computation has put its
// intermediate points back between the written legs.
int planIndexOfWritten(const FlightPlan& plan, int n) {
    // n counts down on written legs only. With written legs at 0, 3 and 4, n = 1 drops to 0 at leg
    // 0 and matches at leg 3. A number past the last written leg gives the last leg of the plan,
    // and an empty plan gives 0.
    for (int k = 0; k < plan.LegCount; ++k) {
        if (!isWritten(plan.Legs[k])) continue;
        if (n-- == 0) return k;
    }
    return plan.LegCount > 0 ? plan.LegCount - 1 : 0;
}

// The latitude of leg 7 is stored under WPT007-Lat. Numbers run from 0 to 499 at most, so three
// digits are enough.
std::string legKey(int n, const char* field) { return platform::crt::format("WPT%03d-%s", n, field); }

// Save and load both take the name from here, so a plan saved without a database carries NONE and
// matches on a load without one.
std::u16string databaseCycleName() {
    const NavDatabase* database = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    if (!database) return u"NONE";
    return std::u16string(database->getCycleName());
}

// An index key: absent or not positive reads 0; past the legs read, the last leg.
int readIndex(const StateFileReader& file, const char* key, int legCount) {
    // The caller has checked that legCount is at least 1, so the result is a valid leg index: with
    // 12 legs, 15 gives 11.
    const int value = file.integer(kSection, key, 0);
    if (value <= 0) return 0;
    return value < legCount ? value : legCount - 1;
}

// The value passed for an absent key has to match what writeLeg leaves out: a key skipped there
// because it is 0 must read 0 here.
void readLeg(const StateFileReader& file, int n, FlightPlanLeg* leg) {
    auto text = [&](const char* field) { return file.text(kSection, legKey(n, field).c_str(), ""); };
    auto integer = [&](const char* field, int absent) { return file.integer(kSection, legKey(n, field).c_str(), absent); };
    auto real = [&](const char* field, double absent) { return file.real(kSection, legKey(n, field).c_str(), absent); };

    initFlightPlanLeg(leg);  // a new identity from the leg sequence
    copyNarrowToWideField(leg->Name, text("Name"));
    leg->ID = integer("ID", kNoDatabaseId);
    // A file of an earlier save may hold the old "no ID" reading; both mean none.
    if (leg->ID == kAbsentInt) leg->ID = kNoDatabaseId;
    leg->Lat = real("Lat", kAbsentReal);
    leg->Lon = real("Lon", kAbsentReal);
    leg->Alt = real("Alt", 0.0);
    copyNarrowToWideField(leg->Airway, text("Airway"));
    leg->Type = integer("Type", kAbsentInt);
    leg->Category = integer("Category", 0);
    leg->HoldFix = integer("HoldFix", 0);
    // Without a hold fix the hold time and distance keep the -1.0 of the fresh leg.
    if (leg->HoldFix) {
        leg->InboundCourse = integer("InboundCourse", kAbsentInt);
        leg->HoldDistance = toFloat(real("HoldDistance", kAbsentReal));
        leg->HoldTime = toFloat(real("HoldTime", kAbsentReal));
    }
    leg->TurnDirection = integer("TurnDirection", 0);
    leg->Usage = integer("Usage", 0);
    leg->Overfly = integer("Overfly", 0);
    leg->AltitudeConstraintType = integer("AltitudeConstraintType", 0);
    // An altitude counts only together with its type, so a lone altitude key is ignored.
    leg->AltitudeConstraint = leg->AltitudeConstraintType != 0 ? integer("AltitudeConstraint", kAbsentInt) : 0;
    leg->SpeedConstraint = integer("SpeedConstraint", kNoConstraint);
    // The flag has no key of its own: a speed other than the sentinel sets it, just as writeLeg
    // stores the speed only while the flag is set.
    leg->HasSpeedConstraint = leg->SpeedConstraint != kNoConstraint ? 1 : 0;
    // The fresh leg holds 0 here, which would read as a crossing altitude.
    leg->CrossingAltitude = kNoConstraint;
    if (leg->Type == kLegArc) {
        leg->Course = toFloat(real("Course", kAbsentReal));
        leg->TurnRadius = toFloat(real("TurnRadius", kAbsentReal));
        leg->StartAngle = toFloat(real("StartAngle", kAbsentReal));
        leg->EndAngle = toFloat(real("EndAngle", kAbsentReal));
    }
}

// n is the number among the written legs, not the plan index. Position and type are written even
// when zero, since readLeg takes their absence for unknown, not for zero.
void writeLeg(StateFileWriter& file, int n, const FlightPlanLeg& leg) {
    auto key = [&](const char* field) { return legKey(n, field); };
    file.putText(kSection, key("Name").c_str(), narrowStateText(wideFieldView(leg.Name)));
    if (leg.ID != kNoDatabaseId) file.putInt(kSection, key("ID").c_str(), leg.ID);
    file.putReal(kSection, key("Lat").c_str(), "%lf", leg.Lat);
    file.putReal(kSection, key("Lon").c_str(), "%lf", leg.Lon);
    if (leg.Alt != 0.0) file.putReal(kSection, key("Alt").c_str(), "%lf", leg.Alt);
    if (leg.Airway[0] != 0) file.putText(kSection, key("Airway").c_str(), narrowStateText(wideFieldView(leg.Airway)));
    file.putInt(kSection, key("Type").c_str(), leg.Type);
    if (leg.Category != 0) file.putInt(kSection, key("Category").c_str(), leg.Category);
    if (leg.HoldFix != 0) {
        file.putInt(kSection, key("HoldFix").c_str(), leg.HoldFix);
        file.putInt(kSection, key("InboundCourse").c_str(), leg.InboundCourse);
        file.putReal(kSection, key("HoldDistance").c_str(), "%f", leg.HoldDistance);
        file.putReal(kSection, key("HoldTime").c_str(), "%f", leg.HoldTime);
    }
    if (leg.TurnDirection != 0) file.putInt(kSection, key("TurnDirection").c_str(), leg.TurnDirection);
    if (leg.Usage != 0) file.putInt(kSection, key("Usage").c_str(), leg.Usage);
    if (leg.Overfly != 0) file.putInt(kSection, key("Overfly").c_str(), leg.Overfly);
    if (leg.AltitudeConstraintType != 0) {
        file.putInt(kSection, key("AltitudeConstraint").c_str(), leg.AltitudeConstraint);
        file.putInt(kSection, key("AltitudeConstraintType").c_str(), leg.AltitudeConstraintType);
    }
    if (leg.HasSpeedConstraint) file.putInt(kSection, key("SpeedConstraint").c_str(), leg.SpeedConstraint);
    if (leg.Type == kLegArc) {
        // Two decimals are kept, so an arc value may come back up to 0.005 off.
        file.putReal(kSection, key("Course").c_str(), "%.2f", leg.Course);
        file.putReal(kSection, key("TurnRadius").c_str(), "%.2f", leg.TurnRadius);
        file.putReal(kSection, key("StartAngle").c_str(), "%.2f", leg.StartAngle);
        file.putReal(kSection, key("EndAngle").c_str(), "%.2f", leg.EndAngle);
    }
}

// The ID decides: without one, the name and transition are not read and keep what clearing the
// plan left in them.
void readProcedure(const StateFileReader& file, const char* idKey, const char* nameKey, const char* transitionKey,
                   ProcedureRecord* procedure, char16_t (&transition)[20]) {
    procedure->ID = file.integer(kSection, idKey, kNoDatabaseId);
    if (procedure->ID == kNoDatabaseId) return;
    copyNarrowToWideField(procedure->Name, file.text(kSection, nameKey, ""));
    copyNarrowToWideField(transition, file.text(kSection, transitionKey, ""));
}

void writeProcedure(StateFileWriter& file, const char* idKey, const char* nameKey, const char* transitionKey,
                    const ProcedureRecord& procedure, const char16_t (&transition)[20]) {
    if (procedure.ID == kNoDatabaseId) return;
    file.putInt(kSection, idKey, procedure.ID);
    file.putText(kSection, nameKey, narrowStateText(wideFieldView(procedure.Name)));
    file.putText(kSection, transitionKey, narrowStateText(wideFieldView(transition)));
}

}  // namespace

// A file that cannot be opened clears the plan just as a refused one does, so 0 for a plan that is
// not null means an empty plan.
int loadFlightPlan(FlightPlan* plan, const char* path) {
    if (!plan) return 0;
    const std::optional<StateFileReader> file = StateFileReader::open(path);
    if (!file) {
        plan->clear();
        return 0;
    }
    return loadFlightPlan(plan, *file);
}

int loadFlightPlan(FlightPlan* plan, const StateFileReader& file) {
    if (!plan) return 0;
    const int count = file.integer(kSection, "NumberOfWaypoints", 0);
    // A count a plan cannot hold refuses the file rather than loading a part of it.
    if (count <= 0 || count > FlightPlan::kMaxLegs) {
        if (count > FlightPlan::kMaxLegs) platform::crt::traceMessage("[RESTORE] %d waypoints refused", count);
        plan->clear();
        return 0;
    }

    // The cycle is compared before any leg is read, because the leg, runway and procedure IDs are
    // database IDs, and under another cycle they may name something else.
    const std::string cycle = file.text(kSection, "AIRAC-Cycle", kUndefinedKeyText);
    copyNarrowToWideField(plan->AiracCycle, cycle);
    if (wideFieldView(plan->AiracCycle) != databaseCycleName()) {
        showMessageWindow("The AIRAC cycle of the saved flight plan does not match the current",
                          "navigation database. The flight plan will not be loaded.");
        plan->clear();
        return 0;
    }

    // Clearing leaves old contents in the legs, but readLeg resets each slot it fills. Restarting
    // the sequence gives leg 0 the Uid 1, leg 1 the Uid 2 and so on; a 500th leg gets 0, so no two
    // of the legs read share one.
    plan->clear();
    resetLegSequence();
    plan->LegCount = count;
    for (int n = 0; n < count; ++n) {
        FlightPlanLeg& leg = plan->Legs[n];
        readLeg(file, n, &leg);
        // A leg off the globe (or with an absent place only in part) refuses the plan.
        const bool noPlace = leg.Lat == kAbsentReal && leg.Lon == kAbsentReal;
        // Only a leg with both coordinates absent skips the position test; the exact comparison
        // works because readLeg uses the same constant. The altitude is tested either way.
        if ((!noPlace && !isWaypointPosition(leg.Lat, leg.Lon)) || !isWaypointAltitude(leg.Alt)) {
            platform::crt::traceMessage("[RESTORE] waypoint %d refused (lat %g, lon %g, alt %g)", n, leg.Lat, leg.Lon,
                                        leg.Alt);
            // This also takes back the LegCount set before the loop, so the legs already read do
            // not remain as a partial plan.
            plan->clear();
            return 0;
        }
    }

    // These three are still counted among the written legs. The active one is also kept in a
    // local, so its conversion does not depend on what the computation does to NextWaypoint.
    const int active = readIndex(file, "NextWaypoint", count);
    plan->DepartureIndex = readIndex(file, "DepartureIndex", count);
    plan->ArrivalIndex = readIndex(file, "ArrivalIndex", count);
    plan->NextWaypoint = active;
    // The file holds only the runway's ID; the other fields come from the database. A missing row
    // changes nothing in the record, so the ID is unset before the lookup and an unknown runway
    // reads as none.
    plan->DepartureRunway.ID = file.integer(kSection, "DepartureRwyID", kNoDatabaseId);
    if (plan->DepartureRunway.ID != kNoDatabaseId) {
        const int id = plan->DepartureRunway.ID;
        plan->DepartureRunway.ID = kNoDatabaseId;  // set again when the database has the runway
        FlightPlan::loadRunwayRecord(id, &plan->DepartureRunway);
    }
    plan->ArrivalRunway.ID = file.integer(kSection, "ArrivalRwyID", kNoDatabaseId);
    if (plan->ArrivalRunway.ID != kNoDatabaseId) {
        const int id = plan->ArrivalRunway.ID;
        plan->ArrivalRunway.ID = kNoDatabaseId;
        FlightPlan::loadRunwayRecord(id, &plan->ArrivalRunway);
    }
    readProcedure(file, "SID", "SIDName", "SIDTrans", &plan->SID, plan->SIDTrans);
    readProcedure(file, "STAR", "STARName", "STARTrans", &plan->STAR, plan->STARTrans);
    // The ceiling is a flight level, in hundreds of feet: 390 accepts 39000 and refuses 39100. The
    // absent value skips the range test, so a plan without a level is not traced as refused.
    plan->CruisingAltitude = file.integer(kSection, "CruisingAltitude", kAbsentInt);
    // A level above the aircraft's ceiling (or below the ground) reads as none.
    if (plan->CruisingAltitude != kAbsentInt &&
        (plan->CruisingAltitude < 1 || plan->CruisingAltitude > getCeilingFlightLevel() * 100)) {
        platform::crt::traceMessage("[RESTORE] cruising altitude %d refused", plan->CruisingAltitude);
        plan->CruisingAltitude = kAbsentInt;
    }

    plan->computeFlightPlan(1);
    // The computation put the intermediate points back; the written indexes
    // now name their legs among them (the arrival index follows the insertions itself).
    plan->NextWaypoint = planIndexOfWritten(*plan, active);
    // With three written legs and the last one active, the written index is 2; two points inserted
    // just before that leg make it plan index 4. The departure index is converted in place, so a
    // second conversion would give a wrong leg.
    plan->DepartureIndex = planIndexOfWritten(*plan, plan->DepartureIndex);
    return 1;
}

void saveFlightPlan(FlightPlan* plan, StateFileWriter& file) {
    if (!plan) return;
    // Without this, the keys of a longer plan saved earlier would stay behind the new ones.
    file.eraseSection(kSection);
    file.putText(kSection, "AIRAC-Cycle", narrowStateText(databaseCycleName()));
    int n = 0;
    const int legs = plan->LegCount < FlightPlan::kMaxLegs ? plan->LegCount : FlightPlan::kMaxLegs;
    for (int i = 0; i < legs; ++i) {
        // A skipped leg takes no number, so the numbering in the file has no gaps and n ends as
        // the count of legs written.
        if (!isWritten(plan->Legs[i])) continue;
        writeLeg(file, n++, plan->Legs[i]);
    }
    file.putInt(kSection, "NumberOfWaypoints", n);
    // An index that stands on an intermediate point is saved as that of the next written leg.
    file.putInt(kSection, "NextWaypoint", writtenIndexOf(*plan, plan->NextWaypoint));
    file.putInt(kSection, "DepartureIndex", writtenIndexOf(*plan, plan->DepartureIndex));
    file.putInt(kSection, "ArrivalIndex", writtenIndexOf(*plan, plan->ArrivalIndex));
    if (plan->DepartureRunway.ID != kNoDatabaseId) file.putInt(kSection, "DepartureRwyID", plan->DepartureRunway.ID);
    if (plan->ArrivalRunway.ID != kNoDatabaseId) file.putInt(kSection, "ArrivalRwyID", plan->ArrivalRunway.ID);
    writeProcedure(file, "SID", "SIDName", "SIDTrans", plan->SID, plan->SIDTrans);
    writeProcedure(file, "STAR", "STARName", "STARTrans", plan->STAR, plan->STARTrans);
    // The absent marker is negative and gets no key, which a load reads back as absent.
    if (plan->CruisingAltitude > 0) file.putInt(kSection, "CruisingAltitude", plan->CruisingAltitude);
    plan->Modified = 0;
}

int saveFlightPlan(FlightPlan* plan, const char* path) {
    if (!plan) return 0;
    StateFileWriter file(path);
    saveFlightPlan(plan, file);
    return file.commit() ? 1 : 0;
}
