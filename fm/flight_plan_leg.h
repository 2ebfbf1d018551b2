#pragma once
// One leg of a flight plan: the fix, its kind, constraints, predictions and
// hold and arc data. The same record carries company-route legs and the legs
// of the host GPS plan.

// The kind of a leg (its Type).
enum LegKind : int {
    kLegUnknown = 0,
    kLegVor = 1,
    kLegNdb = 2,
    kLegAirport = 3,
    kLegIntersection = 4,
    kLegVirtual = 5,          // intermediate point on a long leg
    kLegHoldExit = 6,
    kLegPseudo = 7,           // (T/C), (T/D), (LIM), (DECEL), (EOC), (EOD)
    kLegDiscontinuity = 8,
    kLegTurnPoint = 9,
    kLegArc = 10,
    kLegJoin = 11,
    kLegDepartureClimb = 12,
    kLegFinalApproach = 13,
    kLegEnd = 14,             // "END OF F-PLN", exactly one, last
};

enum AltitudeConstraintKind : int {
    kAltitudeConstraintNone = 0,
    kAltitudeConstraintMin = 1,   // at or above
    kAltitudeConstraintMax = 2,   // at or below
    kAltitudeConstraintBoth = 3,  // at
    kAltitudeConstraintSoft = 6,  // set by the predictions
};

// Pseudo-waypoint categories.
enum PseudoCategory : int {
    kPseudoSpeedLimit = 1,
    kPseudoDecel = 2,
    kPseudoTopOfClimb = 3,
    kPseudoTopOfDescent = 4,
    kPseudoEndOfClimb = 7,
    kPseudoEndOfDescent = 8,
};

enum LegUsage : int {
    kUsageEnRoute = 0,
    kUsageStar = 1,
    kUsageSid = 2,
    kUsageProcedureLoader = 4,
    kUsageHold = 8,
};

// Sentinels of the plan records.
inline constexpr int kNoConstraint = -99999;       // speed, constraint altitude, crossing altitude
inline constexpr int kNoDatabaseId = -1;           // database ID, runway, procedure
inline constexpr double kNotComputed = -1.0;       // profile values
inline constexpr int kPseudoNotPlaced = 9999;      // pseudo waypoint not placed

struct FlightPlanLeg {
    int Uid;
    int ID;
    double Lat;
    double Lon;
    double Alt;
    float ScreenPosition[2];
    char16_t Name[20];
    int Type;
    int Category;
    float DistanceToNext;
    float TrueBearingToNext;   // radians, counter-clockwise from true north
    double CourseToNext;       // magnetic, degrees 0..360
    char16_t Airway[20];
    int Eta;
    int SpeedConstraint;
    float PredictedMach;
    int AltitudeConstraintType;
    int AltitudeConstraint;
    int CrossingAltitude;
    int ConstraintMissedBy;
    int HasSpeedConstraint;
    int Phase;                 // 0 CLB, 1 CRZ, 2 DES
    float PredictedFuel;
    int PredictedTime;
    int WindDirection;
    int WindSpeed;
    int Usage;
    int Overfly;
    int TurnDirection;         // 0 none, 1 left, 2 right
    float DistanceFromOrigin;
    int HoldFix;
    int InboundCourse;
    float HoldTime;
    float HoldDistance;
    float Course;
    float TurnRadius;
    float StartAngle;
    float EndAngle;
};

// A fresh leg: a new identity from the leg sequence, no database ID, empty
// texts, everything else zero but the hold time and distance (-1.0).
void initFlightPlanLeg(FlightPlanLeg* leg);

// The module-wide leg sequence: reset to 1 when a new plan is created; each
// new leg takes the next number modulo 500.
void resetLegSequence();
int nextLegSequence();

// The plan dump's text of a leg kind ("UNKWN" for values out of the table).
const char* legKindText(int type);
