/*
 * Moves the MCDU's entries between its field struct, the FMGC and a file of sections and keys. A
 * save takes the altitudes from the FMGC, the names and marks from the fields, and commits them in
 * one go. A restore first reads the file's keys, then derives the entered marks from what the FMGC
 * holds at that moment, so the FMGC's own values and flight plan have to be in place before it
 * runs. A single registered writer lets code that cannot see the MCDU's fields trigger a save.
 */
#include "fm/mcdu_state_file.h"

#include <cmath>

#include "fm/fmgc.h"
#include "fm/fmgc_entry_limits.h"
#include "fm/fmgc_state_file.h"
#include "fm/state_file.h"
#include "fm/wide_field.h"
#include "frame/base/display_text.h"

namespace {

constexpr int kDefaultTransitionAltitude = 18000;

// The writer lives inside the function, so it is constructed at first use and does not depend on
// the order in which static objects are initialised. The returned reference serves both setting
// and calling.
std::function<bool(const char*)>& mcduStateWriter() {
    static std::function<bool(const char*)> writer;
    return writer;
}

// A present, non-empty text becomes the field and marks it entered.
void restoreText(const StateFileReader& file, const char* key, std::u16string* field, bool* entered) {
    const std::string text = file.text(kMcduSection, key, "");
    // Nothing is reset on this path: the field and its mark keep what the caller passed in.
    if (text.empty()) return;
    *field = toWideDisplayText(text);
    *entered = true;
}

// Only a stored 0 means the altitude was not generated. A missing key falls back to 1 and a
// negative number also counts as generated: -1 gives true, 0 false, 1 true.
bool generatedMark(const StateFileReader& file, const char* key) {
    const int value = file.integer(kFmgcSection, key, 1);
    return value < 0 ? true : value != 0;
}

}  // namespace

bool saveMcduState(const char* path, const McduStateFields& fields, const Fmgc& fmgc) {
    StateFileWriter file(path);
    file.putInt(kFmgcSection, "ReductionAltitude", fmgc.getReductionAltitude());
    file.putInt(kFmgcSection, "ReductionAltitudeGenerated", fields.reductionAltitudeGenerated ? 1 : 0);
    file.putInt(kFmgcSection, "AccelerationAltitude", fmgc.getAccelerationAltitude());
    file.putInt(kFmgcSection, "AccelerationAltitudeGenerated", fields.accelerationAltitudeGenerated ? 1 : 0);
    file.putInt(kFmgcSection, "TransitionAltitude", fmgc.getTransitionAltitude());
    // Stored the other way round from the field: an entered altitude writes 0. A restore judges
    // the mark from the altitude itself.
    file.putInt(kFmgcSection, "TransitionAltitudeGenerated", fields.transitionAltitudeEntered ? 0 : 1);
    file.putText(kMcduSection, "CoRte", toNarrowDisplayText(fields.companyRoute));
    file.putText(kMcduSection, "FlightNumber", toNarrowDisplayText(fields.flightNumber));
    // The puts above report nothing here, so the commit alone decides the result.
    return file.commit();
}

// With null fields neither the file nor the FMGC is touched. A file that does not open is replaced
// by an empty reader, so the defaults below run through the same steps as stored values.
int restoreMcduState(const char* path, McduStateFields* fields, Fmgc& fmgc) {
    if (!fields) return fmgc.getIrsAlignmentState();
    const std::optional<StateFileReader> opened = StateFileReader::open(path);
    const StateFileReader empty = StateFileReader::empty();
    const StateFileReader& file = opened ? *opened : empty;

    restoreText(file, "CoRte", &fields->companyRoute, &fields->companyRouteEntered);
    restoreText(file, "FlightNumber", &fields->flightNumber, &fields->flightNumberEntered);

    // Without the key the FMGC is still set, to -99999; it does not keep its earlier altitude.
    fmgc.setReductionAltitude(file.integer(kFmgcSection, "ReductionAltitude", -99999));
    fields->reductionAltitudeGenerated = generatedMark(file, "ReductionAltitudeGenerated");
    fmgc.setAccelerationAltitude(file.integer(kFmgcSection, "AccelerationAltitude", -99999));
    fields->accelerationAltitudeGenerated = generatedMark(file, "AccelerationAltitudeGenerated");
    // A transition altitude the MCDU would refuse reads as the default.
    const int transition = file.integer(kFmgcSection, "TransitionAltitude", kDefaultTransitionAltitude);
    fmgc.setTransitionAltitude(fmgc_limits::isTransitionAltitude(transition) ? transition : kDefaultTransitionAltitude);

    // These marks are not stored in the file: a value above zero in the FMGC counts as entered.
    fields->v1Entered = fmgc.getV1() > 0;
    fields->vrEntered = fmgc.getVr() > 0;
    fields->v2Entered = fmgc.getV2() > 0;
    const int ta = fmgc.getTransitionAltitude();
    // An altitude equal to the default cannot be told from no entry: 5000 reads as entered, 18000
    // and 0 do not.
    fields->transitionAltitudeEntered = ta >= 1 && ta != kDefaultTransitionAltitude;
    fields->flexTempEntered = fmgc.getFlexTemp() > 0;
    fields->mdaEntered = fmgc.getMda() > 0;
    fields->dhEntered = fmgc.getDh() > 0;
    fields->blockFuelEntered = fmgc.getBlockFuel() > 0.0;
    fields->blockFuelLineShown = fields->blockFuelEntered;

    FlightPlan* plan = fmgc.getActiveFlightPlan();
    if (plan->getArrivalIndex() != 0) {
        const FlightPlanLeg* departure = plan->getDepartureLeg();
        const FlightPlanLeg* arrival = plan->getArrivalLeg();
        if (departure && arrival) {
            fields->fromTo = std::u16string(wideFieldView(departure->Name)) + u"/" +
                             std::u16string(wideFieldView(arrival->Name));
            fields->fromToEntered = true;
            fields->irsReferenceLatitude = departure->Lat;
            fields->irsReferenceLongitude = departure->Lon;
            // Like the other marks that are only raised here, this one is never cleared, so the
            // caller should pass freshly constructed fields.
            if (fmgc.getIrsAlignmentState() == 0) fields->alignIrsOffered = true;
            // The fraction is dropped before the 1500 ft are added: a departure at 392.7 gives
            // 1892.
            fmgc.setDefaultReductionAltitude(static_cast<int>(std::trunc(departure->Alt)) + 1500);
        }
    }
    if (fmgc.getIrsAlignmentState() == 2) fields->displayFullyOn = true;
    return fmgc.getIrsAlignmentState();
}

// An empty function removes the writer. That has to happen before anything the writer refers to is
// destroyed, or the next save would reach into it.
void setMcduStateWriter(std::function<bool(const char* path)> writer) { mcduStateWriter() = std::move(writer); }

bool writeMcduStateThroughMcdu(const char* path) {
    const std::function<bool(const char*)>& writer = mcduStateWriter();
    return writer ? writer(path) : true;
}
