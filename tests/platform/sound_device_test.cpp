// Tests of the sound device stand-in: buffers, volume, play, loop, stop and status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crt/trace.h"
#include "platform/sound/sound_device.h"
#include "platform/sound/sound_result.h"
#include "tests/platform/sound_test_files.h"

namespace {

using namespace platform::sound;
using namespace sound_test;

// Collects trace lines while a test runs.
class TraceLines {
public:
    // The sink captures this, so the object has to stay where it was built for as long as the sink
    // is set.
    TraceLines() {
        platform::crt::setTraceLevel(1);
        platform::crt::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Takes the sink away before lines is destroyed; a later trace line would otherwise be pushed
    // into a dead vector. It runs on a failed ASSERT as well, since that only returns from the
    // test.
    ~TraceLines() {
        platform::crt::setTraceSink(nullptr);
        platform::crt::setTraceLevel(0);
    }
    std::vector<std::string> lines;
};

class SoundDeviceTest : public ::testing::Test {
protected:
    // On the manual clock, time moves only when a test calls advance, so play positions don't
    // depend on how fast the machine runs.
    void SetUp() override { mixer.setManualClock(true); }
    // Brings the device to the state most tests start from. Priority level comes first because
    // setting the output format is refused without it. A failed ASSERT here leaves only this
    // helper, so the test that called it carries on.
    void open() {
        ASSERT_EQ(device.initialize(nullptr, kCooperativePriority), kSoundOk);
        ASSERT_EQ(device.setPrimaryBufferFormat(2, 22050, 16), kSoundOk);
    }
    std::string put(const std::string& name, const Bytes& bytes) {
        writeFile(folder / name, bytes);
        return (folder / name).string();
    }
    // Declared before device, which is built on it, and therefore destroyed after it.
    SoundMixer mixer;
    SoundDevice device{mixer};
    TempFolder folder;
};

TEST_F(SoundDeviceTest, InitialisationAndOutputFormat) {
    std::unique_ptr<SoundSample> sample;
    // The file itself is good, so the refusal can only come from the device not being initialised
    // yet.
    EXPECT_EQ(device.createSound(sample, put("a.wav", constantWav(22050, 10, 1)), kBufferControlVolume),
              kSoundNotInitialized);
    EXPECT_EQ(device.setPrimaryBufferFormat(2, 22050, 16), kSoundNotInitialized);

    SoundMixer silent;
    silent.setDeviceAvailable(false);
    SoundDevice none(silent);
    EXPECT_EQ(none.initialize(nullptr, kCooperativePriority), kSoundNoDevice);
    EXPECT_FALSE(none.isInitialized());

    ASSERT_EQ(device.initialize(nullptr, kCooperativeNormal), kSoundOk);
    EXPECT_EQ(device.setPrimaryBufferFormat(2, 22050, 16), kSoundInvalidParam);  // needs priority
    ASSERT_EQ(device.initialize(nullptr, kCooperativePriority), kSoundOk);
    EXPECT_EQ(device.setPrimaryBufferFormat(3, 22050, 16), kSoundBadFormat);
    EXPECT_EQ(device.setPrimaryBufferFormat(2, 22050, 12), kSoundBadFormat);
    EXPECT_EQ(device.setPrimaryBufferFormat(2, -1, 16), kSoundBadFormat);
    // One channel of 8 bits is 1 byte a frame, so 44100 frames a second are 44100 bytes.
    ASSERT_EQ(device.setPrimaryBufferFormat(1, 44100, 8), kSoundOk);
    EXPECT_EQ(mixer.outputFormat().blockAlign, 1);
    EXPECT_EQ(mixer.outputFormat().averageBytesPerSecond, 44100u);
    // Two channels of 16 bits are 4 bytes a frame: 22050 * 4 = 88200 bytes a second. The format
    // may be set again on an open device.
    ASSERT_EQ(device.setPrimaryBufferFormat(2, 22050, 16), kSoundOk);
    EXPECT_EQ(mixer.outputFormat().blockAlign, 4);
    EXPECT_EQ(mixer.outputFormat().averageBytesPerSecond, 88200u);
}

TEST_F(SoundDeviceTest, SoundIsFilledFromItsFileAndNamedAfterIt) {
    open();
    // Six values in two channels make three frames, with both signs and the largest 16-bit value
    // among them.
    const std::vector<std::int16_t> values{5, -5, 1000, -1000, 0, 32767};
    std::unique_ptr<SoundSample> sample;
    ASSERT_EQ(device.createSound(sample, put("switch.wav", pcmWav(2, 22050, values)), kBufferControlVolume), kSoundOk);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->buffer().name(), "switch");
    const Bytes expected = samples16(values);
    auto mem = sample->buffer().memory();
    // Comparing whole byte vectors also catches a buffer that is longer or shorter than the file's
    // data.
    EXPECT_EQ(Bytes(mem.begin(), mem.end()), expected);
}

TEST_F(SoundDeviceTest, RefusedFilesLeaveNoSampleAndSayWhy) {
    open();
    TraceLines trace;
    Bytes floatFmt = formatBody(3, 1, 22050, 32);
    put16(floatFmt, 0);
    struct Case {
        const char* what;
        std::string path;
        int result;
    };
    // The corrupt file is 12 bytes long, but its RIFF header claims 0x7FFFFFFF more. The float
    // file is well formed and is refused for its format tag, 3, hence the different result.
    const std::vector<Case> cases{
        {"missing", (folder / "none.wav").string(), kSoundFileMissing},
        {"corrupt", put("corrupt.wav", Bytes{'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0x7F, 'W', 'A', 'V', 'E'}), kSoundFileCorrupt},
        {"text", put("text.wav", Bytes(100, 'x')), kSoundFileCorrupt},
        {"float samples", put("float.wav", riff({chunk("fmt ", floatFmt), chunk("data", Bytes(16, 0))})), kSoundBadFormat},
    };
    for (const Case& c : cases) {
        // Starts out holding a sample, so the check for null shows that a refused createSound
        // empties the pointer it was given.
        std::unique_ptr<SoundSample> sample = std::make_unique<SoundSample>(nullptr, nullptr);
        trace.lines.clear();
        EXPECT_EQ(device.createSound(sample, c.path, kBufferControlVolume), c.result) << c.what;
        EXPECT_FALSE(sample) << c.what;
        // Fatal, because the next checks read lines[0]. Clearing the lines before each call makes
        // the count that call's own.
        ASSERT_EQ(trace.lines.size(), 1u) << c.what;
        EXPECT_NE(trace.lines[0].find(c.path), std::string::npos) << trace.lines[0];
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(trace.lines[0].rfind("[SOUND]", 0), 0u) << trace.lines[0];
    }
    EXPECT_EQ(mixer.bufferCount(), 0u);
}

TEST_F(SoundDeviceTest, PlayRestoresLostMemoryAndFillsItAgain) {
    open();
    std::unique_ptr<SoundSample> sample;
    const std::vector<std::int16_t> values{11, 22, 33, 44};
    ASSERT_EQ(device.createSound(sample, put("apuRun.wav", pcmWav(1, 22050, values)), kBufferControlVolume), kSoundOk);
    // The device now refuses two restores and grants the third, so play has to keep trying within
    // one call and then load the samples again, as restored memory comes back zeroed.
    mixer.loseBuffers(2);
    EXPECT_EQ(sample->play(-300, true), kSoundOk);
    EXPECT_TRUE(sample->isPlaying());
    auto mem = sample->buffer().memory();
    EXPECT_EQ(Bytes(mem.begin(), mem.end()), samples16(values));
    EXPECT_EQ(sample->buffer().volume(), -300);
    EXPECT_TRUE(sample->buffer().status() & kStatusLooping);
}

TEST_F(SoundDeviceTest, PlayGivesUpWhenTheMemoryNeverComesBack) {
    open();
    std::unique_ptr<SoundSample> sample;
    ASSERT_EQ(device.createSound(sample, put("lost.wav", constantWav(22050, 8, 1)), kBufferControlVolume), kSoundOk);
    // Five refusals more than play's limit, so the device is still refusing when the tries run
    // out.
    mixer.loseBuffers(SoundSample::kMaxRestoreTries + 5);
    EXPECT_EQ(sample->play(0, false), kSoundBufferLost);
    EXPECT_FALSE(sample->isPlaying());
}

TEST_F(SoundDeviceTest, VolumesAreClampedAndStopRewinds) {
    open();
    std::unique_ptr<SoundSample> sample;
    ASSERT_EQ(device.createSound(sample, put("tone.wav", constantWav(22050, 22050, 1)), kBufferControlVolume), kSoundOk);
    struct Case {
        std::int32_t asked, used;
    };
    // The sample clamps to -10000..0 before the buffer sees the value, as the buffer itself
    // refuses anything outside that range. Both ways in, play and setVolume, are held to it: 1000
    // becomes 0 and -20000 becomes -10000.
    for (Case c : {Case{1000, 0}, Case{-20000, -10000}, Case{-1500, -1500}}) {
        EXPECT_EQ(sample->play(c.asked, false), kSoundOk);
        EXPECT_EQ(sample->buffer().volume(), c.used) << c.asked;
        sample->setVolume(c.asked);
        EXPECT_EQ(sample->buffer().volume(), c.used) << c.asked;
    }
    // A play that has run out also reports position 0, so the half second must end inside the
    // sound for the rewind by stop to show.
    mixer.advance(0.5);
    EXPECT_GT(sample->buffer().position(), 0u);
    sample->stop();
    EXPECT_FALSE(sample->isPlaying());
    EXPECT_EQ(sample->buffer().position(), 0u);
}

}  // namespace
