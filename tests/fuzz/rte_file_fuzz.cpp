// A company route file (".rte") as another installation or a hand may have
// written it, loaded on INIT A's CO RTE and on the ROUTE pages, then turned
// into the active flight plan.
#include "fm/company_route.h"
#include "fm/flight_plan.h"
#include "fm/fmgc.h"
#include "frame/base/shared_data.h"
#include "tests/fuzz/fuzz_module.h"

VELTRA_FUZZ_TARGET(rte_file) {
    veltra_fuzz::ModuleSession::with(veltra_fuzz::SessionSetup{"rte_file"}, [&](veltra_fuzz::ModuleSession& session) {
        const std::string path = veltra_fuzz::scratchPath("rte_file") + "/Lumavesta/Veltra/FMGC/T610/FUZZ.rte";
        if (!veltra_fuzz::writeScratch(path, veltra_fuzz::text(data, size))) return;
        Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
        for (int check : {0, 1}) {
            CompanyRoute route;
            if (loadCompanyRoute(&route, "FUZZ", check) && fmgc) {
                buildFlightPlanFromRoute(fmgc->getActiveFlightPlan(), route);
                fmgc->getActiveFlightPlan()->computeFlightPlan(1);
            }
        }
        session.host().runFrame();
    });
    return 0;
}
