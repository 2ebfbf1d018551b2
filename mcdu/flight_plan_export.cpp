// DATA INDEX's host flight plans: the active plan handed to the host as a
// ".pln" file in its flight-files folder, and the plan loaded in the host
// taken as the temporary plan.
#include <string>

#include "fm/company_route.h"
#include "fm/fmgc.h"
#include "fm/sim_flight_plan_import.h"
#include "frame/base/display_text.h"
#include "frame/base/flight_folder.h"
#include "frame/base/plain_file_name.h"
#include "frame/base/shared_data.h"
#include "mcdu/host_plan_file.h"
#include "mcdu/mcdu_display.h"
#include "platform/crt/c_locale.h"
#include "platform/crt/trace.h"
#include "platform/win/files.h"
#include "platform/win/folders.h"

namespace {

constexpr int kMinExportLegs = 5;
constexpr const char* kDefaultFlightFolder = "Flight Simulator Files";

Fmgc* fmgc() { return sharedData().getPointer<Fmgc>(kSlotFmgc); }

// The host's own name of its flight-files folder, when it names a folder inside the documents.
std::string flightFilesFolderName() {
    const char* name = getFlightFolderFromLanguageDll();
    return name && isPlainFileName(name) ? std::string(name) : std::string(kDefaultFlightFolder);
}

void takeAirportId(FlightPlanLeg* leg) {
    if (!leg) return;
    const int id = lookupAirportId(toNarrowDisplayText(wideFieldView(leg->Name)));
    if (id != kNoDatabaseId) leg->ID = id;
}

}  // namespace

void McduDisplay::exportFlightPlanFile(int) {
    Fmgc* f = fmgc();
    FlightPlan* plan = f ? f->getActiveFlightPlan() : nullptr;
    if (!plan || plan->getLegCount() < kMinExportLegs) {
        showMessage(u"NO FPLN TO EXPORT");
        return;
    }
    const std::string text = hostPlanFileText(*plan);
    std::string name;
    if (hasScratchpadText()) {
        // A typed name is a file in the flight-files folder, never a path.
        name = toNarrowDisplayText(scratchpad());
        if (!isPlainFileName(name)) {
            showMessage(u"NOT ALLOWED");
            return;
        }
    } else {
        const std::string dep = toNarrowDisplayText(wideFieldView(plan->getLeg(0)->Name));
        const std::string dest = toNarrowDisplayText(wideFieldView(plan->getLastLeg()->Name));
        name = toPlainFileName(platform::crt::format("FMGC-%s to %s", dep.c_str(), dest.c_str()));
    }
    const std::string documents = platform::win::documentsFolder();
    if (documents.empty()) {
        platform::crt::traceMessage("No documents folder: FPLN not exported");
        return;
    }
    const std::string path = documents + "\\" + flightFilesFolderName() + "\\" + name + ".pln";
    platform::crt::traceMessage("Exporting FPLN to %s", path.c_str());
    if (!platform::win::replaceFileAtomically(path.c_str(), text)) {
        showMessage(u"EXPORT FAILED");
        return;
    }
    clearScratchpad();
    showMessage(u"FPLN EXPORTED");
}

void McduDisplay::loadSimFlightPlan(int) {
    Fmgc* f = fmgc();
    FlightPlan* plan = f ? f->getTemporaryFlightPlan() : nullptr;
    if (!plan || !importSimFlightPlan(plan)) {
        showMessage(u"NO FS FPLN LOADED");
        return;
    }
    takeAirportId(plan->getDepartureLeg());
    takeAirportId(plan->getArrivalLeg());
    plan->setCruiseAltitude(f->getActiveFlightPlan()->getCruiseAltitude());
    temporaryPlan_ = 1;
    importFlag_ = 1;
    currentPage_ = kPageFlightPlan;
}
