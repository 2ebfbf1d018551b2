/*
 * Keeps the entries and plans of a flight and starts the recalculation an entry calls for. Weights
 * and fuel are entered in the chosen unit and stored in kilograms, with unitFactor converting
 * between them. In many fields a negative value stands for not entered; at user experience 0 some
 * getters then answer with a simulator or default value. resetFlightData puts the entries back to
 * their starting values, while resetFlight restarts the flight on plan 0 and leaves them alone.
 */
#include "fm/fmgc.h"

#include <cstring>

#include "fm/fmgc_inputs.h"
#include "fm/wide_field.h"
#include "frame/base/message_window.h"
#include "frame/base/number_conversion.h"
#include "frame/base/sim_vars_getters.h"

namespace {

template <std::size_t N>
void copyBoundedText(char (&field)[N], std::string_view text) {
    std::size_t n = 0;
    // The bound keeps the last element for the terminator: a field of 4 takes 3 characters. A zero
    // character inside the text ends the copy early.
    for (; n + 1 < N && n < text.size() && text[n] != 0; ++n) field[n] = text[n];
    field[n] = 0;
}

}  // namespace

Fmgc::Fmgc() {
    resetFlightData(0);
    // The reset empties plan 0, so its first leg has to be set up afterwards.
    flightPlans[0].resetToFirstLeg();
    firstDrawnLeg = 0;
    fmgc_in::resetAlertCounters();
    fmgc_in::resetFuelUsed();
    creationTime = fmgc_in::simulationTime();
}

int Fmgc::isPositionValid() const { return fmgc_in::userExperience() == 0 ? 1 : positionValid; }

void Fmgc::setIrsSwitch(int i, int value) {
    if (i < 0 || i >= 3) return;
    irsModeSelectors[i] = value;
    // Switching to 0 loses the alignment; other values leave it as it is.
    if (value == 0) irsAligned[i] = 0;
}

int Fmgc::getFlexTemp() const {
    // At experience 0 the default replaces a missing entry, which is why hasFlexTemp answers 1
    // there. Otherwise the caller gets the raw entry, -1 after a reset.
    if (flexTemp > 0 || fmgc_in::userExperience() != 0) return flexTemp;
    return defaultFlexTemp;
}

int Fmgc::hasFlexTemp() const { return (flexTemp < 0 && fmgc_in::userExperience() != 0) ? 0 : 1; }

// Works on whichever pair of mode and econ flag the caller passes; mode 0 sets the flag. An
// unchanged mode returns before the predictions are run again.
void Fmgc::setSpeedMode(int& field, int& econFlag, int mode) {
    if (field == mode) return;
    field = mode;
    econFlag = mode == 0 ? 1 : 0;
    updatePredictions();
}

void Fmgc::setCostIndex(int value) {
    costIndex = value;
    updateEconSpeeds();
}

void Fmgc::setCruiseTemperature(int degrees) {
    cruiseTemperature = degrees;
    updateEconSpeeds();
}

double Fmgc::getZfw() const {
    // A missing weight is divided too, so in pounds the -1.0 comes back as another negative
    // number: test the sign, not the value.
    if (zfw > 0.0 || fmgc_in::userExperience() != 0) return zfw / unitFactor;
    return fmgc_in::simZeroFuelWeightKg() / unitFactor;
}

double Fmgc::getGrossWeight() const { return getGrossWeightKg() / unitFactor; }

double Fmgc::getGrossWeightKg() const {
    if (grossWeight > 0.0 || fmgc_in::userExperience() != 0) return grossWeight;
    return fmgc_in::simGrossWeightKg();
}

void Fmgc::setZfw(double value) {
    zfw = value * unitFactor;
    weightsChanged = 1;
    updateWeights();
}

void Fmgc::setBlockFuel(double value) {
    blockFuel = value * unitFactor;
    weightsChanged = 1;
    updateWeights();
}

void Fmgc::setTaxiFuel(double value) {
    taxiFuel = value * unitFactor;
    weightsChanged = 1;
    updateWeights();
}

void Fmgc::setGrossWeight(double value) {
    grossWeight = value * unitFactor;
    // The offset is how far the simulator's weight lies above the entry: 64000 against an entered
    // 63500 gives 500.
    grossWeightOffset = fmgc_in::simGrossWeightKg() - grossWeight;
}

// The entry shows at once; the frame step keeps it against the simulator's quantity.
void Fmgc::setFuelOnBoard(double value) {
    fuelOnBoard = value * unitFactor;
    fuelOffset = fmgc_in::simTotalFuelKg() - fuelOnBoard;
}

void Fmgc::setRouteReserveFuel(double value) {
    routeReserveFuel = value * unitFactor;
    // A reserve of 200 on a trip of 4000 is 5 percent. Without a trip fuel there is nothing to
    // divide by, so the percentage becomes -1.0 and only the fuel entry stands.
    if (tripFuel > 0.0) {
        routeReservePercent = routeReserveFuel / tripFuel * 100.0;
        updateWeights();
    } else {
        routeReservePercent = -1.0;
    }
}

void Fmgc::setRouteReservePercent(double percent) {
    routeReservePercent = percent;
    // The mirror of setRouteReserveFuel: without a trip fuel the percentage stands and the fuel
    // becomes -1.0.
    if (tripFuel > 0.0) {
        updateWeights();
    } else {
        routeReserveFuel = -1.0;
    }
}

// The time is cut to whole minutes: 1190 kg at 40 per minute is 29.75 and gives 29. The fuel keeps
// its entered value.
void Fmgc::setFinalFuel(double value) {
    finalReserveFuel = value * unitFactor;
    const double perMinute = fmgc_in::reserveFuelPerMinute(number_conversion::truncToInt(landingWeight));
    // Without a reserve rate there is no time to derive; never divide by it.
    finalReserveTime = perMinute > 0.0 ? number_conversion::truncToInt(finalReserveFuel / perMinute) : 0;
    updateExtraFuel();
}

void Fmgc::setFinalTime(int minutes) {
    finalReserveTime = minutes;
    const double perMinute = fmgc_in::reserveFuelPerMinute(number_conversion::truncToInt(landingWeight));
    // The table answers -1 for an unknown landing weight: no fuel is made up, never a negative one.
    finalReserveFuel = perMinute > 0.0 ? perMinute * minutes : 0.0;
    updateExtraFuel();
}

// While no FAC is engaged, -1.0 tells the caller that there is no speed, here and in the next two
// functions.
double Fmgc::facGreenDotSpeed(double weightKg) {
    if (!fmgc_in::isAnyFacEngaged()) return -1.0;
    return fmgc_in::greenDotSpeed(weightKg);
}

double Fmgc::facSlatRetractionSpeed(double weightKg) {
    if (!fmgc_in::isAnyFacEngaged()) return -1.0;
    return fmgc_in::slatRetractionSpeed(weightKg);
}

double Fmgc::facFlapRetractionSpeed(double weightKg) {
    if (!fmgc_in::isAnyFacEngaged()) return -1.0;
    return fmgc_in::flapRetractionSpeed(weightKg);
}

void Fmgc::setFmsFlightPhase(int phase) {
    fmsFlightPhase = phase;
    if (phase == 1) flightPhase = 0;
    if (phase == 5) speedLimitTarget = -1;
}

// Stored weights stay in kilograms, so a change of unit does not touch them.
void Fmgc::setUnit(int flag) {
    unit = flag;
    unitFactor = flag == 1 ? 1.0 : kPoundFactor;
}

void Fmgc::setAircraftTuning(int margin, std::string_view aircraftTypeText, std::string_view engineTypeText) {
    v2Margin = margin;
    copyBoundedText(aircraftType, aircraftTypeText);
    copyBoundedText(engineType, engineTypeText);
}

FlightPlan* Fmgc::getFlightPlan(int index) {
    if (index < 0 || index > 3) return nullptr;
    return &flightPlans[index];
}

void Fmgc::setCruiseAltitude(int feet) {
    FlightPlan& plan = flightPlans[0];
    // This has to read the old level before the next line replaces it. In phase 4 a change from
    // 35000 to 37000 keeps 35000 as the previous level; in other phases both become 37000.
    plan.setPreviousCruiseAltitude(fmsFlightPhase == 4 ? plan.getCruiseAltitude() : feet);
    plan.setCruiseAltitude(feet);
    updatePredictions();
}

int Fmgc::isIdentInFlightPlans(std::u16string_view ident, int n) const {
    auto search = [&](const FlightPlan& plan) {
        // The search starts one leg before the active one, so the leg just passed is still found
        // but earlier ones are not.
        int from = plan.getActiveLegIndex() - 1;
        if (from < 0) from = 0;
        for (int i = from; i < plan.LegCount; ++i) {
            if (wideFieldView(plan.Legs[i].Name) == ident) return true;
        }
        return false;
    };
    // A plan number confines the search to that plan, and one above 3 finds nothing. A negative
    // number searches plan 0 and then, while it is shown, the temporary plan 1.
    if (n >= 0) return n <= 3 && search(flightPlans[n]) ? 1 : 0;
    if (search(flightPlans[0])) return 1;
    if (temporaryPlanShown_ && temporaryPlanShown_() && search(flightPlans[1])) return 1;
    return 0;
}

void Fmgc::setDisplayFirstLegToLastPassed() {
    const FlightPlan& plan = flightPlans[0];
    int i = plan.getActiveLegIndex() - 1;
    if (i >= plan.LegCount) i = plan.LegCount - 1;
    // Steps back over these four kinds: with leg 6 active, 5 virtual, 4 pseudo and 3 a VOR,
    // drawing starts at 3. Leg 0 is taken whatever its kind, and an empty plan arrives here with
    // -1 and ends as 0.
    while (i > 0) {
        const int type = plan.Legs[i].Type;
        if (type != kLegVirtual && type != kLegArc && type != kLegJoin && type != kLegPseudo) break;
        --i;
    }
    firstDrawnLeg = i < 0 ? 0 : i;
}

double Fmgc::getDistanceToActiveLeg() const {
    if (!isPositionValid()) return -1.0;
    return flightPlans[0].getDistanceToActiveLeg(position);
}

void Fmgc::resetFlightData(int full) {
    for (int p = 0; p < 4; ++p) {
        // Plan 2 survives a partial reset, as do the weights and the alignment below.
        if (full || p != 2) flightPlans[p].clear();
    }
    if (full) {
        positionValid = 0;
        irsAlignment = 0;
        for (int& aligned : irsAligned) aligned = 0;
        zfwCg = 25.0;
        zfw = -1.0;
        blockFuel = -1.0;
        takeoffWeight = -1.0;
        grossWeight = -1.0;
        taxiFuel = 200.0;
        fuelOffset = 0.0;
    }
    landingWeight = -1.0;
    tripFuel = -1.0;
    routeReserveFuel = -1.0;
    extraFuel = -1.0;
    tripTime = -1;
    extraTime = -1;
    // After a reset the percentage is the half of the route reserve that stands; its fuel is open
    // until there is a trip fuel.
    routeReservePercent = 5.0;
    finalReserveFuel = 0.0;
    finalReserveTime = 0;
    climbEcon = cruiseEcon = descentEcon = 1;
    climbSpeedMode = cruiseSpeedMode = descentSpeedMode = 0;
    preselectedClimbSpeed = preselectedCruiseSpeed = preselectedDescentSpeed = -1;
    descentAutoSpeed = -1;
    v1 = vr = v2 = -1;
    approachSpeed = -1;
    dh = -1;
    mda = -1;
    flexTemp = -1;
    preselectedClimbMach = preselectedCruiseMach = preselectedDescentMach = -1.0;
    descentAutoMach = -1.0;
    flapConfig = 5;
    transitionAltitude = 18000;
    takeoffTime = -1;
    climbSpeedLimitAltitude = descentSpeedLimitAltitude = 10000;
    climbSpeedLimit = descentSpeedLimit = 250;
    speedLimitTarget = -1;
}

void Fmgc::resetFlight(int showMessage) {
    if (showMessage) showMessageWindow("The flight has just been reset correctly", "");
    // No entries are reset here, so speeds, weights and fuel stay as they were.
    flightPhase = 0;
    flightPlans[0].resetToFirstLeg();
    firstDrawnLeg = 0;
    fmgc_in::resetAlertCounters();
    fmgc_in::resetFuelUsed();
}
