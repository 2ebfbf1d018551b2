#pragma once
// A flight plan: up to 500 legs with the departure and arrival legs, their
// runways and terminal procedures, the cruising altitude, the totals of the
// last computation and the vertical profile of the last prediction.
#include <string_view>

#include "fm/flight_plan_leg.h"
#include "fm/procedure_record.h"
#include "fm/runway_record.h"

struct GeoPosition {
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
};

class FlightPlan {
public:
    static constexpr int kMaxLegs = 500;

    FlightPlan();

    // Empties the plan's header (counts, indices, runways, procedures, profile); legs keep their contents.
    void clear();

    // Overwrites slot i (count unchanged) with a fresh leg carrying these fields.
    void setLeg(int i, std::u16string_view name, int id, double lat, double lon, double alt, int type, int usage,
                std::u16string_view airway);
    FlightPlanLeg* getLeg(int i);
    const FlightPlanLeg* getLeg(int i) const;
    static void copyLeg(FlightPlanLeg* destination, const FlightPlanLeg* source);
    // Inserts a copy of the leg before leg i; 0 (plan unchanged) when i is not a leg or the plan is full.
    int insertLeg(int i, const FlightPlanLeg* leg);
    // Removes leg i; 0 (plan unchanged) when i is not a leg or is the end marker.
    int deleteLeg(int i);
    static void copyRunway(RunwayRecord* destination, const RunwayRecord* source);
    // The plan copy between the active and the temporary plan.
    void copyFrom(const FlightPlan& source);

    // origin, discontinuity, destination, end marker; then computed with the weight update.
    void createNew(std::u16string_view originName, int originId, const GeoPosition& origin,
                   std::u16string_view destinationName, int destinationId, const GeoPosition& destination);
    void resetToFirstLeg();
    void insertDepartureClimbLeg(const FlightPlanLeg* leg);
    void insertFinalApproachLeg(const FlightPlanLeg* leg);
    // Fills the record from the database; rows that are missing leave their fields as they were.
    static void loadRunwayRecord(int runwayId, RunwayRecord* record);

    // Courses, distances, intermediate points on long legs and the total distance.
    void computeFlightPlan(int updateWeights);

    int getLegCount() const { return LegCount; }
    int getArrivalIndex() const { return ArrivalIndex; }
    int getActiveLegIndex() const { return NextWaypoint < 1 ? 1 : NextWaypoint; }
    void setActiveLegIndex(int i) { NextWaypoint = i; }
    void advanceActiveLeg() { ++NextWaypoint; }
    void repeatHold() { NextWaypoint -= 6; }
    FlightPlanLeg* getActiveLeg() { return getLeg(getActiveLegIndex()); }
    int getDepartureIndex() const { return DepartureIndex; }
    FlightPlanLeg* getDepartureLeg() { return getLeg(DepartureIndex); }
    FlightPlanLeg* getArrivalLeg() { return getLeg(ArrivalIndex); }
    RunwayRecord* getDepartureRunway() { return &DepartureRunway; }
    RunwayRecord* getArrivalRunway() { return &ArrivalRunway; }
    ProcedureRecord* getSid() { return &SID; }
    ProcedureRecord* getStar() { return &STAR; }
    char16_t* getSidTransition() { return SIDTrans; }
    char16_t* getStarTransition() { return STARTrans; }
    char16_t* getAiracCycle() { return AiracCycle; }
    int getCruiseAltitude() const { return CruisingAltitude; }
    void setCruiseAltitude(int feet) {
        if (feet > 0) CruisingAltitude = feet;
    }
    int getPreviousCruiseAltitude() const { return PreviousCruiseAltitude; }
    void setPreviousCruiseAltitude(int feet) { PreviousCruiseAltitude = feet; }
    double getTotalDistance() const { return TotalDistance; }
    int getHoldSpeed() const { return HoldSpeed; }
    float getClimbDistance() const { return ClimbDistance; }
    float getDescentAngle() const { return DescentAngle; }
    float getBodCorrection() const { return BodCorrection; }
    void setClimbProfile(float time, float fuel, float distance, float angle);
    void setCruiseProfile(float time, float fuel, float distance);
    void setDescentProfile(float time, float fuel, float distance, float angle);

    // Shifts the predicted times from the active leg on so that it reads the
    // UTC time of day (seconds) less the take-off time.
    void rebaseLegTimes(int utcSecondsOfDay, int takeoffTime);
    // The hold fix of the hold leg i belongs to (walking back), or -1.
    int findHoldFix(int i) const;

    // Holds (hold_geometry.cpp): the six racetrack legs behind fix i; 0 when refused.
    int insertHold(int i);
    // Places the racetrack legs of the hold at fix h for a speed in knots; h 0:
    // the hold the active leg belongs to.
    void computeHoldGeometry(double speedKnots, int h);
    // A direct-to with intercept from the aircraft to the active leg (intercept_legs.cpp).
    int insertInterceptLegs(double radiusNm);

    // Vertical profile and waypoint predictions (waypoint_predictions.cpp); angles in radians.
    void assignLegPhases();
    void computeCruiseAltitude(float climbAngle, float descentAngle);
    void computeWaypointInfo(float climbAngle, float descentAngle);
    // The descent path's altitude at a distance to the destination: from the cruise level at
    // the beginning of descent, straight through the altitude each descent fix is predicted to
    // be crossed at, then down the descent table's path (at the top-of-descent weight) past the
    // last fix, or level where a constraint holds that fix above it; -1 while the predictions
    // have placed no descent fix.
    float getDescentPathAltitude(float toDestinationNm, int descentWeightKg) const;

    // The vertical profile's distances (hold_profile_distance.cpp), which leave out the laps of
    // a hold: the racetrack length from leg i on; the distance to the destination of leg i, and
    // of the aircraft (-1.0 when not available); the distance from the origin of a point at a
    // profile distance to the destination, and back.
    double getRacetrackDistanceAfter(int i) const;
    double getProfileDistanceToDestination(int i) const;
    double getProfileDistanceToDestination() const;
    // The profile distance to the destination of each of the `LegCount` legs (never more than
    // kMaxLegs), in one walk.
    void fillProfileDistancesToDestination(double* toDestination) const;
    double getOriginDistanceAtProfile(double toDestination) const;
    double getProfileDistanceAtOrigin(double fromOrigin) const;

    // Pseudo waypoints (pseudo_waypoints.cpp).
    void removePseudoLegs();
    // The index of the new leg, or kPseudoNotPlaced when the distance lies beyond the plan.
    int insertPseudoLegAtDistance(int altitude, double distanceFromOrigin, int category, std::u16string_view name);
    int storeNextWaypointUid();
    void restoreNextWaypoint(int uid);
    void createPseudoWaypoints();
    void createTargetAltitudeWaypoint(int climb, int descent, double distanceFromOrigin);

    // The destination leg: the leg before the end marker; null below 2 legs.
    FlightPlanLeg* getLastLeg();
    static int isComputedLeg(const FlightPlanLeg* leg);
    int getNextRealLegIndex(int i) const;
    int getGuidanceLegIndex() const;
    int getDisplayNextLegIndex() const;
    double getDistanceToActiveLeg(const GeoPosition& position) const;
    double getFlownDistance(const GeoPosition& aircraft) const;
    // Remaining distance along the plan; -1.0 when it is not available (no
    // valid FMGC position, or a discontinuity ahead).
    double getDistanceToDestination() const;
    double getDirectDistanceToArrival() const;

    int LegCount;
    int NextWaypoint;
    int Modified;
    int DepartureIndex;
    int ArrivalIndex;
    RunwayRecord DepartureRunway;
    RunwayRecord ArrivalRunway;
    ProcedureRecord SID;
    ProcedureRecord STAR;
    char16_t SIDTrans[20];
    char16_t STARTrans[20];
    FlightPlanLeg Legs[kMaxLegs];
    double TotalDistance;
    int CruisingAltitude;
    int ActualCruiseAltitude;
    int PreviousCruiseAltitude;
    float DistanceToToc;
    float DistanceToBod;
    int CruiseAltitudeNotReached;
    char16_t AiracCycle[50];
    int HoldSpeed;
    float ClimbTime, ClimbFuel, ClimbDistance, ClimbAngle;
    float CruiseDistance, CruiseTime, CruiseFuel;
    float DescentDistance, DescentTime, DescentFuel, DescentAngle;
    float ClimbLimitCorrection, DescentLimitCorrection;
    float BodCorrection;
    float StoredFlownDistance;

private:
    int skipForward(int i, bool pseudoAlso) const;
    int legIndexFromActive(bool forDisplay) const;
};

// Writes the plan to the debug trace when tracing is on.
void dumpFlightPlan(const FlightPlan& plan);
