/*
 * Opens the mixer's device at a cooperative level and turns WAV files into filled samples. The
 * stored level doubles as the mark of initialization: the other two calls refuse until
 * initialize() has set one. createSound gives the file's format and data size to the mixer to get
 * a buffer, then joins buffer and file in a sample.
 */
#include "platform/sound/sound_device.h"

#include <filesystem>

#include "platform/crt/trace.h"
#include "platform/sound/sound_result.h"

namespace platform::sound {

int SoundDevice::initialize(void* /*window*/, int cooperativeLevel) {
    // The device comes first, so without one the answer is kSoundNoDevice even for a bad level. A
    // refused level leaves the earlier one in force.
    if (int opened = mixer_.openDevice(); opened != kSoundOk) return opened;
    if (cooperativeLevel < kCooperativeNormal || cooperativeLevel > kCooperativeExclusive) return kSoundInvalidParam;
    level_ = cooperativeLevel;
    return kSoundOk;
}

int SoundDevice::setPrimaryBufferFormat(int channels, int samplesPerSecond, int bits) {
    if (!isInitialized()) return kSoundNotInitialized;
    if (level_ < kCooperativePriority) return kSoundInvalidParam;
    // Checked before the casts below narrow the values: 65538 channels would otherwise pass as 2.
    if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || samplesPerSecond < 0) return kSoundBadFormat;
    return mixer_.setOutputFormat(PcmFormat::pcm(static_cast<std::uint16_t>(channels),
                                                 static_cast<std::uint32_t>(samplesPerSecond),
                                                 static_cast<std::uint16_t>(bits)));
}

int SoundDevice::createSound(std::unique_ptr<SoundSample>& out, const std::string& fileName, std::uint32_t flags) {
    out.reset();
    if (!isInitialized()) return kSoundNotInitialized;
    auto file = std::make_unique<WavFile>();
    if (int opened = file->open(fileName); opened != kSoundOk) {
        platform::crt::traceMessage("[SOUND] %s refused: %s", fileName.c_str(), file->reason().c_str());
        return opened;
    }
    BufferDescription description;
    description.flags = flags;
    description.bytes = file->dataSize();
    description.format = file->format();
    std::unique_ptr<SoundBuffer> buffer;
    // The mixer's events carry this name: "sounds/bell.wav" gives "bell".
    const std::string name = std::filesystem::path(fileName).stem().string();
    if (int made = mixer_.createBuffer(description, name, buffer); made != kSoundOk) {
        platform::crt::traceMessage("[SOUND] %s refused: no buffer for its format or size (%d)", fileName.c_str(), made);
        return made;
    }
    auto sample = std::make_unique<SoundSample>(std::move(buffer), std::move(file));
    // out is set only after this, so a failed fill destroys the sample and its buffer on return.
    if (int filled = sample->fill(); filled != kSoundOk) return filled;
    out = std::move(sample);
    return kSoundOk;
}

}  // namespace platform::sound
