// The recorded cruise winds (winds.rec) as a hand or a damaged disk may have
// left them: read by the WIND page, which is drawn, and written to again by
// the FMGC's record.
#include "fm/cruise_wind_record.h"
#include "mcdu/mcdu_display.h"
#include "mcdu/mcdu_gauge.h"
#include "tests/fuzz/fuzz_module.h"

VELTRA_FUZZ_TARGET(winds_record) {
    veltra_fuzz::ModuleSession::with(veltra_fuzz::SessionSetup{"winds_record"}, [&](veltra_fuzz::ModuleSession& session) {
        const std::string path = veltra_fuzz::scratchPath("winds_record") + "/Lumavesta/Veltra/FMGC/T610/winds.rec";
        if (!veltra_fuzz::writeScratch(path, veltra_fuzz::text(data, size))) return;
        for (int slot = -1; slot <= 4; ++slot) {
            RecordedWind wind{};
            (void)readRecordedWind(slot, &wind);
        }
        (void)readRecordedWindAltitude();
        session.host().openWindow(9995);
        if (McduDisplay* mcdu = mcduDisplay()) mcdu->setCurrentPage(kPageWind);
        session.host().runFrames(2);
        (void)recordCruiseWind(size % 4, RecordedWind{static_cast<int>(size % 360), 40}, 35000);
    });
    return 0;
}
