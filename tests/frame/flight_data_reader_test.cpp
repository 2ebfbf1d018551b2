// A companion program in C loads the module by path and reads the flight-data
// records at their published offsets, in a process of its own.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

TEST(FlightDataReader, AnOutsideProgramLoadsTheModuleAndReadsTheRecords) {
    const std::string command = std::string("'") + VELTRA_FLIGHT_DATA_READER + "' '" + VELTRA_MODULE_PATH + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    // Before the first start no object exists: blanks, the constant and the no-runway mark.
    for (const char* line : {"internal.transitionAltitude 0\n", "hud.decisionHeight -1\n", "hud.glideSlope -3.0\n",
                             "hud.runwayLength -1.0\n", "extended.takeoffConfigTested 0\n", "extended.fmgc null\n",
                             "commands sent\n", "done\n"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    }
}

}  // namespace
