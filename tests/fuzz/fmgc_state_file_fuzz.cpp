// The FMGC's state file (fmgc.cfg) as another installation or a hand may
// have left it: its FMGC, flight-plan and MCDU parts read back as the first
// frame of a load does, then the cockpit runs on it.
#include "fm/fmgc.h"
#include "fm/fmgc_state_file.h"
#include "fm/mcdu_state_file.h"
#include "frame/base/shared_data.h"
#include "tests/fuzz/fuzz_module.h"

VELTRA_FUZZ_TARGET(fmgc_state_file) {
    veltra_fuzz::ModuleSession::with(veltra_fuzz::SessionSetup{"fmgc_state_file"}, [&](veltra_fuzz::ModuleSession& session) {
        const std::string path = veltra_fuzz::scratchPath("fmgc_state_file") + "/Lumavesta/Veltra/FMGC/T610/fmgc.cfg";
        if (!veltra_fuzz::writeScratch(path, veltra_fuzz::text(data, size))) return;
        Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
        if (!fmgc) return;
        const std::string file = veltra_fuzz::ModuleSession::fmgcFile("fmgc.cfg");
        loadFmgcState(*fmgc, file.c_str());
        McduStateFields fields;
        restoreMcduState(file.c_str(), &fields, *fmgc);
        fmgc->updateWeights();
        session.host().runFrames(2);
    });
    return 0;
}
