// What the FMGC's frame step and the state files ask of the MCDU: the saved
// page state, the cruise-wind record and the restored cruise level.
#include "fm/cruise_wind_record.h"
#include "fm/fmgc.h"
#include "fm/mcdu_state_file.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"
#include "platform/crt/trace.h"

namespace {

// Field numbers run down the left line keys as 0 to 5 and down the right ones as 6 to 11, so R4 is
// 6 + 3 = 9. The data, entered and mandatory arrays of a page share this numbering.
constexpr int kL1 = 0, kL3 = 2, kL4 = 3, kL6 = 5, kR1 = 6, kR3 = 8, kR4 = 9;
Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// A value that is not entered leaves the field as it stands, so a restore can fill a field but not
// blank it.
void putEntered(McduPage& p, int field, std::u16string_view text, bool entered) {
    if (!entered) return;
    copyWideField(p.data[field], text);
    p.entered[field] = 1;
    p.mandatory[field] = 0;
}

}  // namespace

void McduDisplay::stateFields(McduStateFields* fields) const {
    const McduPage& initA = page(kPageInitA);
    fields->companyRoute = initA.entered[kL1] ? std::u16string(wideFieldView(initA.data[kL1])) : std::u16string();
    fields->companyRouteEntered = initA.entered[kL1] != 0;
    fields->flightNumber = initA.entered[kL3] ? std::u16string(wideFieldView(initA.data[kL3])) : std::u16string();
    fields->flightNumberEntered = initA.entered[kL3] != 0;
    // Unlike the route and the flight number, this text is copied even when it is not entered; the
    // flag set next tells the two cases apart.
    fields->fromTo = std::u16string(wideFieldView(initA.data[kR1]));
    fields->fromToEntered = initA.entered[kR1] != 0;
    fields->irsReferenceLatitude = initialLatitude_;
    fields->irsReferenceLongitude = initialLongitude_;
    fields->alignIrsOffered = initA.entered[kR3] != 0;
}

void McduDisplay::restoreMcduState() {
    Fmgc* f = fmgc();
    if (!f) return;
    McduStateFields fields;
    // The record starts from the current pages, so a field the restore leaves alone is written
    // back with the value it had.
    stateFields(&fields);
    ::restoreMcduState(SettingsStore::getFmgcConfigPath(), &fields, *f);

    McduPage& initA = pages_[kPageInitA];
    putEntered(initA, kL1, fields.companyRoute, fields.companyRouteEntered);
    putEntered(initA, kL3, fields.flightNumber, fields.flightNumberEntered);
    if (fields.fromToEntered) {
        putEntered(initA, kR1, fields.fromTo, true);
        initialLatitude_ = fields.irsReferenceLatitude;
        initialLongitude_ = fields.irsReferenceLongitude;
        initA.entered[kL4] = 1;
        initA.entered[kR4] = 1;
    }
    if (fields.alignIrsOffered) initA.entered[kR3] = 1;
    McduPage& takeOff = pages_[kPagePerfTakeOff];
    // These flags are assigned outright, so a false one clears the mark. stateFields does not fill
    // them, so they hold what the restore call or the record's own defaults gave.
    takeOff.entered[0] = fields.v1Entered;
    takeOff.entered[1] = fields.vrEntered;
    takeOff.entered[2] = fields.v2Entered;
    takeOff.entered[3] = fields.transitionAltitudeEntered;
    takeOff.entered[9] = fields.flexTempEntered;
    McduPage& approach = pages_[kPagePerfApproach];
    approach.entered[7] = fields.mdaEntered;
    approach.entered[8] = fields.dhEntered;
    // INIT B: a restored block fuel comes with its BLOCK line, as a ZFW entry would bring it.
    if (fields.blockFuelLineShown) {
        McduPage& initB = pages_[kPageInitB];
        constexpr int kR2 = 7;
        copyWideField(initB.labels[kR2], u"BLOCK");
        initB.handlers[kR2] = &McduDisplay::enterBlockFuel;
        initB.entered[kR2] = fields.blockFuelEntered;
        // The field counts as mandatory exactly while no block fuel is entered.
        initB.mandatory[kR2] = !fields.blockFuelEntered;
    }
    if (fields.displayFullyOn) switchFullyOn();
}

bool McduDisplay::saveMcduState(const char* path) {
    const Fmgc* f = fmgc();
    if (!path) return false;
    if (!f) return true;   // no FMGC, no MCDU state to keep
    McduStateFields fields;
    stateFields(&fields);
    // stateFields leaves this flag out, so the save adds it here.
    fields.transitionAltitudeEntered = page(kPagePerfTakeOff).entered[3] != 0;
    return ::saveMcduState(path, fields, *f);
}

void McduDisplay::recordCruiseWind(int slot, int direction, int speed) {
    Fmgc* f = fmgc();
    // Without an FMGC the wind is still passed on, with a cruise altitude of 0.
    const int cruise = f ? f->getActiveFlightPlan()->getCruiseAltitude() : 0;
    if (!::recordCruiseWind(slot, RecordedWind{direction, speed}, cruise)) {
        platform::crt::noticeMessage("[STORE] cruise wind not recorded in %s", getCruiseWindRecordPath());
    }
}

void McduDisplay::restoreCruiseLevel(int feet) {
    McduPage& initA = pages_[kPageInitA];
    initA.entered[kL6] = 1;
    initA.small[kL6] = 1;   // the ISA temperature is a computed one
    // The standard atmosphere: 15 degrees at sea level and 2 less per 1000 feet. The integer
    // division drops the odd hundreds, so 35000 and 35900 both give 15 - 70 = -55.
    if (Fmgc* f = fmgc()) f->setCruiseTemperature(15 - 2 * (feet / 1000));
}
