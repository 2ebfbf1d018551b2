#pragma once
// The software mixer behind the sound device. It keeps the buffers the device
// made, moves them on with its clock (the wall clock, or a manual clock that
// only the caller advances, so tests and scenario runs are repeatable), records
// every play, stop and volume change, and can mix what plays into a WAV file.
// Panel thread only.
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/pcm_format.h"
#include "platform/sound/sound_buffer.h"
#include "platform/sound/sound_event.h"
#include "platform/sound/wav_writer.h"

namespace platform::sound {

class SoundMixer {
public:
    // The record keeps the latest events; older ones are dropped and counted.
    static constexpr std::size_t kMaxEvents = 65536;
    // One catch-up of the wall clock moves on at most this far, so a long stall
    // (a debugger, a suspended machine) does not stall the panel thread in turn.
    static constexpr double kMaxCatchUpSeconds = 60.0;

    SoundMixer();
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Whether an output device exists; without one the device cannot be opened.
    void setDeviceAvailable(bool available) { deviceAvailable_ = available; }
    int openDevice();
    bool isDeviceOpen() const { return deviceOpen_; }

    int setOutputFormat(const PcmFormat& format);
    const PcmFormat& outputFormat() const { return output_; }

    int createBuffer(const BufferDescription& description, const std::string& name,
                     std::unique_ptr<SoundBuffer>& out);
    std::size_t bufferCount() const { return buffers_.size(); }

    // Manual clock: time moves only through advance(). Wall clock: it follows real time.
    void setManualClock(bool manual);
    void advance(double seconds);
    double now();

    // Every buffer loses its memory and stops; restoring fails this many times before it works.
    void loseBuffers(int failedRestores);

    const std::deque<SoundEvent>& events() const { return events_; }
    std::size_t droppedEvents() const { return droppedEvents_; }
    void clearEvents();

    // Mixes everything that plays from now on into a 16-bit WAV file of the output's channels and rate.
    bool startRecording(const std::string& path);
    void stopRecording();
    bool isRecording() const { return writer_.isOpen(); }

private:
    friend class SoundBuffer;

    void sync();
    void moveOn(double seconds);
    void render(double seconds);
    void record(SoundEventKind kind, const SoundBuffer& buffer, bool flag = false);
    void forget(SoundBuffer* buffer);
    bool takeRestoreFailure();

    bool deviceAvailable_ = true;
    bool deviceOpen_ = false;
    PcmFormat output_{};
    std::vector<SoundBuffer*> buffers_;
    bool manualClock_ = false;
    double time_ = 0.0;
    std::chrono::steady_clock::time_point lastSync_;
    double renderCarry_ = 0.0;   // fraction of an output frame not yet rendered
    int restoreFailures_ = 0;
    std::deque<SoundEvent> events_;
    std::size_t droppedEvents_ = 0;
    WavWriter writer_;
};

// The mixer the module's sound device uses unless it is given another.
SoundMixer& defaultMixer();

}  // namespace platform::sound
