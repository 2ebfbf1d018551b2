#pragma once
// The MCDU: one glass screen that holds every page as a record of texts and
// flags, the scratchpad and its message line, the CLR state and the page
// shown. Keys, page changes and entries all run on the host's panel thread.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/display_base.h"
#include "fm/company_route.h"
#include "fm/flight_plan_leg.h"
#include "fm/nav_item.h"
#include "fm/terminal_procedures.h"
#include "frame/base/pc_keyboard.h"
#include "mcdu/mcdu_page.h"
#include "mcdu/waypoint_candidate.h"
#include "mcdu/mcdu_screen_stream.h"

class Fmgc;
class FlightPlan;
struct McduStateFields;

// Colour slots of the "FMC" layout.
enum McduColour : int {
    kMcduForeground = 0,
    kMcduBackground = 1,
    kMcduMainFontColour = 2,
    kMcduSmallFontColour = 3,
    kMcduDataFontColour = 4,
    kMcduTitleFontColour = 5,
    kMcduScratchpadColour = 6,
    kMcduBoxColour = 7,
    kMcduGreen = 8,
    kMcduYellow = 9,
    kMcduGrey = 10,
    kMcduMagenta = 11,
    kMcduColourCount = 12,
};

enum McduFont : int {
    kMcduMainFont = 0,
    kMcduSmallFont = 1,
    kMcduDataFont = 2,
    kMcduTitleFont = 3,
    kMcduScratchpadFont = 4,
    kMcduBoxFont = 5,
    kMcduSymbolFont = 6,
    kMcduArrowFont = 7,
    kMcduFontCount = 8,
};

class McduDisplay : public DisplayBase, public McduKeyInput {
public:
    static constexpr std::size_t kScratchpadLimit = 199;   // characters the scratchpad holds
    static constexpr char16_t kOverflyMark = 916;          // the Greek capital delta
    static constexpr double kClrHoldSeconds = 1.0;

    McduDisplay();
    ~McduDisplay() override;

    // The display operations.
    void clearBackground() override;
    void update() override;
    void draw(bool clearFirst) override;
    void loadDisplayConfig(std::string_view profileText) override;
    void stepPowerFade() override;
    bool isPowered() override;
    void onResize() override;
    void applyBrightness() override;

    // Drawing of one page.
    void drawField(int field, float x, float y);
    void drawCompositeField(int field, bool rightAligned, std::u16string_view textA, bool smallA, bool boxA,
                            std::u16string_view textB, bool smallB, bool boxB);
    void drawPage();
    void drawScratchpadLine();

    // Page helpers.
    void clearPageFields(int rowCount);
    void showEraseInsertPrompts();
    int hasTemporaryPlan() const { return temporaryPlan_; }
    void setTemporaryPlan(int on) { temporaryPlan_ = on ? 1 : 0; }
    FlightPlanLeg takeDiscontinuityLeg();
    static int legKindOfNavItem(int kind);
    void saveFmgc(int field);
    // A DATA INDEX save that could not be written is tried again every
    // kFmgcSaveRetry of wall time (the simulator may be paused) until it lands.
    void retryFmgcSave();
    bool isFmgcSavePending() const { return fmgcSavePending_; }
    static constexpr std::chrono::milliseconds kFmgcSaveRetry{500};

    // The page table, page keys and page selectors.
    void initMcduPages();
    void resetPagesToStatus();
    // Also after the landing: every page record rebuilt, the flight data cleared.
    void resetPagesForNewFlight();
    void pressInitKey();
    void pressPerfKey();
    void pressDirKey();
    void pressFlightPlanKey();
    void showProgress();
    void showDataIndex();
    void showRadioNav();
    void showFuelPrediction();
    void showMcduMenu();
    void pressAirportKey();
    void pressNextPageKey();
    void pressUpArrow();
    void pressDownArrow();
    void selectFmgc(int field);
    void returnToCallingPage(int field);
    void showAircraftStatus(int field);
    void showWindPage(int field);
    void showLateralRevision(int field);
    void showDeparture(int field);
    void showArrival(int field);
    void showFlightPlan(int field) { (void)field, pressFlightPlanKey(); }
    void selectLatitudeSlew(int field);
    void selectLongitudeSlew(int field);

    // Keys and scratchpad entry.
    void handleMcduKey(int code);
    void dispatchLineSelectKey(int field) override;
    LineSelectHandler getLineSelectHandler(int field) const;
    void typeCharacter(char16_t ch) override;
    void typeSpecialKey(int cell);
    void pressClr(int stamp) override;
    void releaseClr() override { clrPressTime_ = 0.0; }
    void checkClrHold();
    void clearScratchpad();
    int hasScratchpadText() const { return scratchpad_[0] != 0; }
    int hasMessage() const { return message_[0] != 0; }
    int takeScratchpadIntoField(int field);
    void saveFieldText(int field);
    void restoreFieldText(int field);
    static int parseFlightLevel(std::u16string_view text);
    // A cruise level the aircraft can fly: 1 ft up to its maximum flight level.
    static bool isCruiseAltitudeInRange(const Fmgc& fmgc, int feet);
    // The cruise temperatures the CRZ TEMP field holds (three characters).
    static constexpr int kMinCruiseTemperature = -99, kMaxCruiseTemperature = 99;
    int enterFlightLevelField(int field);
    int parseScratchpadInteger(int field);
    // The same for a field with limits: a number outside them is refused with
    // "ENTRY OUT OF RANGE" (the scratchpad stays, the field is not entered);
    // none when nothing was taken.
    std::optional<int> takeIntegerWithin(int field, bool (*accepted)(int));
    struct SplitEntry {
        std::u16string_view first, second;   // empty views for absent parts
        bool hasFirst = false, hasSecond = false;
    };
    SplitEntry splitScratchpad(std::u16string_view delimiters);
    void refuseEntry(int field);
    void showMessage(std::u16string_view text);

    // The FMGC's first-frame and per-frame work with the MCDU.
    void restoreMcduState();
    bool saveMcduState(const char* path);
    void recordCruiseWind(int slot, int direction, int speed);
    void autotuneIls(std::u16string_view ident, const char* frequency, int course);

    // Radio tuning: how each station of the RADIO NAV page was tuned.
    enum Station : int { kVor1 = 0, kVor2 = 1, kIls = 2, kAdf1 = 3, kAdf2 = 4, kStationCount = 5 };
    void autotuneVor1(const NavItem& station, int course);
    void autotuneVor2(const NavItem& station, int course);
    void resumeVorAutotune();
    void setVor1TunedByRmp();
    void setVor2TunedByRmp();
    void setIlsTunedByRmp();
    void setAdfTunedByRmp();
    // 0 automatic, 1 manual, 2 from a radio management panel.
    int vor1TuningMode() const;
    int vor2TuningMode() const;
    bool isAutomatic(Station s) const { return identAuto_[s] && frequencyAuto_[s]; }
    void restoreCruiseLevel(int feet);

    // INIT A, INIT B, WIND and A/C STATUS: the entries and draws of the flight's set-up.
    void enterCompanyRoute(int field);
    void enterAlternateRoute(int field);
    void enterFlightNumber(int field);
    void enterCostIndex(int field);
    void enterCruiseLevel(int field);
    void enterTropopause(int field);
    void enterFromTo(int field);
    void enterAlternateAirport(int field);
    void alignIrs(int field);
    void drawInitAPage();
    void enterTaxiFuel(int field);
    void enterRouteReserve(int field);
    void enterFinalReserve(int field);
    void enterZfwCg(int field);
    void enterBlockFuel(int field);
    void drawInitFuelPage();
    void enterHistoryWind(int field);
    void insertWinds(int field);
    void drawHistoryWindPage();
    void drawAircraftStatusPage();
    // What ROUTE SELECTION shows of the FROM/TO entry that led there.
    std::u16string_view routeSelectionOrigin() const { return wideFieldView(routeSelectionOrigin_); }
    std::u16string_view routeSelectionDestination() const { return wideFieldView(routeSelectionDestination_); }
    int routeSelectionInsertShown() const { return routeSelectionInsert_; }

    // Readings.
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    int returnPage() const { return returnPage_; }
    McduPage& page(int id) { return pages_[validPage(id)]; }
    const McduPage& page(int id) const { return pages_[validPage(id)]; }
    McduPage& current() { return pages_[validPage(currentPage_)]; }
    std::u16string_view scratchpad() const { return wideFieldView(scratchpad_); }
    std::u16string_view message() const { return wideFieldView(message_); }
    void setScratchpad(std::u16string_view text) { copyWideField(scratchpad_, text.substr(0, kScratchpadLimit)); }
    bool clrShown() const { return clrShown_ != 0; }
    double clrPressTime() const { return clrPressTime_; }
    void setApproachConfirmation(int on) { approachConfirmation_ = on; }
    int approachConfirmation() const { return approachConfirmation_; }
    double initialLatitude() const { return initialLatitude_; }
    double initialLongitude() const { return initialLongitude_; }
    void setInitialPosition(double latitude, double longitude) {
        initialLatitude_ = latitude;
        initialLongitude_ = longitude;
    }
    int drawCount() const { return drawCount_; }
    char16_t mandatoryChar() const { return mandatoryChar_; }
    float dataLineY(int row) const { return dataY_[row < 0 || row >= kMcduRowCount ? 0 : row]; }
    float labelLineY(int row) const { return labelY_[row < 0 || row >= kMcduRowCount ? 0 : row]; }

    // The screen stream for outside MCDU hardware (while it is present).
    void sendMcduScreen();
    void streamField(int field);
    void streamCompositeField(int field, bool rightAligned, std::u16string_view textA, bool smallA, bool boxA,
                              std::u16string_view textB, bool smallB, bool boxB);
    void streamColour(int slot);
    // A page's own text at a column and row of the hardware's grid, large or
    // small, in a colour slot; the overfly mark goes as '@'. Nothing without the hardware.
    void streamText(int column, int row, std::u16string_view text, bool small, int colourSlot);
    // The same, ending at the grid's right edge or centred on a column.
    void streamTextRight(int row, std::u16string_view text, bool small, int colourSlot) {
        streamText(McduScreenStream::kColumns - static_cast<int>(text.size()), row, text, small, colourSlot);
    }
    void streamTextCentred(int centre, int row, std::u16string_view text, bool small, int colourSlot) {
        streamText(centre - static_cast<int>(text.size()) / 2, row, text, small, colourSlot);
    }
    McduScreenStream& screenStream() { return screenStream_; }
    // The hardware's screen and scratchpad cleared and its display power off.
    void sendScreenShutdown();

private:
    static int validPage(int id) { return id >= 0 && id < kMcduPageCount ? id : 0; }
    void refreshPhaseFlags();
    void enterPage(int id);
    void runPageDraw(int id);
    void recomputeRowPositions();
    void drawText(std::u16string_view text, int fontSlot, int colourSlot, float x, float y,
                  platform::gfx::StringAlignment alignment);
    float measureWidth(std::u16string_view text, int fontSlot);
    FlightPlan* revisedPlan();
    void scrollFlightPlanList(int step);
    void slewInitPosition(double up, double down, bool raise);
    void fillStaticContent();
    void stateFields(McduStateFields* fields) const;

    // The records are one block, made once; nothing is allocated while drawing.
    std::unique_ptr<McduPage[]> pages_ = std::make_unique<McduPage[]>(kMcduPageCount);
    int currentPage_ = kPageMcduMenu;
    int returnPage_ = 0;
    int lastDrawnPage_ = -1;
    double lastDrawTime_ = -1.0;
    McduText scratchpad_{};
    McduText message_{};
    McduText savedField_{};
    std::int32_t clrShown_ = 0;
    double clrPressTime_ = 0.0;
    bool fmgcSavePending_ = false;
    std::chrono::steady_clock::time_point fmgcSaveRetryAt_{};
    std::int32_t approachConfirmation_ = 0;
    std::int32_t phaseFlags_[5] = {};
    std::int32_t temporaryPlan_ = 0;
    // Set once the screen has had power since the module loaded: only a loss of
    // power wipes the FMGC's entries, not the frames an aircraft placed with its
    // generators running takes to bring them on line.
    bool hadPower_ = false;
    std::int32_t clearScreen_ = 0;
    std::int32_t airportShowsDestination_ = 0;
    bool sharedBrightnessSet_ = false;
    char16_t mandatoryChar_ = 9633;
    char16_t arrowLeftChar_ = 8592;
    char16_t arrowRightChar_ = 8594;
    char16_t arrowUpChar_ = 8593;
    char16_t arrowDownChar_ = 8595;
    FlightPlanLeg discontinuity_{};
    float titleY_ = -10.0f;
    float scratchpadY_ = 1000.0f;
    float rowBase_[kMcduRowCount] = {};
    float dataY_[kMcduRowCount] = {};
    float labelY_[kMcduRowCount] = {};
    double initialLatitude_ = 0.0, initialLongitude_ = 0.0;
    // Entered marks the INIT B, WIND and RADIO NAV pages keep beside their records.
    std::int32_t windEntered_[4] = {};
    std::int32_t windsEntered_ = 0;
    std::int32_t routeReserveFuelEntered_ = 1, routeReservePercentEntered_ = 1;
    // RADIO NAV tuning state, per station.
    std::int32_t identAuto_[kStationCount] = {1, 1, 1, 1, 1};
    std::int32_t frequencyAuto_[kStationCount] = {1, 1, 1, 1, 1};
    std::int32_t tunedByRmp_[kStationCount] = {};
    std::int32_t firstAutotune_ = 1;
    int drawCount_ = 0;
    // F-PLN, new waypoints and DUPLICATE NAMES, DIR TO, LAT REV, HOLD, VERT REV ---------
public:
    // What a new-waypoint entry hands on: a found or built point.
    using WaypointContinuation = void (McduDisplay::*)(const WaypointCandidate& candidate);
    static constexpr int kMaxCandidates = 20;

    // New waypoint entry (page_new_waypoint.cpp).
    void parseNewWaypointEntry(WaypointContinuation continuation);
    void lookupWaypointIdent(std::u16string_view ident, WaypointContinuation continuation);
    int makePlaceBearingDistanceWaypoint(std::u16string_view text, FlightPlanLeg* leg);
    int makeRadialIntersectionWaypoint(std::u16string_view text, FlightPlanLeg* leg);
    void selectDuplicateName(int field);
    void drawDuplicateNamesPage();
    int candidateCount() const { return candidateCount_; }
    const WaypointCandidate& candidate(int i) const { return candidates_[i < 0 || i >= kMaxCandidates ? 0 : i]; }

    // F-PLN (page_flight_plan.cpp).
    void enterFlightPlanPage();
    void drawFlightPlanPage();
    void drawFlightPlanLines(int firstLine, int fromFloor, LineSelectHandler left, LineSelectHandler right);
    void onFlightPlanLeftKey(int field);
    void onFlightPlanRightKey(int field);
    void setLegOverfly(int field);
    void insertEnteredWaypoint(const WaypointCandidate& candidate);
    void insertTemporaryPlan(int field);
    void eraseTemporaryPlan(int field);
    int revisionLegIndex() const { return revisionLeg_; }
    void setRevisionLegIndex(int i) { revisionLeg_ = i; }
    int isDirectToPlan() const { return directToFlag_; }
    int isImportedPlan() const { return importFlag_; }
    void setImportedPlan(int on) { importFlag_ = on ? 1 : 0; }

    // DIR TO (page_direct_to.cpp).
    void drawDirToPage();
    void directToPlanWaypoint(int field);
    void directToNewWaypoint(const WaypointCandidate& candidate);
    void buildTurnPointLeg();
    void insertDirectToTurn(FlightPlan* plan);
    void applyDirectTo();

    // LAT REV (page_lateral_revision.cpp).
    void enterLateralRevisionPage();
    void drawLateralRevisionPage();
    void showHoldPage(int field);
    void enterNextWaypoint(int field);
    void insertNextWaypoint(const WaypointCandidate& candidate);
    void enterAirway(int field);
    void setNewDestination(int field);
    static constexpr int kMaxAirwayPoints = 100;
    // The legs of an airway from one of its waypoints to a later one, or 0 legs
    // with the message shown; the legs stay valid until the next call.
    const FlightPlanLeg* expandAirway(std::u16string_view airway, std::u16string_view from, std::u16string_view to,
                                      int* count);

    // HOLD (page_hold.cpp).
    void enterHoldPage();
    void drawHoldPage();
    void makeComputedHold(int field);
    void enterHoldInboundCourse(int field);
    void enterHoldTurnDirection(int field);
    void enterHoldTimeDistance(int field);
    void pressHoldExit(int field);
    int isComputedHold() const { return computedHold_; }
    double holdSpeed(const FlightPlanLeg& fix) const;

    // VERT REV (page_vertical_revision.cpp) and the QNH of PERF APPR.
    void enterVerticalRevisionPage();
    void drawVerticalRevisionPage();
    void enterClimbSpeedLimit(int field);
    void enterDescentSpeedLimit(int field);
    void enterTakeoffTimeConstraint(int field);
    void enterSpeedConstraint(int field);
    void enterAltitudeConstraint(int field);
    void enterLegWind(int field);
    void enterApproachQnh(int field);
    float approachQnh() const { return approachQnh_; }

private:
    FlightPlanLeg* revisionLeg();
    // The leg drawn on the field's line (the destination line on its own row), or -1.
    int lineLegIndex(int field, bool destinationLine);
    // Opens the temporary plan from the active one unless it is open; null without an FMGC.
    FlightPlan* startTemporaryPlan();
    void measureTitle(std::u16string_view text);
    void drawSplitTitle(std::u16string_view words, std::u16string_view name);
    void rebuildHold();
    void enterSpeedLimit(bool climb);

    WaypointCandidate candidates_[kMaxCandidates] = {};
    int candidateCount_ = 0;
    WaypointContinuation duplicateContinuation_ = nullptr;
    McduText latLongText_{};
    McduText bearingDistanceText_{};
    McduText twoPlaceText_{};
    FlightPlanLeg placeSlots_[2] = {};
    int placeSlotsFilled_ = 0;
    int revisionLeg_ = 0;
    // The revised leg's identity, so that a revision page stays on its leg
    // while pseudo waypoints come and go or legs are sequenced before it.
    int revisionLegUid_ = -1;
    int revisionLegRemembered_ = -1;
    McduText revisionLegName_{};
    void rememberRevisionLeg();
    int importFlag_ = 0;
    int directToFlag_ = 0;
    FlightPlanLeg turnPoint_{};
    float titleRect_[4] = {};
    int computedHold_ = 0;
    int holdTimeEntered_ = 1;
    float approachQnh_ = -1.0f;
    struct AirwayPoint {
        int id;
        bool segmentStart;
    };
    AirwayPoint airwayPoints_[kMaxAirwayPoints] = {};
    FlightPlanLeg airwayLegs_[kMaxAirwayPoints] = {};
    // end of F-PLN and revisions -----------------------------------------------------------
    // INIT A, INIT B, WIND and A/C STATUS.
    void resetInitPageState();
    void refuseWith(std::u16string_view message, std::u16string_view typed);
    McduText routeSelectionOrigin_{};
    McduText routeSelectionDestination_{};
    std::int32_t routeSelectionInsert_ = 0;
    std::int32_t finalFuelSmall_ = 0, finalTimeSmall_ = 0;
    std::int32_t windDirection_[4] = {};
    std::int32_t windSpeed_[4] = {};
    // The history winds as the file held them when WIND came up, and the draw that last showed them.
    std::int32_t historyDirection_[4] = {}, historySpeed_[4] = {}, historyPresent_[4] = {};
    std::int32_t historyAltitude_ = 0;
    int historyDrawCount_ = -1;
    // The database's validity dates, read once it can be read.
    McduText cycleStartDate_{};
    McduText cycleEndDate_{};
    std::int32_t cycleDatesRead_ = 0;
    McduScreenStream screenStream_;

    // DEPARTURE and ARRIVAL pages: the runways and terminal procedures they
    // list, the pilot's choices and the procedure legs they put into the plan.
public:
    void enterDeparturePage();
    void drawDeparturePage();
    void selectDepartureRunway(int field);
    void selectDepartureProcedure(int field);
    void selectDepartureTransition(int field);
    void insertDeparturePlan(int field);
    void enterArrivalPage();
    void drawArrivalPage();
    void selectArrivalRunway(int field);
    void selectArrivalProcedure(int field);
    void selectArrivalTransition(int field);
    void insertArrivalPlan(int field);
    // Procedure index into the departure table (usage 2) or the arrival table;
    // the legs go into the temporary plan in front of the insertion index.
    void insertProcedureLegs(int procedure, int insertionIndex, int usage);
    TerminalProcedureTables& terminalProcedures() { return *procedures_; }

private:
    void enterProcedurePage(int usage);
    void drawProcedureHeaderText(std::u16string_view text, int row, bool label, float x,
                                 platform::gfx::StringAlignment alignment, int colour);
    void drawRunwayLines(int usage, int firstRow, int lines);
    void drawProcedureLines(int usage, int firstRow, int lines);
    void selectProcedureRunway(int usage, int runwayIndex);
    void selectProcedure(int usage, int procedure);
    void selectProcedureTransition(int usage, int transition);
    void insertProcedurePlan(int usage);
    // Empties the list lines of the DEPARTURE and ARRIVAL pages (both sides) and their scrolling.
    void clearListRows(int firstRow, int rows);
    std::unique_ptr<TerminalProcedureTables> procedures_ = std::make_unique<TerminalProcedureTables>();
    int departureFirstEntry_ = 1;
    int arrivalFirstEntry_ = 1;
    // PERF pages: the take-off, phase and approach data -------------------------------
public:
    void nextPerfPhasePage(int field);
    void previousPerfPhasePage(int field);
    void drawPerfSpeedColumn(int withVls);
    void drawPerfTakeoffPage();
    void enterV1(int field);
    void enterVr(int field);
    void enterV2(int field);
    void enterTransitionAltitude(int field);
    void enterThrustReductionAcceleration(int field);
    void enterTakeoffShift(int field);
    void enterFlapsThs(int field);
    void enterFlexTemperature(int field);
    void enterEngineOutAcceleration(int field);
    // 2, 3 or 4 for the FLAPS entry 1, 2 or 3; 0 until one is entered.
    int takeoffFlapConfiguration() const { return takeoffFlapConfiguration_; }
    int reductionGenerated() const { return reductionGenerated_; }
    int accelerationGenerated() const { return accelerationGenerated_; }
    void activateApproachPhase(int field);
    void drawPerfApproachPage();
    void drawPerfGoAroundPage();
    void enterApproachTemperature(int field);
    void enterApproachWind(int field);
    void enterApproachSpeed(int field);
    void enterMda(int field);
    void enterDh(int field);
    void selectLandingConf3(int field);
    void selectLandingFull(int field);
    int approachTemperature() const { return approachTemperature_; }
    int goAroundOffer() const { return goAroundOffer_; }

private:
    void enterTakeoffSpeed(int field);
    void drawPerfTitle(std::u16string_view title, bool active, int streamColumn);
    void streamTextAt(int column, int row, bool small, bool green, std::u16string_view text);
    std::int32_t reductionGenerated_ = 1;
    std::int32_t accelerationGenerated_ = 1;
    std::int32_t takeoffFlapConfiguration_ = 0;
    std::int32_t approachTemperature_ = 0;
    std::int32_t goAroundOffer_ = 0;
    // end of PERF pages ---------------------------------------------------------------
    // RADIO NAV (page_radio_nav.cpp) ----------------------------------------------------
public:
    void drawRadioNavPage();
    void enterVor1(int field);
    void enterVor2(int field);
    void enterIls(int field);
    void enterAdf1(int field);
    void enterAdf2(int field);
    void enterVorCourse1(int field);
    void enterVorCourse2(int field);
    void toggleAdfBfo(int field);
    void tuneVor1Station(const WaypointCandidate& candidate);
    void tuneVor2Station(const WaypointCandidate& candidate);
    void tuneIlsStation(const WaypointCandidate& candidate);
    void tuneAdf1Station(const WaypointCandidate& candidate);
    void tuneAdf2Station(const WaypointCandidate& candidate);
    // kind: kNavItemVor, kNavItemNdb or kNavItemIls.
    void lookupNavaidByIdent(std::u16string_view ident, WaypointContinuation continuation, int kind);
    std::u16string nearestVorIdent(std::u16string_view frequency);
    std::u16string nearestNdbIdent(std::u16string_view frequency);
    std::u16string nearestIlsIdent(std::u16string_view frequency);
    void lookupIlsCategory(std::u16string_view ident, std::u16string_view frequency);
    int ilsCategory() const { return ilsCategory_; }
    int adfBfo() const { return adfBfo_; }
    // The ident part of a station's line: "IDENT/" on the left side, "/IDENT" on the right.
    std::u16string_view stationText(Station s) const { return wideFieldView(stationTexts_[s]); }

private:
    void resetRadioNavState();
    bool refusedWhileRmpNavOn();
    bool readVhfEntry(double* mhz);
    void enterVorStation(int field, bool second);
    void enterAdfStation(int field, bool second);
    void enterVorCourse(int field, int receiver);
    char16_t stationTexts_[kStationCount][kMcduTextCapacity] = {};
    std::int32_t ilsCategory_ = 0;
    std::int32_t adfBfo_ = 1;
    std::int32_t rmpNavOn_ = 0;
    // end of RADIO NAV ----------------------------------------------------------------
    // PERF CLB, CRZ, DES, FUEL PRED and DES FORECAST (page_perf_phase.cpp,
    // page_fuel_prediction.cpp, page_descent_forecast.cpp) --------------------------------
public:
    void drawPerfPhasePage();
    void drawPerfClimbPage();
    void drawPerfCruisePage();
    void drawPerfDescentPage();
    void selectClimbEcon(int field);
    void enterClimbSpeedMach(int field);
    void enterClimbPredictionLevel(int field);
    void selectCruiseEcon(int field);
    void enterCruiseSpeedMach(int field);
    void showDescentForecast(int field);
    void enterDescentSpeed(int field);
    void resetDescentAutoSpeed(int field);
    void enterDescentPredictionLevel(int field);
    int descentAuto() const { return descentAuto_; }
    // The PRED TO level in feet (-1 none) and the predictions to it.
    int predictionLevel() const { return predictionLevel_; }
    int predictionSeconds() const { return predictionSeconds_; }
    int predictionDistance() const { return predictionDistance_; }

    void drawFuelPredictionPage();
    void enterGrossWeightCg(int field);
    void enterFuelOnBoard(int field);
    // 0 "FF+FQ", 1 "FF", 2 "FQ".
    int fuelQuantitySource() const { return fuelQuantitySource_; }

    struct DescentWind {
        int direction = -1, speed = -1, altitude = -1;   // degrees, knots, feet; -1 none
        int flightLevel = 0;                             // entered as a flight level
    };
    static constexpr int kDescentWindRows = 4;
    void drawDescentForecastPage();
    void enterDescentWind(int field);
    void enterCabinRate(int field);
    const DescentWind& descentWind(int row) const { return descentWinds_[row < 0 || row >= kDescentWindRows ? 0 : row]; }
    int cabinRate() const { return cabinRate_; }

private:
    void resetPerfPhaseState();
    void drawDestinationTime();
    void drawPredictionToLevel(int page, int speedMode);
    void enterPhaseSpeedMach(int page);
    // The RTE RSV and FINAL lines of INIT B and FUEL PRED, in thousands of the display unit.
    void drawReserveLines(int reserveField, int finalField);
    std::int32_t descentAuto_ = 0;
    std::int32_t predictionLevel_ = -1;
    std::int32_t predictionSeconds_ = 0;
    std::int32_t predictionDistance_ = 0;
    // Set once the FCU speed was selected in a climb; never reset.
    std::int32_t climbSpeedWasSelected_ = 0;
    std::int32_t fuelQuantitySource_ = 0;
    DescentWind descentWinds_[kDescentWindRows] = {};
    std::int32_t cabinRate_ = -350;
    // end of PERF CLB, CRZ, DES, FUEL PRED and DES FORECAST ---------------------------------
    // PROG (page_progress.cpp) ------------------------------------------------------------
public:
    // The two parts of PROG's title: the flight phase (with ECON when managed) and the flight number.
    std::u16string progressTitleText() const;
    std::u16string progressFlightNumberText() const;
    void drawProgressPage();
    void enterProgressCruiseLevel(int field);
    void enterProgressReference(int field);
    void setProgressReference(const WaypointCandidate& candidate);
    const FlightPlanLeg& progressReference() const { return progressReference_; }

private:
    // The point BRG/DIST is measured to; valid while R4 is entered.
    FlightPlanLeg progressReference_{};
    // end of PROG ---------------------------------------------------------------------
    // DATA INDEX, WAYPOINT/NAVAID/RUNWAY, company routes, host plan export and import ----------
public:
    static constexpr int kMaxRouteNames = 100;
    static constexpr std::size_t kMaxRouteFromToLength = 19;
    // DATA INDEX (page_data_index.cpp).
    void selectDataPage(int field);
    void showRoutePage(int field);
    void showStoredRoutePage(int field);
    // WAYPOINT, NAVAID, RUNWAY (page_data_ident.cpp).
    void drawDataIdentPage();
    void enterDataIdent(int field);
    void showSelectedDataItem(const WaypointCandidate& candidate);
    void showWaypointData(const WaypointCandidate& candidate);
    void showNavaidData(const WaypointCandidate& candidate);
    void showRunwayData(const WaypointCandidate& candidate);
    int isDataShown() const { return dataShown_; }
    // ROUTE (page_route.cpp) and the leg list it shares with ROUTE SELECTION.
    void enterRoutePage();
    void enterRouteName(int field);
    void enterRouteFromTo(int field);
    void drawRoutePage();
    void drawRouteLegs(const CompanyRoute& route, int rows);
    // ROUTE SELECTION (page_route_selection.cpp).
    void scanCompanyRoutes();
    void drawRouteSelectionPage();
    void showNextSelectedRoute();
    void insertSelectedRoute(int field);
    int routeNameCount() const { return static_cast<int>(routeNames_.size()); }
    int routeNameIndex() const { return routeNameIndex_; }
    std::u16string_view routeName() const { return wideFieldView(routeName_); }
    int isRouteLoaded() const { return routeLoaded_; }
    // STORED ROUTE and NEW ROUTE (page_new_route.cpp).
    void showNewRoutePage(int field);
    void nameNewRoute(int field);
    void storeActivePlanRoute(int field);
    void storeSecondaryPlanRoute(int field);
    // False when the plan has legs and no route of them could be stored (the
    // message line says why).
    bool storeCompanyRoute(const FlightPlan& plan);
    // The first free route name "<from><to><n>" with n from 1; empty when the
    // names up to 999 are all taken.
    static std::string makeCompanyRouteName(std::string_view from, std::string_view to);
    const std::string& newRouteName() const { return newRouteName_; }
    // Host flight-plan file and the host's loaded plan (flight_plan_export.cpp).
    void exportFlightPlanFile(int field);
    void loadSimFlightPlan(int field);

private:
    void resetDataPageState();
    // The candidate list of an ident's look-up by a mask of item kinds
    // (page_new_waypoint.cpp): the count, 0 with nothing found.
    int fillIdentCandidates(std::u16string_view ident, int mask);
    std::int32_t dataShown_ = 0;
    // The route shown, made when a route page first needs it (500 legs).
    CompanyRoute& routeBuffer();
    std::unique_ptr<CompanyRoute> routeBuffer_;
    McduText routeName_{};
    std::int32_t routeLoaded_ = 0;
    std::vector<std::string> routeNames_;
    int routeNameIndex_ = 0;
    std::string newRouteName_;
    // end of DATA INDEX and its pages ---------------------------------------------------
};
