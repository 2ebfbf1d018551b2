/*
 * Keeps one buffer's sample bytes, play state and fractional play position. The mixer moves the
 * position on, either silently through advanceFrames or through mixInto, which also adds the
 * samples to a mix. The calls that start, stop, move or query playback first let the mixer catch
 * up with its clock, so passed time is played under the old state and a play that has run out is
 * already seen as ended. Once the mixer is gone mixer_ is null and the calls that need it answer
 * kSoundNoDevice.
 */
#include "platform/sound/sound_buffer.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_result.h"

namespace platform::sound {

SoundBuffer::SoundBuffer(SoundMixer& mixer, const BufferDescription& description, std::string name)
    : mixer_(&mixer),
      name_(std::move(name)),
      format_(description.format),
      flags_(description.flags),
      data_(description.bytes, 0) {}

SoundBuffer::~SoundBuffer() {
    // The mixer holds a plain pointer to this buffer and would go on moving it after its end.
    if (mixer_) mixer_->forget(this);
}

int SoundBuffer::setVolume(std::int32_t attenuation) {
    if (!mixer_) return kSoundNoDevice;
    if (!(flags_ & kBufferControlVolume)) return kSoundNoVolumeControl;
    if (attenuation < kMinAttenuation || attenuation > kMaxAttenuation) return kSoundInvalidParam;
    // Catching up first lets the time already passed be mixed at the old volume.
    mixer_->sync();
    volume_ = attenuation;
    mixer_->record(SoundEventKind::Volume, *this);
    return kSoundOk;
}

int SoundBuffer::play(bool looping) {
    if (!mixer_) return kSoundNoDevice;
    mixer_->sync();
    if (lost_) return kSoundBufferLost;
    // The position is left alone, so a play after stop() goes on from there, while one after a
    // finished play starts at 0.
    playing_ = true;
    looping_ = looping;
    mixer_->record(SoundEventKind::Play, *this, looping);
    return kSoundOk;
}

int SoundBuffer::stop() {
    if (!mixer_) return kSoundNoDevice;
    mixer_->sync();
    // Taken after the sync, so a play that ran out in the meantime counts as not playing.
    const bool was = playing_;
    playing_ = false;
    looping_ = false;
    mixer_->record(SoundEventKind::Stop, *this, was);
    return kSoundOk;
}

int SoundBuffer::setPosition(std::uint32_t byteOffset) {
    if (!mixer_) return kSoundNoDevice;
    if (byteOffset >= size()) return kSoundInvalidParam;
    mixer_->sync();
    // The integer division rounds down to a whole frame: with a block of 4, offset 10 becomes
    // frame 2 and position() then answers 8.
    cursor_ = static_cast<double>(byteOffset / format_.blockAlign);
    return kSoundOk;
}

std::uint32_t SoundBuffer::position() {
    if (mixer_) mixer_->sync();
    return static_cast<std::uint32_t>(cursor_) * format_.blockAlign;
}

std::uint32_t SoundBuffer::status() {
    if (mixer_) mixer_->sync();
    std::uint32_t s = 0;
    if (playing_) s |= kStatusPlaying;
    if (playing_ && looping_) s |= kStatusLooping;
    if (lost_) s |= kStatusLost;
    return s;
}

int SoundBuffer::restore() {
    if (!mixer_) return kSoundNoDevice;
    // A buffer that is not lost returns here without using up one of the mixer's pending restore
    // failures.
    if (!lost_) return kSoundOk;
    if (mixer_->takeRestoreFailure()) return kSoundBufferLost;
    lost_ = false;
    // Restored memory holds nothing useful; the owner fills it again.
    std::fill(data_.begin(), data_.end(), std::uint8_t{0});
    cursor_ = 0.0;
    mixer_->record(SoundEventKind::Restored, *this);
    return kSoundOk;
}

std::span<std::uint8_t> SoundBuffer::memory() {
    if (lost_) return {};
    return {data_.data(), data_.size()};
}

void SoundBuffer::finish() {
    playing_ = false;
    looping_ = false;
    cursor_ = 0.0;
}

double SoundBuffer::advanceFrames(double frames) {
    if (!playing_) return -1.0;
    const double total = frameCount();
    // Kept because finish() resets the cursor. With 100 frames in all, a cursor at 90 and 25 to
    // go, a single play ends and returns 10; a looping one goes on at frame 15.
    const double before = cursor_;
    cursor_ += frames;
    if (cursor_ < total) return -1.0;
    if (looping_) {
        cursor_ = std::fmod(cursor_, total);
        return -1.0;
    }
    finish();
    return total - before;
}

float SoundBuffer::sampleAt(std::uint32_t frame, std::uint16_t channel) const {
    const std::size_t at = static_cast<std::size_t>(frame) * format_.blockAlign + channel * (format_.bitsPerSample / 8);
    // 8-bit samples are unsigned around 128, so 0 becomes -1.0 and 128 silence; 16-bit ones are
    // signed, low byte first.
    if (format_.bitsPerSample == 8) return (static_cast<int>(data_[at]) - 128) / 128.0f;
    const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8)));
    return v / 32768.0f;
}

long SoundBuffer::mixInto(float* mix, std::size_t outFrames, std::uint16_t outChannels, std::uint32_t outRate) {
    if (!playing_) return -1;
    const double total = frameCount();
    // Source frames per output frame: 22050 Hz into 44100 gives 0.5, so each source frame is used
    // twice, without interpolation.
    const double step = static_cast<double>(format_.samplesPerSecond) / outRate;
    // Attenuation in hundredths of a decibel to a linear gain.
    const float gain = static_cast<float>(std::pow(10.0, volume_ / 2000.0));
    for (std::size_t i = 0; i < outFrames; ++i) {
        const auto frame = static_cast<std::uint32_t>(cursor_);
        for (std::uint16_t ch = 0; ch < outChannels; ++ch) {
            float s;
            if (format_.channels == 1) {
                s = sampleAt(frame, 0);
            } else if (outChannels == 1) {
                s = 0.5f * (sampleAt(frame, 0) + sampleAt(frame, 1));
            } else {
                s = sampleAt(frame, ch);
            }
            mix[i * outChannels + ch] += s * gain;
        }
        cursor_ += step;
        if (cursor_ >= total) {
            if (looping_) {
                // A remainder, not one subtraction, because a step can be longer than a very short
                // buffer.
                cursor_ = std::fmod(cursor_, total);
            } else {
                finish();
                return static_cast<long>(i + 1);
            }
        }
    }
    return -1;
}

}  // namespace platform::sound
