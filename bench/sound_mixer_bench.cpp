// Cost of mixing the cockpit's sounds into a recording: a frame's worth of
// output with several looping buffers, as a scenario run records it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sound/sound_mixer.h"
#include "tests/platform/temp_folder.h"

namespace {

void BM_MixFrameIntoRecording(benchmark::State& state) {
    using namespace platform::sound;
    SoundMixer mixer;
    mixer.setManualClock(true);
    mixer.openDevice();
    mixer.setOutputFormat(PcmFormat::pcm(2, 22050, 16));
    std::vector<std::unique_ptr<SoundBuffer>> buffers(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        BufferDescription d{kBufferControlVolume, 22050 * 2, PcmFormat::pcm(1, 11025 * (1 + i % 2), 16)};
        mixer.createBuffer(d, "loop", buffers[i]);
        buffers[i]->setVolume(-600);
        buffers[i]->play(true);
    }
    veltra_test::TempFolder folder{"veltra-sound-bench-"};
    const auto path = folder / "recording.wav";
    mixer.startRecording(path.string());
    for (auto _ : state) {
        mixer.advance(1.0 / 30);  // one frame at 30 frames per second
    }
    mixer.stopRecording();
    state.SetItemsProcessed(state.iterations() * 735);
}
BENCHMARK(BM_MixFrameIntoRecording)->Arg(1)->Arg(8);

}  // namespace
