// The scenario's file expectation: a file in the host's folders holds a text,
// a missing file or text is a failed expectation, and paths that leave the
// host's folders or lines without the text are refused.
#include "host/scenario_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/sim_host.h"
#include "tests/platform/temp_folder.h"

namespace {

// Each case goes through runFileExpectation, which answers in three ways: an empty optional when
// the line is no file expectation, false when it is one but is refused, and true when it was
// carried out, with a missing file or text then added to the failed count. The files are written
// first, because the lines that run look for them on disk.
TEST(ScenarioFiles, AFileHoldsTheTextOrTheExpectationFails) {
    veltra_test::TempFolder folder{"veltra-scenario-files-"};
    host::HostOptions options;
    options.hostFolder = folder.path().string();
    options.savedFlightsFolder = "My Flights";
    host::SimHost sim(options);
    std::filesystem::create_directories(sim.flightFilesFolder());
    std::ofstream(sim.flightFilesFolder() + "/A plan.pln", std::ios::binary) << "[flightplan]\r\ntitle=A to B\r\n";
    std::filesystem::create_directories(folder.path() / "Data");
    std::ofstream(folder.path() / "Data/x.txt") << "one line";

    // A refused line leaves the count at 0, since only a line that ran can fail. The first two
    // lines reach the same A plan.pln, once through flight-files and once through documents and
    // the saved flights folder's name.
    const struct {
        const char* line;
        bool runs;
        int failed;
    } cases[] = {
        {"expect file flight-files/A plan.pln contains \"title=A to B\"", true, 0},
        {"expect file documents/My Flights/A plan.pln contains \"[flightplan]\"", true, 0},
        {"expect file Data/x.txt contains \"one line\"", true, 0},
        {"expect file Data/x.txt contains \"two\"", true, 1},
        {"expect file Data/none.txt contains \"one\"", true, 1},
        {"expect file ../x.txt contains \"one\"", false, 0},
        {"expect file /etc/passwd contains \"root\"", false, 0},
        {"expect file Data/x.txt has \"one\"", false, 0},
        {"expect file Data/x.txt contains one", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::ostringstream out;
        int failed = 0;
        std::string why;
        const std::optional<bool> done = host::runFileExpectation(c.line, sim, out, &failed, &why);
        ASSERT_TRUE(done.has_value());
        EXPECT_EQ(*done, c.runs) << why;
        EXPECT_EQ(failed, c.failed) << out.str();
    }
    int failed = 0;
    std::string why;
    std::ostringstream out;
    // Another kind of expectation gives no value, which keeps "not mine" apart from the false of a
    // refused line.
    EXPECT_FALSE(host::runFileExpectation("expect text \"A\" on MCDU", sim, out, &failed, &why).has_value());
}

}  // namespace
