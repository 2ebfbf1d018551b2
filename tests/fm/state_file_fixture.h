#pragma once
// The module on a stand-in host whose folder is a fresh temporary one holding
// the built navigation database, for tests that write and read FMGC state
// files, company routes and the host GPS plan. Helpers build a plan of real
// database records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "fm/fmgc.h"
#include "fm/fmgc_inputs.h"
#include "fm/nav_database.h"
#include "fm/wide_field.h"
#include "frame/base/message_window.h"
#include "frame/base/shared_data.h"
#include "tests/frame/wiring/spine_fixture.h"
#include "tests/platform/win_host_folder.h"

// A file of tests/fm/golden: what a save must write, byte for byte.
inline std::string golden(const char* name) {
    std::ifstream in(std::string(VELTRA_SOURCE_DIR "/tests/fm/golden/") + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class StateFileTest : public SpineTest {
protected:
    static constexpr const char* kFmgcFolder = "Lumavesta/Veltra/FMGC/T610";
    static constexpr const char* kFmgcFile = "Lumavesta\\Veltra\\FMGC\\T610\\fmgc.cfg";

    void SetUp() override {
        SpineTest::SetUp();
        std::filesystem::create_directories(folder.local("Lumavesta/Nd"));
        std::filesystem::copy_file(VELTRA_BINARY_DIR "/fs/Lumavesta/Nd/nd.mdb", folder.local("Lumavesta/Nd/nd.mdb"));
        std::filesystem::create_directories(folder.local(kFmgcFolder));
        host::HostOptions options;
        options.hostFolder = folder.root();
        start({"System", "Flight Control Unit"}, options);
        fmgcInputs() = FmgcInputs{};
        fmgcInputs().magneticVariationDegrees = [] { return 0.0; };
        fmgcInputs().userExperience = [] { return 1; };
        if (messageWindowExists()) destroyMessageWindow();
    }
    void TearDown() override {
        if (messageWindowExists()) destroyMessageWindow();
        fmgcInputs() = FmgcInputs{};
        SpineTest::TearDown();
    }

    Fmgc& fmgc() { return *sharedData().getPointer<Fmgc>(kSlotFmgc); }
    NavDatabase& db() { return *sharedData().getPointer<NavDatabase>(kSlotNavDatabase); }
    FlightPlan& active() { return *fmgc().getActiveFlightPlan(); }

    struct Fix {
        int id;
        double lat, lon;
    };
    // An airport, navaid or waypoint of the database by its ident.
    Fix fix(const char* ident) {
        platform::db::Recordset rs = db().queryAirportsByIcao(ident);
        if (rs.isEof()) rs = db().queryWaypointsByIdent(ident);
        EXPECT_FALSE(rs.isEof()) << ident;
        return {rs.field("ID").asInt(), rs.field("Latitude").asDouble(), rs.field("Longtitude").asDouble()};
    }
    int runwayId(int airportId, const char* ident) {
        platform::db::Recordset rs = db().queryRunwayByAirportAndIdent(airportId, ident);
        EXPECT_FALSE(rs.isEof()) << ident;
        return rs.field("ID").asInt();
    }
    void addLeg(FlightPlan& plan, const char* ident, int type, int usage, const char16_t* airway = u"") {
        const Fix f = fix(ident);
        std::u16string name(ident, ident + std::char_traits<char>::length(ident));
        plan.setLeg(plan.LegCount++, name, f.id, f.lat, f.lon, 0.0, type, usage, airway);
    }
    void addMarker(FlightPlan& plan, const char16_t* name, int type) {
        plan.setLeg(plan.LegCount++, name, kNoDatabaseId, 0.0, 0.0, 0.0, type, kUsageEnRoute, u"");
    }

    static std::string narrow(std::u16string_view wide) { return std::string(wide.begin(), wide.end()); }
    static std::string nameOf(const FlightPlanLeg* leg) { return leg ? narrow(wideFieldView(leg->Name)) : "(none)"; }

    // Every file below the host folder with its content, to show what a step wrote.
    std::map<std::string, std::string> tree() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.root())) {
            if (!entry.is_regular_file()) continue;
            const std::string relative = std::filesystem::relative(entry.path(), folder.root()).string();
            files[relative] = relative.ends_with("nd.mdb") ? std::string("(database)") : folder.get(relative);
        }
        return files;
    }

    veltra_test::TempHostFolder folder;
};
