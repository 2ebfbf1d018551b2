// The sounds the build generates are the ones the cockpit loads, and each is a readable WAV.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound/sound_result.h"
#include "platform/sound/wav_file.h"
#include "systems/sound_manager.h"

namespace {

TEST(GeneratedSoundsTest, EverySoundTheCockpitNamesIsBuiltAndReadable) {
    const std::string folder = VELTRA_BINARY_DIR "/fs/Lumavesta/Veltra/Sounds/";
    // Only a missing folder skips the test; once it exists, a single absent file is a failure.
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "sounds are generated only with sox and espeak-ng";
    std::vector<std::string> names;
    // The cast relies on the Sound values running from 0 to kSoundCount - 1 without gaps.
    for (int i = 0; i < SoundManager::kSoundCount; ++i) {
        names.push_back(SoundManager::soundName(static_cast<SoundManager::Sound>(i)));
    }
    // These names are not taken from SoundManager, so this list must be kept in step by hand.
    for (int height : {1000, 500, 400, 300, 200, 100, 50, 40, 30, 20, 10}) names.push_back("GPWS" + std::to_string(height));
    for (const char* name : {"GPWS20_Retard", "minimums2", "Gear", "LdgLights", "Spoilers"}) names.push_back(name);
    for (const std::string& name : names) {
        platform::sound::WavFile wav;
        // EXPECT rather than ASSERT, so one run reports all the bad files.
        EXPECT_EQ(wav.open(folder + name + ".wav"), platform::sound::kSoundOk) << name << ": " << wav.reason();
    }
}

}  // namespace
