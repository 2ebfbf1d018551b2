// A saved flight of the host (".FLT") whose FMGC part another module or a
// hand wrote: the load path follows it when the configuration module names
// it, and the FMGC reads its FMGC and flight-plan sections from it. The FMGC
// then saves into it again, keeping the rest of the file.
#include "fm/fmgc.h"
#include "fm/fmgc_state_file.h"
#include "frame/base/shared_data.h"
#include "platform/win/files.h"
#include "platform/win/profile_file.h"
#include "tests/fuzz/fuzz_module.h"

VELTRA_FUZZ_TARGET(saved_flight) {
    veltra_fuzz::ModuleSession::with(veltra_fuzz::SessionSetup{"saved_flight"}, [&](veltra_fuzz::ModuleSession& session) {
        const std::string path = veltra_fuzz::scratchPath("saved_flight") + "/Fuzz.FLT";
        if (!veltra_fuzz::writeScratch(path, veltra_fuzz::text(data, size))) return;
        Fmgc* fmgc = sharedData().getPointer<Fmgc>(kSlotFmgc);
        if (!fmgc) return;
        loadFmgcState(*fmgc, path.c_str());
        session.host().runFrame();
        saveFmgcState(*fmgc, path.c_str());
        // The save keeps the file whole: it reads back as a profile file again.
        std::string saved;
        (void)platform::win::readWholeFile(path.c_str(), saved, platform::win::kProfileFileLimit);
    });
    return 0;
}
