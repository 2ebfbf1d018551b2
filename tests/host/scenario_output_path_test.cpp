// Scenario output names stay inside the output folder.
#include "host/scenario_output_path.h"

#include <gtest/gtest.h>

namespace {

// scenarioOutputPath joins a name to the folder and returns an empty path for a refused one:
// absolute, empty, ending in a slash or with .. as a whole component, while ..png is an ordinary
// name.
TEST(ScenarioOutputPath, NamesInsideTheFolderOnly) {
    struct Case {
        const char* name;
        const char* path;
    };
    for (Case c : {Case{"a.png", "/out/a.png"}, Case{"runs/a.csv", "/out/runs/a.csv"}, Case{"..png", "/out/..png"},
                   Case{"/etc/a.png", ""}, Case{"../a.png", ""}, Case{"runs/../../a.png", ""}, Case{"runs/..", ""},
                   Case{"runs/", ""}, Case{"", ""}}) {
        EXPECT_EQ(host::scenarioOutputPath("/out", c.name), c.path) << c.name;
    }
}

}  // namespace
