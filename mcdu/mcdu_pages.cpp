// The page table: what every page record holds after initMcduPages, which
// pages have enter and draw operations, and the page keys.
#include <cstdio>
#include <string>

#include "ecam/ecam_warnings.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "frame/base/sim_vars.h"
#include "mcdu/mcdu_display.h"
#include "resources/version.h"

namespace {

// Vertical bases of the six line-select rows, evenly spaced by 143.3 (145.5 + 143.3 = 288.8).
// initMcduPages copies them into rowBase_.
constexpr float kRowBases[kMcduRowCount] = {145.5f, 288.8f, 432.1f, 575.4f, 718.7f, 862.0f};
// Change to the initial latitude or longitude for one arrow press, in the same unit as those
// values. slewInitPosition applies the steps along the sign of the value.
constexpr double kSlewUp = 0.001666;
constexpr double kSlewDown = 0.00166666;

// Each flag is one bit, so a row of kFields can combine them with |, and fillStaticContent splits
// them back into the separate arrays of the page record. A new flag has to take the next free
// power of two and needs its own line there.
enum FieldFlag : unsigned {
    kMandatory = 1,
    kSmall = 2,
    kBracket = 4,
    kEntered = 8,
    kLabelCentred = 16,
};
// Left keys are 0 to 5 and right keys 6 to 11, so a field's row is its index modulo kMcduRowCount:
// kR3 is 8, and 8 % 6 gives 2, the third row.
constexpr int kL1 = 0, kL2 = 1, kL3 = 2, kL4 = 3, kL5 = 4, kL6 = 5;
constexpr int kR1 = 6, kR2 = 7, kR3 = 8, kR4 = 9, kR5 = 10, kR6 = 11;

// Static header of one page. A page without such a row still works: initMcduPages gives it a
// single sub-page and an empty message.
struct PageSpec {
    int page;
    // Must not be null, because fillStaticContent copies it without a check, unlike the message.
    const char16_t* title;
    int subPages;
    // Null keeps the empty message that initMcduPages has just written.
    const char16_t* message;
};

// One field of the static content. Colours -1 are the defaults; a null text
// or label leaves the field empty. Handlers of pages still to come stay empty.
struct FieldSpec {
    // Used directly as an index into pages_, so it must be below kMcduPageCount; the field that
    // follows must likewise be below kMcduFieldCount.
    int page;
    int field;
    const char16_t* label;
    const char16_t* text;
    int colour;
    int labelColour;
    unsigned flags;
    // Called with the index of the pressed field. That lets one member serve several keys, as the
    // first four left keys of WIND do with enterHistoryWind.
    LineSelectHandler handler;
};

using D = McduDisplay;

// INIT A and INIT B each claim two sub-pages although they are separate records. The next-page key
// switches between the two pages themselves and leaves their subPageIndex alone.
constexpr PageSpec kPages[] = {
    {kPageMcduMenu, u"MCDU MENU", 1, u"SELECT DESIRED SYSTEM"},
    {kPageWaypoint, u"WAYPOINT", 1, nullptr},
    {kPageNavaid, u"NAVAID", 1, nullptr},
    {kPageRunway, u"RUNWAY", 1, nullptr},
    {kPageRoute, u"ROUTE", 1, nullptr},
    {kPageStoredRoute, u"STORED ROUTE", 1, nullptr},
    {kPageNewRoute, u"NEW ROUTE", 1, nullptr},
    {kPageInitA, u"INIT", 2, nullptr},
    {kPageInitB, u"INIT", 2, nullptr},
    {kPageRadioNav, u"RADIO NAV", 1, nullptr},
    {kPageDuplicateNames, u"DUPLICATE NAMES", 1, nullptr},
    {kPageDescentForecast, u"DES FORECAST", 1, nullptr},
    {kPageDataIndex, u"DATA INDEX", 1, nullptr},
    {kPageFuelPrediction, u"FUEL PRED", 1, nullptr},
};

// Row order has no meaning as long as each field of a page appears once. A second row for the same
// field would replace the colours, flags and handler of the first, while a null label or text in
// it would leave the earlier one standing. Text that depends on flight data is null here and has
// to be written elsewhere.
constexpr FieldSpec kFields[] = {
    // MCDU MENU
    {kPageMcduMenu, kL1, nullptr, u"< FMGC", kMcduGreen, -1, 0, &D::selectFmgc},
    {kPageMcduMenu, kL2, nullptr, u"< ACARS", -1, -1, 0, nullptr},
    {kPageMcduMenu, kL3, nullptr, u"< AIDS", -1, -1, 0, nullptr},
    {kPageMcduMenu, kR6, nullptr, u"RETURN >", -1, -1, 0, &D::returnToCallingPage},
    // A/C STATUS (L4's version text is written by initMcduPages)
    {kPageAircraftStatus, kL1, u"ENG", nullptr, kMcduGreen, -1, 0, nullptr},
    {kPageAircraftStatus, kL2, u"ACTIVE DATA BASE", nullptr, -1, -1, 0, nullptr},
    {kPageAircraftStatus, kL3, u"SECOND DATA BASE", u"NONE", -1, -1, 0, nullptr},
    {kPageAircraftStatus, kL4, u"VERSION", nullptr, -1, -1, 0, nullptr},
    {kPageAircraftStatus, kR2, nullptr, nullptr, kMcduGreen, -1, 0, nullptr},
    {kPageAircraftStatus, kR6, u"PERF FACTOR", nullptr, -1, -1, 0, nullptr},
    // WAYPOINT, NAVAID, RUNWAY
    {kPageWaypoint, kL1, u"IDENT", nullptr, -1, -1, 0, nullptr},
    {kPageNavaid, kL1, u"IDENT", nullptr, -1, -1, 0, nullptr},
    {kPageRunway, kL1, u"IDENT", nullptr, -1, -1, 0, nullptr},
    // STORED ROUTE, NEW ROUTE
    {kPageStoredRoute, kL1, u"CO RTE", u"NONE", -1, -1, 0, nullptr},
    {kPageStoredRoute, kR1, u"FROM/TO", nullptr, -1, -1, 0, nullptr},
    {kPageStoredRoute, kR6, u"NEW", u"ROUTE >", -1, kMcduMainFontColour, 0, &D::showNewRoutePage},
    {kPageNewRoute, kL1, u"CO RTE", nullptr, -1, -1, kBracket, &D::nameNewRoute},
    {kPageNewRoute, kL2, u"STORE", u"~ACTIVE F-PLN", kMcduMainFontColour, kMcduMainFontColour, 0, &D::storeActivePlanRoute},
    {kPageNewRoute, kL3, u"STORE", u"~SECONDARY F-PLN", kMcduMainFontColour, kMcduMainFontColour, 0, &D::storeSecondaryPlanRoute},
    // ROUTE SELECTION
    {kPageRouteSelection, kL6, nullptr, u"< RETURN", -1, -1, 0, &D::returnToCallingPage},
    // INIT A
    {kPageInitA, kL1, u"CO RTE", u"XXXXXXXX", -1, -1, kMandatory, &D::enterCompanyRoute},
    {kPageInitA, kL2, u"ALTN RTE", u" - - - -  - - - - - -", -1, -1, 0, &D::enterAlternateRoute},
    {kPageInitA, kL3, u"FLT NBR", u"XXXXXXXX", -1, -1, kMandatory, &D::enterFlightNumber},
    {kPageInitA, kL4, u"LAT", u" - - - -  - - ", -1, -1, 0, &D::selectLatitudeSlew},
    {kPageInitA, kL5, u"COST INDEX", u" - - - ", -1, -1, 0, &D::enterCostIndex},
    {kPageInitA, kL6, u"CRZ FL/TEMP", nullptr, -1, -1, 0, &D::enterCruiseLevel},
    {kPageInitA, kR1, u"FROM/TO", u"XXXX/XXXX", -1, -1, kMandatory, &D::enterFromTo},
    {kPageInitA, kR2, u"ALTN", u" - - - - - ", -1, -1, 0, &D::enterAlternateAirport},
    {kPageInitA, kR3, nullptr, nullptr, kMcduBoxColour, -1, 0, &D::alignIrs},
    {kPageInitA, kR4, u"LONG", u" - - - -  - - ", -1, -1, 0, &D::selectLongitudeSlew},
    {kPageInitA, kR5, nullptr, u"WIND >", -1, -1, 0, &D::showWindPage},
    {kPageInitA, kR6, u"TROPO", nullptr, -1, -1, kSmall, &D::enterTropopause},
    // INIT B
    {kPageInitB, kL1, u"TAXI", nullptr, -1, -1, kSmall, &D::enterTaxiFuel},
    {kPageInitB, kL2, u"TRIP/TIME", u" - - . - / - - - - ", kMcduGreen, -1, kSmall, &D::refuseEntry},
    {kPageInitB, kL3, u"RTE RSV / %", nullptr, -1, -1, 0, &D::enterRouteReserve},
    {kPageInitB, kL4, u"ALTN/TIME", u" - - . - / - - - - ", kMcduGreen, -1, 0, &D::refuseEntry},
    {kPageInitB, kL5, u"FINAL/TIME", u" - - . - / - - - - ", -1, -1, 0, &D::enterFinalReserve},
    {kPageInitB, kL6, u"EXTRA/TIME", u" - - . - / - - - - ", kMcduGreen, -1, kSmall, &D::refuseEntry},
    {kPageInitB, kR1, u"ZFWCG/ZFW", u"25.0/ XX.X", -1, -1, kSmall | kMandatory, &D::enterZfwCg},
    {kPageInitB, kR4, u"TOW", u" - - . -", kMcduGreen, -1, kSmall, &D::refuseEntry},
    {kPageInitB, kR5, u"LW", u" - - . -", kMcduGreen, -1, kSmall, &D::refuseEntry},
    // WIND
    {kPageWind, kL1, nullptr, nullptr, -1, -1, 0, &D::enterHistoryWind},
    {kPageWind, kL2, nullptr, nullptr, -1, -1, 0, &D::enterHistoryWind},
    {kPageWind, kL3, nullptr, nullptr, -1, -1, 0, &D::enterHistoryWind},
    {kPageWind, kL4, u"CRZ FL", nullptr, -1, -1, kLabelCentred, &D::enterHistoryWind},
    {kPageWind, kR6, nullptr, u"INSERT*", kMcduBoxColour, -1, kEntered, &D::insertWinds},
    // RADIO NAV
    {kPageRadioNav, kL1, u"VOR1 / FREQ", nullptr, -1, -1, 0, &D::enterVor1},
    {kPageRadioNav, kL2, u"CRS", nullptr, -1, -1, kBracket, &D::enterVorCourse1},
    {kPageRadioNav, kL3, u"ILS / FREQ", nullptr, -1, -1, 0, &D::enterIls},
    {kPageRadioNav, kL4, u"CRS", nullptr, -1, -1, 0, &D::enterVorCourse1},
    {kPageRadioNav, kL5, u"ADF1 / FREQ", nullptr, -1, -1, 0, &D::enterAdf1},
    {kPageRadioNav, kL6, nullptr, u"ADF1 BFO", kMcduBoxColour, -1, 0, &D::toggleAdfBfo},
    {kPageRadioNav, kR1, u"FREQ / VOR2", nullptr, -1, -1, 0, &D::enterVor2},
    {kPageRadioNav, kR2, u"CRS", nullptr, -1, -1, kBracket, &D::enterVorCourse2},
    {kPageRadioNav, kR5, u"FREQ / ADF2", nullptr, -1, -1, 0, &D::enterAdf2},
    // DUPLICATE NAMES
    {kPageDuplicateNames, kL6, nullptr, u"< RETURN", -1, -1, 0, &D::returnToCallingPage},
    // PERF TAKE OFF
    {kPagePerfTakeOff, kL1, u"V1", u"XXX", -1, -1, kMandatory, &D::enterV1},
    {kPagePerfTakeOff, kL2, u"VR", u"XXX", -1, -1, kMandatory, &D::enterVr},
    {kPagePerfTakeOff, kL3, u"V2", u"XXX", -1, -1, kMandatory, &D::enterV2},
    {kPagePerfTakeOff, kL4, u"TRANS ALT", nullptr, -1, -1, 0, &D::enterTransitionAltitude},
    {kPagePerfTakeOff, kL5, u"THR RED/ACC", nullptr, -1, -1, 0, &D::enterThrustReductionAcceleration},
    {kPagePerfTakeOff, kR1, u"RWY", nullptr, -1, -1, 0, nullptr},
    {kPagePerfTakeOff, kR2, u"TO SHIFT", nullptr, -1, -1, 0, &D::enterTakeoffShift},
    {kPagePerfTakeOff, kR3, u"FLAPS/THS", u"[    ] / [    ]", -1, -1, 0, &D::enterFlapsThs},
    {kPagePerfTakeOff, kR4, u"FLEX TO TEMP", nullptr, -1, -1, 0, &D::enterFlexTemperature},
    {kPagePerfTakeOff, kR5, u"ENG OUT ACC", nullptr, -1, -1, kSmall, &D::enterEngineOutAcceleration},
    {kPagePerfTakeOff, kR6, u"NEXT", u"PHASE >", -1, -1, 0, &D::nextPerfPhasePage},
    // PERF CLB, CRZ, DES
    {kPagePerfClimb, kL1, u"ACT MODE", nullptr, kMcduGreen, -1, 0, nullptr},
    {kPagePerfClimb, kL2, u"CI", nullptr, -1, -1, 0, &D::enterCostIndex},
    {kPagePerfClimb, kL3, u"ECON", nullptr, kMcduGreen, -1, kSmall, &D::selectClimbEcon},
    {kPagePerfClimb, kL4, u"SPD/MACH", nullptr, -1, -1, 0, &D::enterClimbSpeedMach},
    {kPagePerfClimb, kL5, nullptr, nullptr, -1, -1, kSmall, nullptr},
    {kPagePerfClimb, kR1, u"DEST EFOB", nullptr, -1, -1, 0, nullptr},
    {kPagePerfClimb, kR2, nullptr, nullptr, -1, -1, 0, &D::enterClimbPredictionLevel},
    {kPagePerfClimb, kR6, u"NEXT", u"PHASE >", -1, -1, 0, &D::nextPerfPhasePage},
    {kPagePerfCruise, kL1, u"ACT MODE", nullptr, kMcduGreen, -1, 0, nullptr},
    {kPagePerfCruise, kL2, u"CI", nullptr, -1, -1, 0, &D::enterCostIndex},
    {kPagePerfCruise, kL3, u"ECON", nullptr, kMcduGreen, -1, kSmall, &D::selectCruiseEcon},
    {kPagePerfCruise, kL4, u"SPD/MACH", nullptr, -1, -1, 0, &D::enterCruiseSpeedMach},
    {kPagePerfCruise, kL5, nullptr, nullptr, -1, -1, kSmall, nullptr},
    {kPagePerfCruise, kR1, u"DEST EFOB", nullptr, -1, -1, 0, nullptr},
    {kPagePerfCruise, kR2, u"DES", u"FORECAST >", -1, -1, 0, &D::showDescentForecast},
    {kPagePerfCruise, kR6, u"NEXT", u"PHASE >", -1, -1, 0, &D::nextPerfPhasePage},
    {kPagePerfDescent, kL1, u"ACT MODE", nullptr, kMcduGreen, -1, 0, nullptr},
    {kPagePerfDescent, kL2, u"CI", nullptr, -1, -1, 0, &D::enterCostIndex},
    {kPagePerfDescent, kL3, u"ECON", nullptr, kMcduGreen, -1, kSmall, &D::enterDescentSpeed},
    {kPagePerfDescent, kL5, nullptr, nullptr, -1, -1, kSmall, nullptr},
    {kPagePerfDescent, kR1, u"DEST EFOB", nullptr, -1, -1, 0, nullptr},
    {kPagePerfDescent, kR2, nullptr, nullptr, -1, -1, 0, &D::enterDescentPredictionLevel},
    {kPagePerfDescent, kR6, u"NEXT", u"PHASE >", -1, -1, 0, &D::nextPerfPhasePage},
    // PERF APPR
    {kPagePerfApproach, kL1, u"QNH", nullptr, -1, -1, 0, &D::enterApproachQnh},
    {kPagePerfApproach, kL2, u"TEMP", u"[    ]\u00B0", -1, -1, 0, &D::enterApproachTemperature},
    {kPagePerfApproach, kL3, u"MAG WIND", u"[    ]\u00B0/[    ]", -1, -1, 0, &D::enterApproachWind},
    {kPagePerfApproach, kL4, u"TRANS ALT", nullptr, -1, -1, 0, &D::enterTransitionAltitude},
    {kPagePerfApproach, kL5, u"VAPP", nullptr, -1, -1, 0, &D::enterApproachSpeed},
    {kPagePerfApproach, kL6, u"PREV", u"< PHASE", -1, -1, 0, &D::previousPerfPhasePage},
    {kPagePerfApproach, kR1, u"FINAL", nullptr, -1, -1, 0, nullptr},
    {kPagePerfApproach, kR2, u"MDA", nullptr, -1, -1, 0, &D::enterMda},
    {kPagePerfApproach, kR3, u"DH", nullptr, -1, -1, 0, &D::enterDh},
    {kPagePerfApproach, kR4, u"LDG CONF", u"CONF 3*", -1, -1, kSmall, &D::selectLandingConf3},
    {kPagePerfApproach, kR5, nullptr, u"FULL", -1, -1, 0, &D::selectLandingFull},
    {kPagePerfApproach, kR6, u"NEXT", u"PHASE >", -1, -1, 0, &D::nextPerfPhasePage},
    // DES FORECAST
    {kPageDescentForecast, kL1, u"WIND/ALT", nullptr, -1, -1, 0, &D::enterDescentWind},
    {kPageDescentForecast, kL2, nullptr, nullptr, -1, -1, 0, &D::enterDescentWind},
    {kPageDescentForecast, kL3, nullptr, nullptr, -1, -1, 0, &D::enterDescentWind},
    {kPageDescentForecast, kL4, nullptr, nullptr, -1, -1, 0, &D::enterDescentWind},
    {kPageDescentForecast, kL6, nullptr, u"< RETURN", -1, -1, 0, &D::returnToCallingPage},
    {kPageDescentForecast, kR1, nullptr, u"CAB RATE", kMcduSmallFontColour, -1, kSmall, nullptr},
    {kPageDescentForecast, kR2, u"[FT/MN]", nullptr, -1, -1, 0, &D::enterCabinRate},
    // PERF GO AROUND
    {kPagePerfGoAround, kL5, u"THR RED/ACC", nullptr, -1, -1, 0, &D::enterThrustReductionAcceleration},
    {kPagePerfGoAround, kR5, u"ENG OUT ACC", nullptr, -1, -1, 0, &D::enterEngineOutAcceleration},
    // LAT REV, VERT REV, DEPARTURE, ARRIVAL
    {kPageLateralRevision, kL6, nullptr, u"< RETURN", -1, -1, 0, &D::showFlightPlan},
    {kPageVerticalRevision, kL1, u"EFOB=-.--", nullptr, -1, -1, 0, nullptr},
    {kPageVerticalRevision, kL5, u"WIND", nullptr, -1, -1, 0, nullptr},
    {kPageVerticalRevision, kR1, u"EXTRA=-.--", nullptr, -1, -1, 0, nullptr},
    {kPageVerticalRevision, kL6, nullptr, u"< RETURN", -1, -1, 0, &D::returnToCallingPage},
    {kPageDeparture, kL6, nullptr, u"< RETURN", -1, -1, 0, &D::showLateralRevision},
    {kPageArrival, kL6, nullptr, u"< RETURN", -1, -1, 0, &D::showLateralRevision},
    // DATA INDEX
    {kPageDataIndex, kL1, nullptr, u"< WAYPOINTS", -1, -1, 0, &D::selectDataPage},
    {kPageDataIndex, kL2, nullptr, u"< NAVAIDS", -1, -1, 0, &D::selectDataPage},
    {kPageDataIndex, kL3, nullptr, u"< RUNWAYS", -1, -1, 0, &D::selectDataPage},
    {kPageDataIndex, kL4, nullptr, u"< ROUTES", -1, -1, 0, &D::showRoutePage},
    {kPageDataIndex, kL5, nullptr, u"< A/C STATUS", -1, -1, 0, &D::showAircraftStatus},
    {kPageDataIndex, kL6, u"SAVE", u"< FMGC", kMcduGrey, kMcduGrey, 0, &D::saveFmgc},
    {kPageDataIndex, kR1, u"STORED", u"WAYPOINTS >", -1, -1, 0, nullptr},
    {kPageDataIndex, kR2, u"STORED", u"NAVAIDS >", -1, -1, 0, nullptr},
    {kPageDataIndex, kR3, u"STORED", u"RUNWAYS >", -1, -1, 0, nullptr},
    {kPageDataIndex, kR4, u"STORED", u"ROUTES >", -1, -1, 0, &D::showStoredRoutePage},
    {kPageDataIndex, kR5, u"EXPORT TO", u"FS FPLN >", kMcduGrey, kMcduGrey, 0, &D::exportFlightPlanFile},
    {kPageDataIndex, kR6, u"IMPORT", u"FS FPLN >", kMcduGrey, kMcduGrey, 0, &D::loadSimFlightPlan},
    // PROG
    {kPageProgress, kL1, u"CRZ", nullptr, -1, -1, 0, &D::enterProgressCruiseLevel},
    {kPageProgress, kL2, nullptr, u"* SEND POS", -1, -1, 0, nullptr},
    {kPageProgress, kL3, u"UPDATE AT", u"*[    ]", -1, -1, 0, nullptr},
    {kPageProgress, kL4, u"BRG/DIST", u"---\u00B0/----", -1, -1, 0, nullptr},
    {kPageProgress, kL6, u"REQUIRED", u"2.07NM", -1, -1, 0, nullptr},
    {kPageProgress, kR1, u"REC MAX", nullptr, kMcduMagenta, -1, 0, nullptr},
    {kPageProgress, kR4, nullptr, u"TO [     ]", -1, -1, 0, &D::enterProgressReference},
    {kPageProgress, kR6, u"ESTIMATED", u"0.40NM", kMcduGreen, -1, 0, nullptr},
    // DIR TO
    {kPageDirectTo, kL1, u"DIR TO", u"*[        ]", -1, -1, 0, &D::directToPlanWaypoint},
    // FUEL PRED
    {kPageFuelPrediction, kL1, u"AT", nullptr, -1, -1, 0, nullptr},
    {kPageFuelPrediction, kL2, nullptr, u"- - - -", -1, -1, 0, nullptr},
    {kPageFuelPrediction, kL3, u"GW / CG", nullptr, -1, -1, 0, &D::enterGrossWeightCg},
    {kPageFuelPrediction, kL4, u"RTE RSV / %", nullptr, -1, -1, 0, &D::enterRouteReserve},
    {kPageFuelPrediction, kL5, u"FINAL/TIME", u" - - . - / - - - - ", -1, -1, 0, &D::enterFinalReserve},
    {kPageFuelPrediction, kL6, u"EXTRA/TIME", u" - - . - / - - - - ", kMcduGreen, -1, kSmall, &D::refuseEntry},
    {kPageFuelPrediction, kR1, u"EFOB", nullptr, -1, -1, 0, nullptr},
    {kPageFuelPrediction, kR2, nullptr, u"--.-", -1, -1, 0, nullptr},
    {kPageFuelPrediction, kR3, u"FOB", nullptr, -1, -1, 0, &D::enterFuelOnBoard},
    {kPageFuelPrediction, kR4, u"CRZ TEMP/TROPO", nullptr, -1, -1, 0, nullptr},
    // HOLD
    {kPageHold, kL1, u"INB CRS", nullptr, -1, -1, 0, &D::enterHoldInboundCourse},
    {kPageHold, kL2, u"TURN", nullptr, -1, -1, 0, &D::enterHoldTurnDirection},
    {kPageHold, kL3, u"TIME/DIST", nullptr, -1, -1, 0, &D::enterHoldTimeDistance},
};

// The pointer is looked up on every call instead of being kept, and it can be null, so each helper
// below tests it before use.
Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }
// Without an Fmgc the phase reads as 0. That still passes the "<= 2" tests, so the INIT key opens
// INIT A, but it matches no case in pressPerfKey, which then leaves the page as it is.
int fmsPhase() {
    const Fmgc* f = fmgc();
    return f ? f->getFmsFlightPhase() : 0;
}
// Phase 8 (done) starts the next flight's preflight.
void leaveDonePhase() {
    // Has to run before the phase is read for choosing a page. With phase 8 still set,
    // pressInitKey would fail its "<= 2" test and pressPerfKey would find no case; after the
    // change to 1 they open INIT A and PERF TAKE OFF.
    Fmgc* f = fmgc();
    if (f && f->getFmsFlightPhase() == 8) f->setFmsFlightPhase(1);
}
// Zero when there is no Fmgc, which makes the DIR and F-PLN keys do nothing.
int activeLegCount() {
    const Fmgc* f = fmgc();
    return f ? f->getActivePlanLegCount() : 0;
}
// With no warnings object the engines count as stopped, so INIT B stays reachable from INIT A.
bool allEnginesStopped() {
    const EcamWarnings* w = sharedData().getPointer<EcamWarnings>(kSlotAircraftSystems);
    return !w || w->areAllEnginesStopped();
}

// Legs the F-PLN list does not show.
bool hiddenFromList(const FlightPlanLeg& leg) {
    // One match is enough, and the tests look at three different members: a leg of an ordinary
    // type is still hidden when its usage is a hold or its category is one of the two pseudo
    // points. scrollFlightPlanList steps over these legs so that the list never comes to rest on
    // one between its two ends.
    return leg.Type == kLegVirtual || leg.Type == kLegArc || leg.Type == kLegJoin || leg.Usage == kUsageHold ||
           leg.Category == kPseudoEndOfClimb || leg.Category == kPseudoEndOfDescent;
}

}  // namespace

// Brings the display's page state back to its starting point and can be called repeatedly, as both
// reset methods below do. The records are emptied first, then the groups of page state are reset,
// and the static content is written last. Clearing after any of those steps would wipe what they
// put into the records. procedures_ must already be set, since it is used without a check.
void McduDisplay::initMcduPages() {
    // Starting from an empty leg drops whatever an earlier call left in members that are not set
    // below. Each call also takes a new Uid from nextLegSequence, so the Uid must not be
    // remembered across a reset.
    discontinuity_ = FlightPlanLeg{};
    discontinuity_.Uid = nextLegSequence();
    discontinuity_.ID = kNoDatabaseId;
    copyWideField(discontinuity_.Name, u"F-PLN DISCONTINUITY");
    discontinuity_.Type = kLegDiscontinuity;
    discontinuity_.HoldTime = -1.0f;
    discontinuity_.HoldDistance = -1.0f;

    // The title, scratchpad and row bases are all in place before recomputeRowPositions runs; keep
    // that order when adding another base position.
    titleY_ = -10.0f;
    scratchpadY_ = 1000.0f;
    for (int k = 0; k < kMcduRowCount; ++k) rowBase_[k] = kRowBases[k];
    recomputeRowPositions();

    // Covers all 33 records, including the unused ones, so a page missing from both tables is
    // blank rather than undefined. Titles and centred labels are not touched in this loop; they
    // are written from kPages and kFields.
    for (int id = 0; id < kMcduPageCount; ++id) {
        McduPage& p = pages_[id];
        for (int i = 0; i < kMcduFieldCount; ++i) {
            // A terminator in the first position makes the text empty; the characters behind it
            // stay but are no longer part of the string.
            p.data[i][0] = 0;
            p.labels[i][0] = 0;
            // A null handler is an empty slot, so a field keeps no operation from before the reset
            // unless kFields or a later step installs one.
            p.handlers[i] = nullptr;
            p.dataColour[i] = -1;
            p.labelColour[i] = -1;
            p.entered[i] = 0;
            p.mandatory[i] = 0;
            p.labelArrows[i] = 0;
            p.bracket[i] = 0;
            p.small[i] = 0;
            p.composite[i] = 0;
        }
        p.subPageIndex = 0;
        // One sub-page is the neutral value: the next-page key then wraps from 0 straight back to
        // 0.
        p.subPageCount = 1;
        p.pageMessage[0] = 0;
        p.scrollFlags = 0;
        p.scrollOffset = 0;
    }

    // Zero means there is no page to go back to, and returnToCallingPage then does nothing.
    returnPage_ = 0;
    clrShown_ = 0;
    // With this at zero, revisedPlan hands out the active plan, so scrolling and the airport key
    // work on that one.
    temporaryPlan_ = 0;
    for (std::int32_t& w : windEntered_) w = 0;
    windsEntered_ = 0;
    routeReserveFuelEntered_ = 1;
    routeReservePercentEntered_ = 1;
    // The commas keep all three assignments inside the loop body. Turning one into a semicolon
    // would end the loop there and leave the rest without an i.
    for (int i = 0; i < kStationCount; ++i) identAuto_[i] = frequencyAuto_[i] = 1, tunedByRmp_[i] = 0;
    resetRadioNavState();
    firstAutotune_ = 1;
    resetInitPageState();       // INIT A, INIT B, WIND
    resetPerfPhaseState();      // PERF CLB, CRZ, DES, FUEL PRED, DES FORECAST
    procedures_->clearChoices();   // DEPARTURE and ARRIVAL
    resetDataPageState();          // data pages and company routes
    // Comes last so that, for the fields listed in kFields, the colours, flags and handlers of the
    // table are the ones that stand.
    fillStaticContent();
}

// Expects records already emptied by initMcduPages. Null labels, texts and messages are skipped
// and leave what is there, whereas colours, flags and handlers are overwritten for every listed
// field, even with -1, 0 or null. Calling it alone would therefore not remove old text.
void McduDisplay::fillStaticContent() {
    for (const PageSpec& s : kPages) {
        McduPage& p = pages_[s.page];
        copyWideField(p.title, s.title);
        p.subPageCount = s.subPages;
        if (s.message) copyWideField(p.pageMessage, s.message);
    }
    for (const FieldSpec& f : kFields) {
        McduPage& p = pages_[f.page];
        if (f.label) copyWideField(p.labels[f.field], f.label);
        if (f.text) copyWideField(p.data[f.field], f.text);
        p.dataColour[f.field] = f.colour;
        p.labelColour[f.field] = f.labelColour;
        // The comparison turns a bit into 0 or 1. For ZFWCG/ZFW the flags are kSmall | kMandatory
        // = 3, so mandatory and small become 1 and bracket, 3 & 4, becomes 0. Without it a bracket
        // field would store 4.
        p.mandatory[f.field] = (f.flags & kMandatory) != 0;
        p.small[f.field] = (f.flags & kSmall) != 0;
        p.bracket[f.field] = (f.flags & kBracket) != 0;
        p.entered[f.field] = (f.flags & kEntered) != 0;
        p.labelCentred[f.field] = (f.flags & kLabelCentred) != 0;
        // Written even when null, so a listed field without an operation ends up as an empty slot.
        p.handlers[f.field] = f.handler;
    }
    // Sixteen characters are enough for a 32-bit int, which needs at most eleven with its sign,
    // plus the terminator.
    char version[16];
    std::snprintf(version, sizeof version, "%d", static_cast<int>(kVersionNumber));
    // Each char is widened to one char16_t by the iterator constructor. That is correct here
    // because "%d" yields only ASCII digits and perhaps a minus sign; it would not convert UTF-8
    // text. The table row for this field has a null text, so nothing competes with the number.
    copyWideField(pages_[kPageAircraftStatus].data[kL4], std::u16string(version, version + std::char_traits<char>::length(version)));
}

// Resets the display only; the Fmgc keeps its flight data, in contrast to resetPagesForNewFlight.
void McduDisplay::resetPagesToStatus() {
    initMcduPages();
    currentPage_ = kPageAircraftStatus;
}

// Resets the display and then the flight data held by the Fmgc. Without an Fmgc only the display
// part happens, and the menu page is still shown.
void McduDisplay::resetPagesForNewFlight() {
    initMcduPages();
    if (Fmgc* f = fmgc()) f->resetFlightData(0);
    currentPage_ = kPageMcduMenu;
}

// Enter and draw operations, one row per page that has them; any other page
// shows the content of its record.
namespace {

// Either operation may be null, meaning the page has nothing to do at that moment; enterPage and
// runPageDraw test for it.
struct PageOperations {
    int page;
    void (McduDisplay::*enter)();
    void (McduDisplay::*draw)();
};

// Pages without a row, such as MCDU MENU and DATA INDEX, live on their static content alone.
// WAYPOINT, NAVAID and RUNWAY share one draw operation, which is given no page number. A new page
// with changing content needs a row here besides its entries in the content tables.
constexpr PageOperations kPageOperations[] = {
    // F-PLN and its revisions
    {kPageDuplicateNames, nullptr, &D::drawDuplicateNamesPage},
    {kPageFlightPlan, &D::enterFlightPlanPage, &D::drawFlightPlanPage},
    {kPageLateralRevision, &D::enterLateralRevisionPage, &D::drawLateralRevisionPage},
    {kPageVerticalRevision, &D::enterVerticalRevisionPage, &D::drawVerticalRevisionPage},
    {kPageDirectTo, nullptr, &D::drawDirToPage},
    {kPageHold, &D::enterHoldPage, &D::drawHoldPage},
    // INIT A, INIT B, WIND, A/C STATUS
    {kPageInitA, nullptr, &D::drawInitAPage},
    {kPageInitB, nullptr, &D::drawInitFuelPage},
    {kPageWind, nullptr, &D::drawHistoryWindPage},
    {kPageAircraftStatus, nullptr, &D::drawAircraftStatusPage},
    // DEPARTURE and ARRIVAL
    {kPageDeparture, &D::enterDeparturePage, &D::drawDeparturePage},
    {kPageArrival, &D::enterArrivalPage, &D::drawArrivalPage},
    // PERF
    {kPagePerfTakeOff, nullptr, &D::drawPerfTakeoffPage},
    {kPagePerfApproach, nullptr, &D::drawPerfApproachPage},
    {kPagePerfGoAround, nullptr, &D::drawPerfGoAroundPage},
    {kPagePerfClimb, nullptr, &D::drawPerfClimbPage},
    {kPagePerfCruise, nullptr, &D::drawPerfCruisePage},
    {kPagePerfDescent, nullptr, &D::drawPerfDescentPage},
    // FUEL PRED and DES FORECAST
    {kPageFuelPrediction, nullptr, &D::drawFuelPredictionPage},
    {kPageDescentForecast, nullptr, &D::drawDescentForecastPage},
    // RADIO NAV
    {kPageRadioNav, nullptr, &D::drawRadioNavPage},
    // WAYPOINT, NAVAID, RUNWAY, ROUTE, ROUTE SELECTION
    {kPageWaypoint, nullptr, &D::drawDataIdentPage},
    {kPageNavaid, nullptr, &D::drawDataIdentPage},
    {kPageRunway, nullptr, &D::drawDataIdentPage},
    {kPageRoute, &D::enterRoutePage, &D::drawRoutePage},
    {kPageRouteSelection, &D::scanCompanyRoutes, &D::drawRouteSelectionPage},
    // PROG
    {kPageProgress, nullptr, &D::drawProgressPage},
};

// Returns the first matching row, so a second row for the same page would never be reached. Null
// is a normal result and means the page has no operations. The pointer refers to the constant
// table and stays valid.
const PageOperations* pageOperations(int id) {
    for (const PageOperations& ops : kPageOperations) {
        if (ops.page == id) return &ops;
    }
    return nullptr;
}

}  // namespace

// Does not change currentPage_. The page keys in turn only set currentPage_ and do not call this,
// so whoever notices the page change has to run it for pages that prepare data on entry.
void McduDisplay::enterPage(int id) {
    const PageOperations* ops = pageOperations(id);
    if (ops && ops->enter) (this->*ops->enter)();
}

void McduDisplay::runPageDraw(int id) {
    // Repeated at every draw, so the return target is restored after returnToCallingPage has used
    // it up. Going from WIND to MCDU MENU and pressing RETURN leads to INIT A, not back to WIND.
    // It is done before the lookup and does not depend on the page having a draw operation.
    if (id == kPageInitA || id == kPageInitB || id == kPageWind) returnPage_ = kPageInitA;
    const PageOperations* ops = pageOperations(id);
    if (ops && ops->draw) (this->*ops->draw)();
}

// Page keys -----------------------------------------------------------------

void McduDisplay::pressInitKey() {
    // Moves a finished flight from phase 8 to 1 first, so that the test below lets it through. In
    // phases 3 to 7 the key leaves the current page unchanged.
    leaveDonePhase();
    if (fmsPhase() <= 2) currentPage_ = kPageInitA;
}

void McduDisplay::pressPerfKey() {
    leaveDonePhase();
    // One PERF page per flight phase, with phases 1 and 2 sharing PERF TAKE OFF. Phase 8 has
    // normally become 1 by now, and phase 0, reported when there is no Fmgc, falls to the default
    // and changes nothing.
    switch (fmsPhase()) {
    case 1:
    case 2: currentPage_ = kPagePerfTakeOff; break;
    case 3: currentPage_ = kPagePerfClimb; break;
    case 4: currentPage_ = kPagePerfCruise; break;
    case 5: currentPage_ = kPagePerfDescent; break;
    case 6: currentPage_ = kPagePerfApproach; break;
    case 7: currentPage_ = kPagePerfGoAround; break;
    default: break;
    }
}

void McduDisplay::pressDirKey() {
    // DIR TO needs the aircraft airborne and at least four legs in the active plan; with three the
    // key does nothing. The count is taken from the active plan even while a temporary one exists.
    if (!SimVars::isOnGround() && activeLegCount() > 3) currentPage_ = kPageDirectTo;
}

void McduDisplay::pressFlightPlanKey() {
    if (activeLegCount() >= 1) currentPage_ = kPageFlightPlan;
}

void McduDisplay::showProgress() { currentPage_ = kPageProgress; }
void McduDisplay::showDataIndex() { currentPage_ = kPageDataIndex; }
void McduDisplay::showRadioNav() { currentPage_ = kPageRadioNav; }
void McduDisplay::showFuelPrediction() { currentPage_ = kPageFuelPrediction; }
void McduDisplay::showMcduMenu() { currentPage_ = kPageMcduMenu; }

// The plan that list positions refer to: the temporary one while temporaryPlan_ is set, otherwise
// the active one. Callers must handle null, which is returned at least when there is no Fmgc.
FlightPlan* McduDisplay::revisedPlan() {
    Fmgc* f = fmgc();
    if (!f) return nullptr;
    return temporaryPlan_ ? f->getTemporaryFlightPlan() : f->getActiveFlightPlan();
}

// Successive presses alternate between the destination and the departure end of the list. With no
// plan or an empty one it returns before changing anything, so the alternation is not disturbed
// either.
void McduDisplay::pressAirportKey() {
    FlightPlan* plan = revisedPlan();
    if (!plan || plan->getLegCount() < 1) return;
    currentPage_ = kPageFlightPlan;
    const int departure = plan->getDepartureIndex();
    // Starts the list four legs ahead of the arrival index. With departure 0 and arrival 12 the
    // offset is 8; with arrival 3 it would be -1, so the comparison below falls back to the
    // departure index. The offset thus never lies before the departure.
    const int destination = plan->getArrivalIndex() - 4;
    pages_[kPageFlightPlan].scrollOffset =
        airportShowsDestination_ ? (destination > departure ? destination : departure) : departure;
    // Flips on every successful press, also when a short plan made the destination view fall back
    // to the departure.
    airportShowsDestination_ = !airportShowsDestination_;
    clearScreen_ = 1;
}

// Three pages treat this key in their own way; every other page cycles through its sub-pages.
void McduDisplay::pressNextPageKey() {
    McduPage& p = current();
    switch (currentPage_) {
    case kPageRouteSelection:
        showNextSelectedRoute();
        break;
    case kPageInitA:
        // INIT A leads to INIT B only while the engines are stopped, but the way back from INIT B
        // is open at any time, so nobody is held there after an engine start.
        if (allEnginesStopped()) currentPage_ = kPageInitB;
        break;
    case kPageInitB:
        currentPage_ = kPageInitA;
        break;
    default:
        // Wraps after the last sub-page: with a count of 3 the index runs 0, 1, 2, 0.
        p.subPageIndex = p.subPageIndex + 1 < p.subPageCount ? p.subPageIndex + 1 : 0;
        break;
    }
}

// Moves the top of the list by step and continues in the same direction until a leg the list shows
// is found. At offset 2, with leg 3 hidden and leg 4 shown, a step of +1 gives 4.
void McduDisplay::scrollFlightPlanList(int step) {
    McduPage& p = current();
    FlightPlan* plan = revisedPlan();
    // An absent or empty plan gives 0, so a forward step ends at offset 0 instead of -1.
    const int last = plan && plan->getLegCount() > 0 ? plan->getLegCount() - 1 : 0;
    // A leg that cannot be fetched counts as not hidden, which ends the search rather than reading
    // through a null pointer.
    auto hidden = [&](int i) {
        const FlightPlanLeg* leg = plan ? plan->getLeg(i) : nullptr;
        return leg && hiddenFromList(*leg);
    };
    int offset = p.scrollOffset + step;
    // Going forward, the search stops at the last leg even if that one is hidden, and the limit is
    // applied afterwards for a step that went past the end.
    if (step > 0) {
        while (offset < last && hidden(offset)) ++offset;
        if (offset > last) offset = last;
    } else {
        // Going back, the limit must come before the search, so that no negative index is used.
        // The search then stops at leg 0, hidden or not.
        if (offset < 0) offset = 0;
        while (offset > 0 && hidden(offset)) --offset;
    }
    p.scrollOffset = offset;
    clearScreen_ = 1;
}

// Raising moves the value away from zero and lowering moves it towards zero, whichever sign it
// has. Raising -10.0 by 0.001666 gives -10.001666, and lowering it by 0.00166666 gives
// -9.99833334.
void McduDisplay::slewInitPosition(double up, double down, bool raise) {
    McduPage& p = pages_[kPageInitA];
    // Set before the check for a selected coordinate, so an arrow key on INIT A has this effect
    // even when neither coordinate is being slewed.
    p.entered[kR3] = 1;   // ALIGN IRS is offered again
    // The arrow mark on the label doubles as the selection. The two select methods leave at most
    // one mark set; if both were set, latitude would win.
    double* value = p.labelArrows[kL4] ? &initialLatitude_ : p.labelArrows[kR4] ? &initialLongitude_ : nullptr;
    if (!value) return;
    // Zero counts as positive.
    const double s = *value >= 0.0 ? 1.0 : -1.0;
    *value = raise ? *value + s * up : *value - s * down;
}

// Up increases the offset, which moves towards later entries. There is no upper limit here for the
// route pages and the default case, so bit 0 of scrollFlags must be cleared once the end is
// reached. INIT A ignores the flags and uses the key to slew the position.
void McduDisplay::pressUpArrow() {
    McduPage& p = current();
    switch (currentPage_) {
    case kPageRoute:
    case kPageRouteSelection:
        if (p.scrollFlags & 1) {
            // The route pages move by two entries per press, in both directions.
            p.scrollOffset += 2;
            clearScreen_ = 1;
        }
        break;
    case kPageInitA:
        slewInitPosition(kSlewUp, kSlewDown, true);
        break;
    case kPageFlightPlan:
    case kPageDirectTo:
        // Uses the list scroller instead of a plain increment, because hidden legs have to be
        // skipped and the end of the plan respected.
        if (p.scrollFlags & 1) scrollFlightPlanList(+1);
        break;
    default:
        if (p.scrollFlags & 1) p.scrollOffset += 1;
        break;
    }
}

// Counterpart of pressUpArrow, governed by bit 1 of scrollFlags.
void McduDisplay::pressDownArrow() {
    McduPage& p = current();
    switch (currentPage_) {
    case kPageRoute:
    case kPageRouteSelection:
        if (p.scrollFlags & 2) {
            // No lower limit is tested, so bit 1 must only be set while at least two entries lie
            // before the offset.
            p.scrollOffset -= 2;
            clearScreen_ = 1;
        }
        break;
    case kPageInitA:
        slewInitPosition(kSlewUp, kSlewDown, false);
        break;
    case kPageFlightPlan:
    case kPageDirectTo:
        if (p.scrollFlags & 2) scrollFlightPlanList(-1);
        break;
    default:
        // Unlike the route pages, the default case also guards against going below zero, so a flag
        // left set does no harm at the top.
        if ((p.scrollFlags & 2) && p.scrollOffset > 0) p.scrollOffset -= 1;
        break;
    }
}

// The handler belongs to a key of MCDU MENU, so currentPage_ still being the menu means that no
// choice has been made yet. That makes the order of the tests a priority: INIT A up to phase 2,
// then F-PLN if the active plan has legs, then PROG. In phase 4, ten legs lead to F-PLN and an
// empty plan to PROG.
void McduDisplay::selectFmgc(int) {
    leaveDonePhase();
    if (fmsPhase() <= 2) currentPage_ = kPageInitA;
    if (currentPage_ == kPageMcduMenu && activeLegCount() > 0) currentPage_ = kPageFlightPlan;
    if (currentPage_ == kPageMcduMenu) currentPage_ = kPageProgress;
}

// The return target is good for one use: it is copied before it is cleared, and a second press
// does nothing until a page has set it again.
void McduDisplay::returnToCallingPage(int) {
    if (returnPage_ == 0) return;
    currentPage_ = returnPage_;
    returnPage_ = 0;
}

// These five only switch the page. The field index is unused but has to be in the signature, since
// a line-select slot accepts no other kind of member.
void McduDisplay::showAircraftStatus(int) { currentPage_ = kPageAircraftStatus; }
void McduDisplay::showWindPage(int) { currentPage_ = kPageWind; }
void McduDisplay::showLateralRevision(int) { currentPage_ = kPageLateralRevision; }
void McduDisplay::showDeparture(int) { currentPage_ = kPageDeparture; }
void McduDisplay::showArrival(int) { currentPage_ = kPageArrival; }

// Directs the arrow keys to the latitude. It takes effect only when both the latitude field and
// ALIGN IRS are marked as entered; otherwise the present selection stays.
void McduDisplay::selectLatitudeSlew(int) {
    McduPage& p = pages_[kPageInitA];
    if (!p.entered[kL4] || !p.entered[kR3]) return;
    // All marks are cleared before one is set, which keeps latitude and longitude mutually
    // exclusive for slewInitPosition.
    for (std::int32_t& a : p.labelArrows) a = 0;
    p.labelArrows[kL4] = 1;
}

// The same for the longitude. Clearing the latitude mark matters most here, because
// slewInitPosition looks at that one first and would otherwise go on changing the latitude.
void McduDisplay::selectLongitudeSlew(int) {
    McduPage& p = pages_[kPageInitA];
    if (!p.entered[kR4] || !p.entered[kR3]) return;
    for (std::int32_t& a : p.labelArrows) a = 0;
    p.labelArrows[kR4] = 1;
}
