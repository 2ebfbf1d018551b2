/*
 * Keeps the clock the buffers play by and turns passed time into finished plays, events and, while
 * a recording is open, mixed samples. sync() measures the wall time since its last run and
 * moveOn() spends it, through render() or by moving positions alone; under a manual clock sync()
 * does nothing and advance() feeds moveOn() instead. Changes to play state, output format or
 * recording call sync() first. buffers_ holds plain pointers to buffers the callers own, so each
 * buffer removes itself when destroyed.
 */
#include "platform/sound/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/sound/sound_result.h"

namespace platform::sound {

namespace {
constexpr std::size_t kRenderFrames = 1024;
}

SoundMixer::SoundMixer() : lastSync_(std::chrono::steady_clock::now()) {}

SoundMixer::~SoundMixer() {
    // Buffers that outlive the mixer answer "no device" from then on.
    for (SoundBuffer* b : buffers_) b->mixer_ = nullptr;
}

int SoundMixer::openDevice() {
    if (!deviceAvailable_) return kSoundNoDevice;
    deviceOpen_ = true;
    return kSoundOk;
}

int SoundMixer::setOutputFormat(const PcmFormat& format) {
    if (!deviceOpen_) return kSoundNotInitialized;
    if (!format.isPlayable()) return kSoundBadFormat;
    sync();
    // A recording under way keeps its own channels and rate, since render() takes them from the
    // writer.
    output_ = format;
    return kSoundOk;
}

int SoundMixer::createBuffer(const BufferDescription& description, const std::string& name,
                             std::unique_ptr<SoundBuffer>& out) {
    out.reset();
    if (!deviceOpen_) return kSoundNotInitialized;
    if (!description.format.isPlayable()) return kSoundBadFormat;
    // At least one whole frame is required; a frame count of 0 would make the loop's fmod yield
    // NaN.
    if (description.bytes < description.format.blockAlign || description.bytes > SoundBuffer::kMaxBytes) {
        return kSoundInvalidParam;
    }
    SoundBuffer* buffer = nullptr;
    try {
        buffer = new SoundBuffer(*this, description, name);
        buffers_.push_back(buffer);
    } catch (const std::bad_alloc&) {
        // Null when the allocation itself failed. When push_back failed, the destructor's forget()
        // simply finds nothing to remove.
        delete buffer;
        return kSoundOutOfMemory;
    }
    out.reset(buffer);
    return kSoundOk;
}

void SoundMixer::forget(SoundBuffer* buffer) { std::erase(buffers_, buffer); }

void SoundMixer::setManualClock(bool manual) {
    sync();
    manualClock_ = manual;
    // Restarted here so that time spent under the manual clock is not caught up on return to the
    // wall clock.
    lastSync_ = std::chrono::steady_clock::now();
}

void SoundMixer::advance(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!manualClock_ || !(seconds > 0.0) || !std::isfinite(seconds)) return;
    moveOn(seconds);
}

double SoundMixer::now() {
    sync();
    return time_;
}

void SoundMixer::sync() {
    if (manualClock_) return;
    const auto t = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(t - lastSync_).count();
    // Set to the full present time, so what exceeds the limit is dropped, not postponed: a
    // 300-second stall moves on 60.
    lastSync_ = t;
    if (elapsed > 0.0) moveOn(std::min(elapsed, kMaxCatchUpSeconds));
}

void SoundMixer::moveOn(double seconds) {
    if (writer_.isOpen()) {
        render(seconds);
    } else {
        for (SoundBuffer* b : buffers_) {
            const double left = b->advanceFrames(seconds * b->format_.samplesPerSecond);
            if (left >= 0.0) {
                const double saved = time_;
                // record() stamps events with time_, so it is moved to the moment of the end for
                // one call. In a one-second step, a 22050 Hz buffer with 11025 frames left
                // finishes at +0.5 s. Events of one step thus come in buffer order, not in order
                // of time.
                time_ += left / b->format_.samplesPerSecond;
                record(SoundEventKind::Finished, *b);
                time_ = saved;
            }
        }
    }
    time_ += seconds;
}

void SoundMixer::render(double seconds) {
    const std::uint16_t channels = writer_.format().channels;
    const std::uint32_t rate = writer_.format().samplesPerSecond;
    const double exact = seconds * rate + renderCarry_;
    auto frames = static_cast<std::size_t>(exact);
    // The fraction goes into the next call, so many short steps lose no output: 2.205 frames
    // render 2 and carry 0.205.
    renderCarry_ = exact - static_cast<double>(frames);
    const double start = time_;
    // Room for two channels, the most isPlayable() allows an output format.
    float mix[kRenderFrames * 2];
    std::int16_t pcm[kRenderFrames * 2];
    std::size_t done = 0;
    while (frames > 0 && writer_.isOpen()) {
        const std::size_t n = std::min(frames, kRenderFrames);
        // Buffers add to the mix, so each block must start from silence.
        std::fill(mix, mix + n * channels, 0.0f);
        for (SoundBuffer* b : buffers_) {
            const long ended = b->mixInto(mix, n, channels, rate);
            if (ended >= 0) {
                time_ = start + static_cast<double>(done + static_cast<std::size_t>(ended)) / rate;
                record(SoundEventKind::Finished, *b);
            }
        }
        for (std::size_t i = 0; i < n * channels; ++i) {
            // Several buffers can add up beyond full scale; a sum of 1.5 is held at 1.0 and
            // becomes 32767 instead of overflowing 16 bits.
            const float v = std::clamp(mix[i], -1.0f, 1.0f);
            pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        }
        // A full disk or the 4 GiB limit ends the recording; what was written stays a valid file.
        if (!writer_.append(pcm, n * channels)) writer_.close();
        frames -= n;
        done += n;
    }
    // moveOn() adds the whole step itself, so the clock goes back to where it began.
    time_ = start;
}

void SoundMixer::loseBuffers(int failedRestores) {
    sync();
    // One count shared by the buffers: with 2, the next two restore() calls on lost buffers fail,
    // whichever they are.
    restoreFailures_ = std::max(0, failedRestores);
    for (SoundBuffer* b : buffers_) {
        b->lost_ = true;
        b->playing_ = false;
        b->looping_ = false;
        record(SoundEventKind::Lost, *b);
    }
}

bool SoundMixer::takeRestoreFailure() {
    if (restoreFailures_ <= 0) return false;
    --restoreFailures_;
    return true;
}

void SoundMixer::record(SoundEventKind kind, const SoundBuffer& buffer, bool flag) {
    if (events_.size() >= kMaxEvents) {
        events_.pop_front();
        ++droppedEvents_;
    }
    SoundEvent e;
    e.kind = kind;
    e.time = time_;
    // Name and volume are copied, so an event stays valid after its buffer has gone.
    e.buffer = buffer.name_;
    e.volume = buffer.volume_;
    if (kind == SoundEventKind::Play) e.looping = flag;
    if (kind == SoundEventKind::Stop) e.wasPlaying = flag;
    events_.push_back(std::move(e));
}

void SoundMixer::clearEvents() {
    events_.clear();
    droppedEvents_ = 0;
}

bool SoundMixer::startRecording(const std::string& path) {
    // Time up to this call is spent before the file opens and stays out of it.
    sync();
    renderCarry_ = 0.0;
    return writer_.open(path, output_.channels, output_.samplesPerSecond);
}

void SoundMixer::stopRecording() {
    // Renders the last stretch into the file before it closes.
    sync();
    writer_.close();
}

SoundMixer& defaultMixer() {
    // Destroyed with the module; buffers released after that find themselves detached.
    static SoundMixer mixer;
    return mixer;
}

}  // namespace platform::sound
