// The fuzz targets' registry, shared by the fuzzing build and the replay of every corpus in the normal suite.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/fuzz/fuzz_target.h"

namespace veltra_fuzz {

namespace {
std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

bool registerTarget(const char* name, Target target) {
    registry().push_back({name, target});
    return true;
}

const std::vector<Entry>& targets() { return registry(); }

namespace {
// The process's scratch folder, removed with everything in it at exit.
struct ScratchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("veltra-fuzz-" + std::to_string(::getpid()));
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

std::string scratchPath(const std::string& name) {
    static ScratchFolder folder;
    std::error_code ec;
    std::filesystem::create_directories(folder.path, ec);
    return (folder.path / name).string();
}

bool writeScratch(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace veltra_fuzz

#ifdef VELTRA_FUZZ_PROGRAM
#include "host/leak_suppressions.h"

// A fuzz program is a program of its own: it carries the leak checker's suppressions the tests have.
extern "C" const char* __lsan_default_suppressions() { return kLeakSuppressions; }
#endif
