// One SID's legs into a plan from the navigation database the build lays into
// the host folder (build/fs): Frankfurt runway 25C, OBOKA5G with its runway
// transition (a course to an altitude, a turn direct to a fix with its JOIN
// point, two fixes), into a plan to Amsterdam. Each pass is what a SID or
// transition choice on the DEPARTURE page costs: the legs of the SID chosen
// before removed, the rows read, the legs built and the plan recomputed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "fm/fmgc_inputs.h"
#include "fm/nav_database.h"
#include "fm/procedure_legs.h"
#include "fm/wide_field.h"

namespace {

void BM_InsertSidLegs(benchmark::State& state) {
    auto db = std::make_unique<NavDatabase>(std::string(VELTRA_BINARY_DIR) + "/fs/Lumavesta/Nd/nd.mdb");
    platform::db::Recordset eddf = db->queryAirportsByIcao("EDDF");
    platform::db::Recordset eham = db->queryAirportsByIcao("EHAM");
    if (db->isMissing() || eddf.isEof() || eham.isEof()) {
        state.SkipWithError("no navigation database in build/fs");
        return;
    }
    fmgcInputs().magneticVariationDegrees = [] { return 2.0; };
    auto plan = std::make_unique<FlightPlan>();
    plan->createNew(u"EDDF", eddf.field("ID").asInt(),
                    GeoPosition{eddf.field("Latitude").asDouble(), eddf.field("Longtitude").asDouble(), 364.0}, u"EHAM",
                    eham.field("ID").asInt(),
                    GeoPosition{eham.field("Latitude").asDouble(), eham.field("Longtitude").asDouble(), -11.0});
    auto tables = std::make_unique<TerminalProcedureTables>();
    tables->loadAirportRunways(db.get(), eddf.field("ID").asInt());
    for (int i = 0; i < tables->runwayCount(); ++i) {
        if (wideFieldView(tables->runway(i)->Ident) == u"25C") plan->DepartureRunway = *tables->runway(i);
    }
    tables->loadTerminalProcedures(db.get(), eddf.field("ID").asInt(), plan->DepartureRunway, 0);
    ProcedureLegSource source;
    source.database = db.get();
    for (int i = 0; i < tables->procedureCount(kUsageSid); ++i) {
        if (wideFieldView(tables->procedure(kUsageSid, i)->Name) == u"OBOKA5G") source.procedure = tables->procedure(kUsageSid, i);
    }
    if (!source.procedure) {
        state.SkipWithError("no OBOKA5G at EDDF 25C");
        return;
    }
    source.transition = u"RW25C";
    source.grossWeightKg = 64000.0;
    for (auto _ : state) {
        insertProcedureLegs(*plan, source, plan->getDepartureIndex() + 1, kUsageSid);
        benchmark::DoNotOptimize(plan->LegCount);
    }
    state.counters["legs"] = plan->LegCount;
    fmgcInputs() = FmgcInputs{};
}
BENCHMARK(BM_InsertSidLegs);

}  // namespace
