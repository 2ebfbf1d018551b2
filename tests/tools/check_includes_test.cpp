// The include-graph check as CI runs it: it fails on an include the folder
// graph does not allow, and on a folder the graph does not know, and it passes
// on the project's own tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct CheckResult {
    int status = -1;
    std::string output;
};

CheckResult runCheck(const fs::path& root, const fs::path& graph) {
    std::string command = std::string("'") + VELTRA_SOURCE_DIR + "/tools/check_includes.sh' '" + root.string() +
                          "' '" + graph.string() + "' 2>&1";
    CheckResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A small tree laid out like the project, checked against the project's own graph.
class CheckIncludesTest : public ::testing::Test {
protected:
    void write(const std::string& relative, const std::string& text) {
        fs::path path = tree_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    CheckResult check() { return runCheck(tree_.path(), graph_); }

    veltra_test::TempFolder tree_{"veltra-includes-"};
    fs::path graph_ = fs::path(VELTRA_SOURCE_DIR) / "tools/folder_graph.txt";

    void SetUp() override {
        ASSERT_FALSE(tree_.path().empty());
        write("display/display_base.h", "#pragma once\n#include \"frame/base/shared_data.h\"\n");
        write("efis/pfd_gauge.cpp", "#include \"display/display_base.h\"\n#include \"platform/gauge/gauge_header.h\"\n");
        write("frame/wiring/module_lifecycle.cpp", "#include \"efis/efis_gauges.h\"\n#include \"systems/apu.h\"\n");
        write("host/sim_host.cpp", "#include \"platform/gauge/panel_services.h\"\n#include <vector>\n");
    }
};

TEST_F(CheckIncludesTest, PassesWhenEveryIncludeIsOnTheGraph) {
    CheckResult result = check();
    EXPECT_EQ(result.status, 0) << result.output;
}

TEST_F(CheckIncludesTest, FailsOnAForbiddenIncludeAndNamesIt) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        // The display base never reaches a display built on it.
        {"display/render_thread.cpp", "#include \"efis/efis_gauges.h\"\n",
         "display/render_thread.cpp:1: display may not include \"efis/efis_gauges.h\""},
        // A base service never reaches the wiring above it.
        {"frame/base/data_file_loader.cpp", "#include <cstdio>\n#include \"frame/wiring/tuning_constants.h\"\n",
         "frame/base/data_file_loader.cpp:2: frame/base may not include \"frame/wiring/tuning_constants.h\""},
        // The host reaches the module only through the platform's gauge interface.
        {"host/scenario.cpp", "#include \"systems/apu.h\"\n", "host/scenario.cpp:1: host may not include \"systems/apu.h\""},
        // A folder the graph does not know fails before it gets an include.
        {"navigation/route.h", "#pragma once\n", "navigation/route.h: folder not on the graph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.text);
        CheckResult result = check();
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        fs::remove(tree_ / c.file);
        EXPECT_EQ(check().status, 0);
    }
}

TEST_F(CheckIncludesTest, AMissingGraphIsAnErrorNotAPass) {
    graph_ = tree_ / "no_such_graph.txt";
    EXPECT_EQ(check().status, 2);
}

TEST(CheckIncludesTree, TheProjectKeepsItsFolderGraph) {
    CheckResult result = runCheck(VELTRA_SOURCE_DIR, fs::path(VELTRA_SOURCE_DIR) / "tools/folder_graph.txt");
    EXPECT_EQ(result.status, 0) << result.output;
}

}  // namespace
