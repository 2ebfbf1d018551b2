// Connects the aircraft's navigation display to what lives above the
// displays: the MCDU's VOR tuning sources, the warning engine's traffic call
// and the TCAS panel's traffic window and flags.
#include "ecam/ecam_warnings.h"
#include "efis/nd_display.h"
#include "frame/base/shared_data.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_gauge.h"
#include "panels/transponder_panel.h"

namespace {

// Without an MCDU every VOR counts as automatically tuned.
int vorTuningSource(int receiver) {
    const McduDisplay* mcdu = mcduDisplay();
    if (!mcdu) return 0;
    return receiver == 1 ? mcdu->vor1TuningMode() : mcdu->vor2TuningMode();
}

void announceTraffic() {
    if (EcamWarnings* warnings = sharedData().getPointer<AircraftSystems>(kSlotAircraftSystems))
        warnings->announceTraffic();
}

NdDisplay::TcasSettings tcasSettings() {
    using namespace transponder_panel;
    return {getTrafficBandLower(), getTrafficBandUpper(), isTrafficStandby() ? 1 : 0, isTrafficThreatsOnly() ? 1 : 0};
}

const bool ndWired = (NdDisplay::setVorTuningReader(vorTuningSource), NdDisplay::setTrafficAlert(announceTraffic),
                      NdDisplay::setTcasSettingsReader(tcasSettings), true);

}  // namespace
