/*
 * Turns one line of text into an operation on the FMGC and answers in text. The exported entry
 * checks its pointers and the length, finds the FMGC in the shared data and passes the line to a
 * dispatcher, which takes the verb and leaves the rest of the word stream to that verb's handler.
 * Plan building resolves the names in the navigation database before it changes the active plan,
 * while a hold is prepared in the temporary plan and then copied over. Failures in these handlers
 * go through one helper, which writes the error line and returns false.
 */
#include "fm/fmgc_script_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include "fm/fmgc.h"
#include "fm/fmgc_script_predictions.h"
#include "fm/nav_database.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars_getters.h"
#include "platform/crt/c_locale.h"
#include "systems/autoflight_logic.h"

namespace {

constexpr std::size_t kMaxIdentLength = 7;
constexpr std::size_t kMaxFixes = 100;
constexpr double kAlignRangeNm = 12.0;

// A database row reduced to what a plan needs. Elevation is filled for airports only and stays 0
// for fixes; type holds the leg kind the fix will get.
struct Found {
    int id = kNoDatabaseId;
    double lat = 0.0, lon = 0.0, elevation = 0.0;
    int type = kLegIntersection;
};

std::u16string wide(std::string_view text) {
    std::u16string out;
    // The cast through unsigned char keeps a byte above 127 from being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9, where char is signed.
    for (char c : text) out.push_back(static_cast<unsigned char>(c));
    return out;
}

// Keeps a name to one word, so that the space-separated reply lines can be split by column: "AB 1"
// gives "AB_1" and an empty name gives "-".
std::string narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(c > 32 && c < 127 ? static_cast<char>(c) : '_');
    return out.empty() ? "-" : out;
}

// Idents are short runs of letters and digits; anything else is refused before any look-up.
bool isIdent(const std::string& word) {
    if (word.empty() || word.size() > kMaxIdentLength) return false;
    for (char c : word) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

double distanceNm(double lat1, double lon1, double lat2, double lon2) {
    float d = 0.0f;
    // The geodesy routine delivers a float through the pointer; the null stands for the bearing,
    // which is not wanted here.
    plan_geodesy::distanceBearing({lat1, lon1}, {lat2, lon2}, &d, nullptr);
    return d;
}

std::optional<Found> findAirport(NavDatabase& db, const std::string& icao) {
    platform::db::Recordset rows = db.queryAirportsByIcao(icao);
    // No row means an unknown airport; when several rows match, the first one is taken.
    if (rows.isEof()) return std::nullopt;
    Found f;
    f.id = rows.field("ID").asInt();
    f.lat = rows.field("Latitude").asDouble();
    f.lon = rows.field("Longtitude").asDouble();
    f.elevation = NavDatabase::decodeElevation(rows.field("Elevation").asInt64());
    f.type = kLegAirport;
    return f;
}

// The waypoint, VOR or NDB of that ident nearest the point the plan comes from.
std::optional<Found> findFix(NavDatabase& db, const std::string& ident, double nearLat, double nearLon) {
    std::optional<Found> best;
    double bestDistance = 0.0;
    auto consider = [&](platform::db::Recordset rows, int type) {
        for (; !rows.isEof(); rows.moveNext()) {
            Found f;
            f.id = rows.field("ID").asInt();
            f.lat = rows.field("Latitude").asDouble();
            f.lon = rows.field("Longtitude").asDouble();
            f.type = type;
            // Besides the range, this keeps NaN out of the distance: a NaN taken as the first best
            // could never be beaten, since every later comparison with it is false.
            const bool onEarth = std::isfinite(f.lat) && std::isfinite(f.lon) && std::fabs(f.lat) <= 90.0 &&
                                 std::fabs(f.lon) <= 180.0;
            if (!onEarth) continue;   // a row the database should not hold
            const double d = distanceNm(nearLat, nearLon, f.lat, f.lon);
            // The strict comparison lets the earlier candidate win a tie, so at equal distance a
            // waypoint goes before a VOR and a VOR before an NDB.
            if (!best || d < bestDistance) best = f, bestDistance = d;
        }
    };
    consider(db.queryWaypointsByIdent(ident), kLegIntersection);
    consider(db.queryVorsByIdent(ident), kLegVor);
    consider(db.queryNdbsByIdent(ident), kLegNdb);
    return best;
}

std::string legLines(const FlightPlan& plan) {
    std::string out;
    char line[160];
    for (int i = 0; i < plan.LegCount; ++i) {
        const FlightPlanLeg& leg = plan.Legs[i];
        std::snprintf(line, sizeof line, "leg %d %s %d %.6f %.6f %d %d\n", i, narrow(wideFieldView(leg.Name)).c_str(),
                      leg.Type, leg.Lat, leg.Lon, leg.Uid, leg.TurnDirection);
        out += line;
    }
    const RunwayRecord& runway = plan.DepartureRunway;
    // A negative ID marks a departure runway that is not set, and the reply then has no runway
    // line.
    if (runway.ID >= 0) {
        std::snprintf(line, sizeof line, "runway %s %.6f %.6f %.1f\n", narrow(wideFieldView(runway.Ident)).c_str(),
                      runway.Lat, runway.Lon, runway.TrueHeading);
        out += line;
    }
    return out;
}

// Returns false so that a caller can write the reply and leave in one statement.
bool fail(std::string* reply, const std::string& why) {
    *reply = "error " + why + "\n";
    return false;
}

bool buildPlan(Fmgc& fmgc, std::istringstream& words, std::string* reply) {
    std::vector<std::string> idents;
    for (std::string w; words >> w;) {
        // The three extra words are the origin, the runway and the destination, so 103 words pass
        // and the 104th is refused.
        if (idents.size() >= kMaxFixes + 3) return fail(reply, "too many fixes");
        if (!isIdent(w)) return fail(reply, "not an ident");
        idents.push_back(w);
    }
    if (idents.size() < 3) return fail(reply, "plan <origin> <runway> <fix>... <destination>");
    NavDatabase* db = sharedData().getPointer<NavDatabase>(kSlotNavDatabase);
    if (!db || db->isMissing()) return fail(reply, "no navigation database");
    const std::optional<Found> origin = findAirport(*db, idents.front());
    const std::optional<Found> destination = findAirport(*db, idents.back());
    if (!origin) return fail(reply, "no airport " + idents.front());
    if (!destination) return fail(reply, "no airport " + idents.back());
    platform::db::Recordset runwayRow = db->queryRunwayByAirportAndIdent(origin->id, idents[1]);
    if (runwayRow.isEof()) return fail(reply, "no runway " + idents[1] + " at " + idents.front());
    // The fixes are collected apart from the plan, so an unknown name further down the line still
    // leaves the active plan as it was.
    std::vector<FlightPlanLeg> fixes;
    double lat = origin->lat, lon = origin->lon;
    // Runs over the words between the runway and the destination: with five words k takes 2 and 3,
    // with three words the loop does not run and the plan has no fixes.
    for (std::size_t k = 2; k + 1 < idents.size(); ++k) {
        // The search point moves along the route: the first fix is the one nearest the origin,
        // each later one the nearest to the fix before it. This settles which of several equal
        // idents is meant.
        const std::optional<Found> f = findFix(*db, idents[k], lat, lon);
        if (!f) return fail(reply, "no fix " + idents[k]);
        FlightPlanLeg leg;
        initFlightPlanLeg(&leg);
        copyWideField(leg.Name, wide(idents[k]));
        leg.ID = f->id;
        leg.Lat = f->lat;
        leg.Lon = f->lon;
        leg.Type = f->type;
        // The command line carries no constraints, so each fix is marked as having none; hold
        // later tests the crossing altitude against the same value.
        leg.SpeedConstraint = leg.AltitudeConstraint = leg.CrossingAltitude = kNoConstraint;
        fixes.push_back(leg);
        lat = f->lat;
        lon = f->lon;
    }

    // INIT A: FROM/TO, after the partial reset that entry makes.
    fmgc.resetFlightData(0);
    FlightPlan& plan = *fmgc.getActiveFlightPlan();
    plan.createNew(wide(idents.front()), origin->id, {origin->lat, origin->lon, origin->elevation},
                   wide(idents.back()), destination->id, {destination->lat, destination->lon, destination->elevation});
    // DEPARTURE: the runway and its climb-out leg.
    FlightPlan::loadRunwayRecord(runwayRow.field("ID").asInt(), &plan.DepartureRunway);
    plan.insertDepartureClimbLeg(nullptr);
    // F-PLN: each fix goes in at the discontinuity, which the pilot then clears.
    for (const FlightPlanLeg& leg : fixes) {
        int discontinuity = -1;
        // Searched again for each fix because an insertion can shift the indexes. The scan does
        // not stop at a match, so the last discontinuity is the one used.
        for (int i = 0; i < plan.LegCount; ++i) {
            if (plan.Legs[i].Type == kLegDiscontinuity) discontinuity = i;
        }
        if (discontinuity < 0 || !plan.insertLeg(discontinuity, &leg)) return fail(reply, "the plan is full");
    }
    // Goes from the end to the start, so that a deletion moves only legs already looked at and
    // none is skipped.
    for (int i = plan.LegCount - 1; i >= 0; --i) {
        if (plan.Legs[i].Type == kLegDiscontinuity) plan.deleteLeg(i);
    }
    plan.computeFlightPlan(1);
    // Leg 0 is the origin, which align reads as its reference, so the flight is guided to the leg
    // after it.
    plan.setActiveLegIndex(1);
    char head[64];
    std::snprintf(head, sizeof head, "ok %d legs\n", plan.LegCount);
    *reply = head + legLines(plan);
    return true;
}

bool align(Fmgc& fmgc, std::string* reply) {
    const FlightPlanLeg* origin = fmgc.getActiveFlightPlan()->getLeg(0);
    if (!origin) return fail(reply, "no origin");
    const double* here = SimVars::getAircraftPosition();
    // Compares the simulator's own position with the origin, not the FMGC's position, which the
    // alignment has yet to establish. Exactly 12 NM is still accepted.
    if (distanceNm(here[0], here[1], origin->Lat, origin->Lon) > kAlignRangeNm) return fail(reply, "CHECK A/C POSITION");
    fmgc.runIrsAlignment(origin->Lat, origin->Lon);
    *reply = "ok aligning\n";
    return true;
}

bool hold(Fmgc& fmgc, std::istringstream& words, std::string* reply) {
    std::string ident;
    words >> ident;
    if (!isIdent(ident)) return fail(reply, "hold <fix> [inbound <deg>] [turn L|R] [minutes <m>]");
    std::optional<int> inbound, turn;
    std::optional<double> minutes;
    for (std::string key, value; words >> key >> value;) {
        const std::optional<double> number = platform::crt::parseStrictDecimal(value);
        // The fraction is dropped and 360 becomes 0, so the stored course lies in 0 to 359: 90.7
        // gives 90. For a turn the value is a letter, and the parsed number plays no part.
        if (key == "inbound" && number && *number >= 0 && *number <= 360) inbound = static_cast<int>(*number) % 360;
        else if (key == "turn" && (value == "L" || value == "R")) turn = value == "L" ? 1 : 2;
        else if (key == "minutes" && number && *number > 0 && *number <= 30) minutes = *number;
        else return fail(reply, "ENTRY OUT OF RANGE");
    }
    // The HOLD page edits the temporary plan; TMPY INSERT makes it the active one.
    fmgc.copyActivePlanToTemporary();
    FlightPlan& plan = *fmgc.getTemporaryFlightPlan();
    int at = -1;
    // Starts at the active leg, so a fix already passed is not found, and leaves out the last leg.
    // The first match ends the search; legs that are holds themselves are passed over, which lets
    // a name repeated by an existing hold still lead to the fix.
    for (int i = plan.getActiveLegIndex(); i < plan.LegCount - 1 && at < 0; ++i) {
        if (plan.Legs[i].Usage != kUsageHold && narrow(wideFieldView(plan.Legs[i].Name)) == ident) at = i;
    }
    // Index 0 is refused as well as no match, because the default inbound course is read from the
    // leg before.
    if (at < 1) return fail(reply, "NOT IN DATABASE");
    FlightPlanLeg& fix = plan.Legs[at];
    fix.HoldFix = 1;
    fix.InboundCourse = inbound ? *inbound : static_cast<int>(plan.Legs[at - 1].CourseToNext);
    // 1 is a left turn and 2 a right turn; right is the default.
    fix.TurnDirection = turn ? *turn : 2;
    // The first test keeps the no-constraint value from being compared as an altitude. Without a
    // crossing altitude the hold is timed as a low one: 14000 ft gives 60 s, 14001 ft gives 90 s.
    const bool high = fix.CrossingAltitude != kNoConstraint && fix.CrossingAltitude >= 14001;
    fix.HoldTime = minutes ? static_cast<float>(*minutes * 60.0) : high ? 90.0f : 60.0f;
    double speed = fix.SpeedConstraint;
    // A fix without a speed constraint is flown at green dot for the present gross weight.
    if (speed < 1) speed = Fmgc::facGreenDotSpeed(fmgc.getGrossWeightKg());
    // Knots times seconds over 3600 gives NM: 210 kt for 60 s is 3.5 NM, and for 90 s 5.25 NM.
    fix.HoldDistance = static_cast<float>(speed * fix.HoldTime / 3600.0);
    if (!plan.insertHold(at)) return fail(reply, "NOT ALLOWED");
    // The copy comes before the computation, so the active plan is the one recomputed with the
    // hold in it.
    fmgc.copyTemporaryPlanToActive();
    fmgc.getActiveFlightPlan()->computeFlightPlan(1);
    char head[96];
    std::snprintf(head, sizeof head, "ok hold at %d inbound %03d turn %s %.1f NM\n", at, fix.InboundCourse,
                  fix.TurnDirection == 1 ? "L" : "R", static_cast<double>(fix.HoldDistance));
    *reply = head + legLines(*fmgc.getActiveFlightPlan());
    return true;
}

std::string status(Fmgc& fmgc) {
    const FlightPlan& plan = *fmgc.getActiveFlightPlan();
    const int a = plan.getActiveLegIndex();
    // May be null when there is no leg at the active index; the name then prints as "-".
    const FlightPlanLeg* leg = plan.getLeg(a);
    // The autoflight object may be absent. Lateral mode then reads -1 and vertical deviation 0, so
    // a script can use the -1 to tell a missing object from a real zero deviation.
    const AutoflightLogic* af = sharedData().getPointer<AutoflightLogic>(kSlotAutoflightLogic);
    char text[256];
    std::snprintf(text, sizeof text,
                  "ok active %d %s xtk %.3f distance %.2f fix %.2f heading %d hold %d exit %d lateral %d valid %d vdev %d\n",
                  a,
                  leg ? narrow(wideFieldView(leg->Name)).c_str() : "-", fmgc.getCrossTrackError(),
                  static_cast<double>(fmgc.getNextWaypointDistance()), static_cast<double>(fmgc.distanceToFix),
                  fmgc.getManagedHeadingTarget(),
                  fmgc.isNextLegHold(), fmgc.isHoldExitArmed(), af ? af->getLateralMode() : -1,
                  fmgc.isPositionValid(), af ? af->getVerticalDeviation() : 0);
    return text;
}

}  // namespace

bool runFmgcScriptCommand(Fmgc& fmgc, std::string_view command, std::string* reply) {
    std::istringstream words{std::string(command)};
    std::string verb;
    words >> verb;
    if (verb == "plan") return buildPlan(fmgc, words, reply);
    if (verb == "align") return align(fmgc, reply);
    if (verb == "hold") return hold(fmgc, words, reply);
    if (verb == "holdexit") {
        *reply = fmgc.toggleHoldExit() ? "ok armed\n" : "ok disarmed\n";
        return true;
    }
    if (verb == "status") {
        *reply = status(fmgc);
        return true;
    }
    if (verb == "legs") {
        *reply = "ok\n" + legLines(*fmgc.getActiveFlightPlan());
        return true;
    }
    // Two results come back here: the return value says whether the verb was known there, ok
    // whether the command succeeded. A prediction command that fails thus keeps its own error text
    // and is not reported as unknown.
    if (bool ok = false; runPredictionScriptCommand(fmgc, verb, words, reply, &ok)) return ok;
    return fail(reply, "unknown command");
}

extern "C" int FmgcScriptCommand(const char* command, char* reply, int replyCapacity) {
    if (!reply || replyCapacity <= 0) return 0;
    // Terminates the buffer before anything else, so it holds a valid empty string from here on.
    reply[0] = 0;
    Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
    std::string text;
    bool ok = false;
    if (!command) {
        text = "error no command\n";
    } else if (!fmgc) {
        text = "error no FMGC\n";
    } else {
        // A command is one short line: longer input is refused, never cut into another command.
        const std::size_t length = strnlen(command, 1024);
        if (length >= 1024) text = "error command too long\n";
        else ok = runFmgcScriptCommand(*fmgc, std::string_view(command, length), &text);
    }
    // One byte is kept for the terminator: a capacity of 1 gives an empty reply. The return value
    // follows the command, so it stays 1 when a good reply had to be cut.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(replyCapacity - 1));
    std::memcpy(reply, text.data(), n);
    reply[n] = 0;
    return ok ? 1 : 0;
}
