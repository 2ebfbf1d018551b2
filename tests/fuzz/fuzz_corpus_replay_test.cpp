// Every fuzz target over its corpus: the seeds and each input that once found
// a fault, kept in tests/fuzz/corpus/<target>/, run as part of the normal suite
// (and under the sanitizers with it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_module.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpora, EveryTargetRunsItsWholeCorpus) {
    const fs::path corpora = fs::path(VELTRA_SOURCE_DIR) / "tests/fuzz/corpus";
    std::set<std::string> names;
    for (const auto& target : veltra_fuzz::targets()) {
        names.insert(target.name);
        const fs::path folder = corpora / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << "no corpus for " << target.name;
        int inputs = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(target.target(bytes.data(), bytes.size()), 0);
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << target.name;
    }
    // Every corpus belongs to a target, so none is left unrun.
    for (const auto& entry : fs::directory_iterator(corpora)) {
        EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path();
    }
    EXPECT_GE(names.size(), 11u);
}

// The targets that drive the module would test nothing if it never loaded.
TEST(FuzzCorpora, TheModuleTargetsReachALoadedModule) {
    veltra_fuzz::ModuleSession session;
    ASSERT_TRUE(session.loaded());
    EXPECT_GT(session.host().instanceCount(), 40u);
}

}  // namespace
