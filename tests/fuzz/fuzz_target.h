#pragma once
// A fuzz target: one function over arbitrary bytes, for a reader of outside
// input. With VELTRA_FUZZ each target file becomes a libFuzzer program of its
// own; in the normal test suite every target runs over its corpus in
// tests/fuzz/corpus/<name>/ (the seeds and every input that once found a
// fault), so a fault found once stays found.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltra_fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

struct Entry {
    const char* name;
    Target target;
};
bool registerTarget(const char* name, Target target);
const std::vector<Entry>& targets();

// A path of this process's own under the temporary folder, for readers that
// take a file ("terminals.txt", a WAV, a database).
std::string scratchPath(const std::string& name);
// Writes the bytes to that path; false when it cannot.
bool writeScratch(const std::string& path, std::string_view bytes);

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace veltra_fuzz

#ifdef VELTRA_FUZZ_PROGRAM
namespace veltra_fuzz {
// The size of the input the program runs now.
inline std::size_t& programInputSize() {
    static std::size_t size = 0;
    return size;
}
}  // namespace veltra_fuzz

#define VELTRA_FUZZ_TARGET(name)                                                            \
    static int name(const std::uint8_t* data, std::size_t size);                            \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {     \
        veltra_fuzz::programInputSize() = size;                                             \
        return name(data, size);                                                            \
    }                                                                                       \
    static int name(const std::uint8_t* data, std::size_t size)
#else
#define VELTRA_FUZZ_TARGET(name)                                                            \
    static int name(const std::uint8_t* data, std::size_t size);                            \
    [[maybe_unused]] static const bool name##Registered = veltra_fuzz::registerTarget(#name, &name); \
    static int name(const std::uint8_t* data, std::size_t size)
#endif
