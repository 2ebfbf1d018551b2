// The benchmark program started as a user starts it, from a working folder of
// its own: with an installed host folder that lacks the navigation database it
// fails loudly (the module's "database was not found" window pauses the
// simulator) instead of timing a paused aircraft, and with the build's
// install it flies and times the cruise whatever the working folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

#ifdef VELTRA_BENCH_PATH

struct BenchRun {
    int status = -1;
    std::string output;
};

// The cruise frame benchmark, run briefly from `workingFolder`; `installed`
// names the host folder the benchmark prepares its own from (empty: the build's).
BenchRun runCruiseBenchmark(const std::filesystem::path& workingFolder, const std::string& installed) {
    std::string command = "cd '" + workingFolder.string() + "' && ";
    command += installed.empty() ? "env -u VELTRA_BENCH_HOST_FOLDER " : "VELTRA_BENCH_HOST_FOLDER='" + installed + "' ";
    command += std::string("'") + VELTRA_BENCH_PATH +
               "' --benchmark_filter='^BM_FrameStepCruising$' --benchmark_min_time=0.01 2>&1";
    BenchRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(BenchmarkGuard, AHostFolderWithoutTheDatabaseFailsTheRunInsteadOfTimingAPausedSimulator) {
    veltra_test::TempFolder working("veltra-bench-cwd-");
    veltra_test::TempFolder emptyInstall("veltra-bench-install-");
    ASSERT_FALSE(working.path().empty());
    const BenchRun run = runCruiseBenchmark(working.path(), emptyInstall.path().string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("FAILED: the module paused the simulator at its start"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("navigation database"), std::string::npos) << run.output;
    // No figure is reported for the benchmark that could not fly.
    EXPECT_NE(run.output.find("ERROR OCCURRED"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("altitude_ft="), std::string::npos) << run.output;
    // The run wrote nothing into the folder it was started from.
    EXPECT_TRUE(std::filesystem::is_empty(working.path()));
}

TEST(BenchmarkGuard, TheBuildsInstallFliesTheCruiseFromAnyWorkingFolder) {
    veltra_test::TempFolder working("veltra-bench-cwd-");
    ASSERT_FALSE(working.path().empty());
    const BenchRun run = runCruiseBenchmark(working.path(), "");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ERROR OCCURRED"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("altitude_ft="), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(working.path()));
}

#else

TEST(BenchmarkGuard, DISABLED_NeedsTheBenchmarkProgram) {}

#endif

}  // namespace
