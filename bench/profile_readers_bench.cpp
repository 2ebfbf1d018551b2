// Reading the data file's layout sections: the profile text readers on a section of the largest size.
#include <benchmark/benchmark.h>

#include <string>

#include "display/profile_readers.h"
#include "platform/crt/c_locale.h"

namespace {
// Layout text of about the data file's largest size: 40 sections of 30 keys.
std::string layoutText() {
    std::string text;
    for (int s = 0; s < 40; ++s) {
        text += platform::crt::format("; section %d\r\n[Display%d]\r\n", s, s);
        for (int k = 0; k < 30; ++k) text += platform::crt::format("Key%02d = %d,%d\r\n", k, k * 10, s);
    }
    return text;
}
}  // namespace

static void BM_ReadPointFromLastSection(benchmark::State& state) {
    const platform::win::ProfileMemorySource layout(layoutText());
    for (auto _ : state) benchmark::DoNotOptimize(ReadPoint(layout, "DISPLAY39", "key29", "0,0"));
}
BENCHMARK(BM_ReadPointFromLastSection);

static void BM_ParseLayoutText(benchmark::State& state) {
    const std::string text = layoutText();
    for (auto _ : state) {
        platform::win::ProfileText profile(text);
        benchmark::DoNotOptimize(profile);
    }
}
BENCHMARK(BM_ParseLayoutText);
