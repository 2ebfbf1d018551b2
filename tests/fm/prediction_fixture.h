#pragma once
// The module parked on the stand-in host with both engines fitted and the
// navigation database built from the real data: an FMGC whose predictions
// read the host's engine count (2) and empty weight (set to 92000 lb,
// 41731.2 kg) as in the cockpit, and plans made from the database or from
// test points.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/fmgc_script_commands.h"
#include "fm/plan_geodesy.h"
#include "fm/wide_field.h"
#include "frame/base/display_text.h"
#include "frame/base/settings_store.h"
#include "frame/base/shared_data.h"
#include "host/parked_aircraft.h"
#include "tests/frame/wiring/spine_fixture.h"

namespace prediction_test {

class PredictionTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        fmgcInputs() = FmgcInputs{};
        fmgcInputs().magneticVariationDegrees = [] { return 0.0; };
        fmgcInputs().userExperience = [] { return 1; };   // the entries are the test's
        host::HostOptions options;
        options.hostFolder = VELTRA_BINARY_DIR "/fs";
        start({"System", "Flight Control Unit"}, options);
        host::parkAircraft(*sim);
        sim->aircraft().set(177, 0, 92000.0);   // the empty weight the tables blend from
        sim->runFrame();
        fmgc().positionValid = 1;
    }
    void TearDown() override {
        fmgcInputs() = FmgcInputs{};
        SettingsStore::setSaveEnabled(false);
        SpineTest::TearDown();
    }

    Fmgc& fmgc() { return *sharedData().getPointer<Fmgc>(kSlotFmgc); }
    FlightPlan& plan() { return *fmgc().getActiveFlightPlan(); }

    // A plan from the database through the FMGC's scripted entry.
    void enterRoute(const std::string& route) {
        std::string reply;
        ASSERT_TRUE(runFmgcScriptCommand(fmgc(), "plan " + route, &reply)) << reply;
    }
    // Fixes every `spacing` NM due east from 50N 8E at the given elevations, then the end marker.
    void eastbound(int fixes, double spacing, double originElevation = 0.0, double destinationElevation = 0.0) {
        FlightPlan& f = plan();
        f.clear();
        resetLegSequence();
        plan_geodesy::Point p{50.0, 8.0};
        for (int i = 0; i < fixes; ++i) {
            const std::u16string n(1, static_cast<char16_t>(u'A' + i));
            const double elevation = i == 0 ? originElevation : i + 1 == fixes ? destinationElevation : 0.0;
            f.setLeg(i, n, -1, p.latitude, p.longitude, elevation, i == 0 || i + 1 == fixes ? kLegAirport : kLegIntersection,
                     0, u"");
            p = plan_geodesy::destination(p, spacing, -90.0 * plan_geodesy::kDegToRad);
        }
        f.setLeg(fixes, u"END OF F-PLN", -1, 0, 0, 0, kLegEnd, 0, u"");
        f.LegCount = fixes + 1;
        f.ArrivalIndex = fixes - 1;
        f.setActiveLegIndex(1);
        fmgc().position = {50.0, 8.0, 0.0};
        f.computeFlightPlan(0);
    }
    // ZFW, block fuel and cruise level entered as on the INIT pages, in the display unit.
    void enterFlight(double zfw, double block, int cruiseFeet, int costIndex) {
        fmgc().setZfw(zfw);
        fmgc().setBlockFuel(block);
        fmgc().setCruiseAltitude(cruiseFeet);
        fmgc().setCostIndex(costIndex);
    }

    // The legs as the F-PLN page would list them, for the test's output.
    static std::string table(const FlightPlan& f) {
        std::string out = "  #  leg       phase  dist    alt  spd  mach  time    fuel  kind missed\n";
        char line[160];
        for (int i = 0; i < f.LegCount; ++i) {
            const FlightPlanLeg& l = f.Legs[i];
            if (l.Type == kLegEnd) break;
            std::snprintf(line, sizeof line, "%3d  %-8s  %5d %5.1f %6d %4d %5.2f %5d %7.0f %5d %6d\n", i,
                          toNarrowDisplayText(wideFieldView(l.Name)).c_str(), l.Phase,
                          static_cast<double>(l.DistanceFromOrigin), l.CrossingAltitude, l.SpeedConstraint,
                          static_cast<double>(l.PredictedMach), l.PredictedTime, static_cast<double>(l.PredictedFuel),
                          l.AltitudeConstraintType, l.ConstraintMissedBy);
            out += line;
        }
        return out;
    }
    static int findLeg(const FlightPlan& f, std::u16string_view name) {
        for (int i = 0; i < f.LegCount; ++i) {
            if (wideFieldView(f.Legs[i].Name) == name) return i;
        }
        return -1;
    }
};

}  // namespace prediction_test
