// A WAV (RIFF) file as the sound manager opens it: the checks on every chunk
// and the reading of its samples.
#include <vector>

#include "platform/sound/sound_result.h"
#include "platform/sound/wav_file.h"
#include "tests/fuzz/fuzz_target.h"

VELTRA_FUZZ_TARGET(wav_file) {
    static const std::string path = veltra_fuzz::scratchPath("sound.wav");
    if (!veltra_fuzz::writeScratch(path, veltra_fuzz::text(data, size))) return 0;
    platform::sound::WavFile wav;
    if (wav.open(path) == platform::sound::kSoundOk) {
        std::vector<std::uint8_t> samples(4096);
        while (wav.read(samples.data(), static_cast<std::uint32_t>(samples.size())) > 0) {
        }
        wav.reset();
        wav.read(samples.data(), 1);
    }
    return 0;
}
