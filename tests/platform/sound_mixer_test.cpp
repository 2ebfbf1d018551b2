// Tests of the software mixer behind the sound device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_result.h"
#include "platform/sound/wav_file.h"
#include "tests/platform/sound_test_files.h"

namespace {

using namespace platform::sound;
using sound_test::TempFolder;

// A mixer on the manual clock with its device open at 22050 Hz stereo.
class SoundMixerTest : public ::testing::Test {
protected:
    // The device must be open before the output format is set, or the mixer answers
    // kSoundNotInitialized. A fatal failure here makes the test framework skip the test body.
    void SetUp() override {
        mixer.setManualClock(true);
        ASSERT_EQ(mixer.openDevice(), kSoundOk);
        ASSERT_EQ(mixer.setOutputFormat(PcmFormat::pcm(2, 22050, 16)), kSoundOk);
    }

    // A mono 16-bit buffer of frames at rate, every sample at level.
    std::unique_ptr<SoundBuffer> constant(const std::string& name, std::uint32_t rate, std::uint32_t frames,
                                          std::int16_t level, std::uint32_t flags = kBufferControlVolume) {
        BufferDescription d;
        d.flags = flags;
        d.format = PcmFormat::pcm(1, rate, 16);
        d.bytes = frames * 2;
        std::unique_ptr<SoundBuffer> b;
        // Not an ASSERT, which can't be used in a function that returns a value; a refused buffer
        // goes back to the caller as null instead.
        EXPECT_EQ(mixer.createBuffer(d, name, b), kSoundOk);
        if (!b) return b;
        auto mem = b->memory();
        // Samples are stored low byte first: 8000 is 0x1F40, so 0x40 and then 0x1F. The cast to
        // unsigned before the shift keeps a negative level's sign out of it: -1000 is 0xFC18,
        // giving 0x18 and 0xFC.
        for (std::uint32_t i = 0; i < frames; ++i) {
            mem[2 * i] = static_cast<std::uint8_t>(level);
            mem[2 * i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(level) >> 8);
        }
        return b;
    }

    // Reduces the record to its kinds, so a test can compare the whole order of events at once.
    std::vector<SoundEventKind> kinds() const {
        std::vector<SoundEventKind> k;
        for (const SoundEvent& e : mixer.events()) k.push_back(e.kind);
        return k;
    }

    SoundMixer mixer;
};

TEST_F(SoundMixerTest, DeviceAndBufferCreationRefuseWhatCannotPlay) {
    SoundMixer none;
    none.setDeviceAvailable(false);
    EXPECT_EQ(none.openDevice(), kSoundNoDevice);
    std::unique_ptr<SoundBuffer> b;
    BufferDescription fine{kBufferControlVolume, 64, PcmFormat::pcm(1, 22050, 16)};
    EXPECT_EQ(none.createBuffer(fine, "x", b), kSoundNotInitialized);
    EXPECT_EQ(none.setOutputFormat(PcmFormat::pcm(2, 22050, 16)), kSoundNotInitialized);

    // Both bad formats start from a consistent one and have a single field spoiled, so each
    // refusal has one cause.
    PcmFormat floatFormat = PcmFormat::pcm(1, 22050, 32);
    floatFormat.formatTag = 3;
    PcmFormat badAlign = PcmFormat::pcm(2, 22050, 16);
    badAlign.blockAlign = 0;
    struct Case {
        const char* what;
        BufferDescription d;
        int result;
    };
    // The sizes for 24 bits and six channels are whole frames (66 / 3 = 22 and 120 / 12 = 10), so
    // only the format can be at fault. In the short row the format is fine, but 3 bytes don't fill
    // a 4-byte stereo frame.
    const std::vector<Case> cases{
        {"float samples", {kBufferControlVolume, 64, floatFormat}, kSoundBadFormat},
        {"24 bits", {kBufferControlVolume, 66, PcmFormat::pcm(1, 22050, 24)}, kSoundBadFormat},
        {"six channels", {kBufferControlVolume, 120, PcmFormat::pcm(6, 22050, 16)}, kSoundBadFormat},
        {"zero block align", {kBufferControlVolume, 64, badAlign}, kSoundBadFormat},
        {"rate 50 Hz", {kBufferControlVolume, 64, PcmFormat::pcm(1, 50, 16)}, kSoundBadFormat},
        {"no bytes", {kBufferControlVolume, 0, PcmFormat::pcm(1, 22050, 16)}, kSoundInvalidParam},
        {"less than one frame", {kBufferControlVolume, 3, PcmFormat::pcm(2, 22050, 16)}, kSoundInvalidParam},
        {"too large", {kBufferControlVolume, SoundBuffer::kMaxBytes + 2, PcmFormat::pcm(1, 22050, 16)}, kSoundInvalidParam},
        {"fine", fine, kSoundOk},
    };
    // The one good row comes last, so b has to be null after every row before it.
    for (const Case& c : cases) {
        EXPECT_EQ(mixer.createBuffer(c.d, "x", b), c.result) << c.what;
        EXPECT_EQ(b != nullptr, c.result == kSoundOk) << c.what;
    }
    EXPECT_EQ(mixer.setOutputFormat(floatFormat), kSoundBadFormat);
}

TEST_F(SoundMixerTest, VolumeRangeAndControlFlag) {
    auto b = constant("v", 22050, 10, 0);
    // Created with no flags, hence without volume control: even a value within the range is
    // refused.
    auto fixed = constant("fixed", 22050, 10, 0, 0);
    EXPECT_EQ(b->setVolume(-1500), kSoundOk);
    EXPECT_EQ(b->setVolume(1), kSoundInvalidParam);
    EXPECT_EQ(b->setVolume(-10001), kSoundInvalidParam);
    // The two refused values have left the last accepted one in place.
    EXPECT_EQ(b->volume(), -1500);
    EXPECT_EQ(b->setVolume(-10000), kSoundOk);
    EXPECT_EQ(fixed->setVolume(-100), kSoundNoVolumeControl);
    // Only the accepted changes are in the record.
    ASSERT_EQ(mixer.events().size(), 2u);
    EXPECT_EQ(mixer.events()[0].volume, -1500);
    EXPECT_EQ(mixer.events()[1].volume, -10000);
}

TEST_F(SoundMixerTest, SinglePlayEndsAfterItsLengthAndLoopsGoOn) {
    auto once = constant("once", 11025, 5512, 100);   // 0.49995 s
    auto loop = constant("loop", 22050, 2205, 100);   // 0.1 s
    const double t0 = mixer.now();
    ASSERT_EQ(once->play(false), kSoundOk);
    ASSERT_EQ(loop->play(true), kSoundOk);
    EXPECT_EQ(loop->status(), kStatusPlaying | kStatusLooping);
    // Once lasts 5512 / 11025 = 0.49995 s: it is still playing at 0.3 s and over at 0.6 s. The
    // loop's 0.1 s has gone round several times by then.
    mixer.advance(0.3);
    EXPECT_EQ(once->status(), kStatusPlaying);
    mixer.advance(0.3);
    EXPECT_EQ(once->status(), 0u);
    EXPECT_EQ(once->position(), 0u);  // a finished play starts again from the beginning
    mixer.advance(10.05);
    EXPECT_EQ(loop->status(), kStatusPlaying | kStatusLooping);
    EXPECT_EQ(loop->stop(), kSoundOk);
    EXPECT_EQ(loop->status(), 0u);
    // Stopping a stopped buffer succeeds and is recorded too; wasPlaying tells the two stops
    // apart.
    EXPECT_EQ(loop->stop(), kSoundOk);

    // A loop never adds a Finished event, however often it goes round, so the only one here
    // belongs to once.
    ASSERT_EQ(kinds(), (std::vector{SoundEventKind::Play, SoundEventKind::Play, SoundEventKind::Finished,
                                    SoundEventKind::Stop, SoundEventKind::Stop}));
    const auto& e = mixer.events();
    EXPECT_TRUE(e[1].looping);
    EXPECT_FALSE(e[0].looping);
    EXPECT_EQ(e[2].buffer, "once");
    EXPECT_NEAR(e[2].time - t0, 5512.0 / 11025, 1e-9);  // when it really ran out, not when it was asked
    EXPECT_NEAR(e[3].time - t0, 10.65, 1e-9);
    EXPECT_TRUE(e[3].wasPlaying);
    EXPECT_FALSE(e[4].wasPlaying);
}

TEST_F(SoundMixerTest, LostBuffersStopAndRestoreOnlyWhenTheDeviceLetsThem) {
    auto b = constant("lost", 22050, 100, 1000);
    ASSERT_EQ(b->play(true), kSoundOk);
    // Takes the memory away, ends the play and makes the next two restores fail. The refused play
    // below doesn't use up one of those two.
    mixer.loseBuffers(2);
    EXPECT_EQ(b->status(), kStatusLost);
    EXPECT_TRUE(b->memory().empty());
    EXPECT_EQ(b->play(false), kSoundBufferLost);
    EXPECT_EQ(b->restore(), kSoundBufferLost);
    EXPECT_EQ(b->restore(), kSoundBufferLost);
    EXPECT_EQ(b->restore(), kSoundOk);
    EXPECT_EQ(b->status(), 0u);
    // The full size is back, 100 frames of 2 bytes, but not the contents: the low byte of 1000 was
    // 0xE8 and now reads 0. The memory is asked for again because the earlier view went with the
    // loss.
    ASSERT_EQ(b->memory().size(), 200u);
    EXPECT_EQ(b->memory()[0], 0);  // restored memory must be filled again
    EXPECT_EQ(b->play(false), kSoundOk);
}

TEST_F(SoundMixerTest, RecordingMixesAtTheBufferVolumeAndRate) {
    TempFolder folder;
    const std::string path = (folder / "mix.wav").string();
    auto full = constant("full", 22050, 22050, 8000);
    auto half = constant("half", 11025, 11025, 8000);   // another rate, so each sample lasts two output frames
    // Volume is in hundredths of a decibel: 10^(-602 / 2000) is about 0.5, which takes 8000 to
    // 4000.
    ASSERT_EQ(half->setVolume(-602), kSoundOk);          // -6.02 dB is half the amplitude
    ASSERT_TRUE(mixer.startRecording(path));
    // Three stretches of 10 ms follow: full alone up to about frame 220, both up to 441, then half
    // alone to the end near 661. The frames checked below, 100, 300 and 600, lie well inside them,
    // away from the joins.
    full->play(false);
    mixer.advance(0.01);
    half->play(false);
    mixer.advance(0.01);
    full->stop();
    mixer.advance(0.01);
    mixer.stopRecording();

    WavFile wav;
    ASSERT_EQ(wav.open(path), kSoundOk) << wav.reason();
    EXPECT_EQ(wav.format().channels, 2);
    EXPECT_EQ(wav.format().samplesPerSecond, 22050u);
    // A frame of 16-bit stereo is 4 bytes.
    const std::uint32_t frames = wav.dataSize() / 4;
    EXPECT_NEAR(frames, 662, 1);  // three times 220.5 frames, the half frames carried over
    std::vector<std::int16_t> pcm(frames * 2);
    wav.read(pcm.data(), frames * 4);
    // Left and right samples alternate, so frame f has its left one at 2 * f and its right one
    // just after.
    auto left = [&](std::uint32_t f) { return pcm[2 * f]; };
    EXPECT_NEAR(left(100), 8000, 2);
    EXPECT_EQ(pcm[2 * 100 + 1], pcm[2 * 100]);   // mono goes to both sides
    EXPECT_NEAR(left(300), 8000 + 4000, 4);      // both together
    EXPECT_NEAR(left(600), 4000, 2);             // only the quieter one is left
}

TEST_F(SoundMixerTest, RecordingStaysAValidFileWhileItGrows) {
    TempFolder folder;
    const std::string path = (folder / "growing.wav").string();
    auto b = constant("tone", 22050, 22050, 1000);
    b->play(true);
    ASSERT_TRUE(mixer.startRecording(path));
    mixer.advance(0.5);
    WavFile wav;
    // The file is opened while the mixer is still recording, so its header must already give the
    // size written so far: 0.5 s at 22050 Hz is 11025 frames.
    ASSERT_EQ(wav.open(path), kSoundOk) << wav.reason();
    EXPECT_EQ(wav.dataSize(), 11025u * 4);
    mixer.stopRecording();
    EXPECT_FALSE(mixer.isRecording());
}

TEST_F(SoundMixerTest, RecordingCannotStartWhereNoFileCanBeWritten) {
    EXPECT_FALSE(mixer.startRecording("/nonexistent-folder/x/mix.wav"));
    EXPECT_FALSE(mixer.isRecording());
}

TEST_F(SoundMixerTest, RecordKeepsTheLatestEvents) {
    auto b = constant("many", 22050, 10, 0);
    const std::size_t extra = 25;
    for (std::size_t i = 0; i < SoundMixer::kMaxEvents + extra; ++i) {
        // The remainder keeps each value within 0 to -9999. A volume out of range would be refused
        // and leave no event, and the counts below would no longer add up.
        b->setVolume(-static_cast<std::int32_t>(i % 10000));
    }
    EXPECT_EQ(mixer.events().size(), SoundMixer::kMaxEvents);
    EXPECT_EQ(mixer.droppedEvents(), extra);
    // The last pass of the loop is the newest event, so it's the oldest ones that were dropped.
    EXPECT_EQ(mixer.events().back().volume, -static_cast<std::int32_t>((SoundMixer::kMaxEvents + extra - 1) % 10000));
}

TEST_F(SoundMixerTest, BuffersOutlivingTheirMixerAnswerNoDevice) {
    std::unique_ptr<SoundBuffer> b;
    {
        SoundMixer local;
        local.openDevice();
        ASSERT_EQ(local.createBuffer({kBufferControlVolume, 8, PcmFormat::pcm(1, 22050, 16)}, "orphan", b), kSoundOk);
        // Left playing on purpose: the mixer goes away at the end of this block with the buffer
        // still in use.
        b->play(true);
    }
    EXPECT_EQ(b->play(false), kSoundNoDevice);
    EXPECT_EQ(b->setVolume(0), kSoundNoDevice);
    EXPECT_EQ(b->stop(), kSoundNoDevice);
    // Destroying the buffer must work as well with its mixer already gone.
    b.reset();
}

TEST_F(SoundMixerTest, WallClockEndsASinglePlay) {
    // A mixer of its own, as the fixture's has been put on the manual clock.
    SoundMixer wall;
    wall.openDevice();
    std::unique_ptr<SoundBuffer> b;
    ASSERT_EQ(wall.createBuffer({kBufferControlVolume, 2 * 221, PcmFormat::pcm(1, 22050, 16)}, "short", b), kSoundOk);
    b->play(false);  // 10 ms
    // 221 frames at 22050 Hz last about 10.02 ms, and the sleep leaves ample room for that. Nobody
    // calls advance, so status itself has to notice that the time is up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(b->status(), 0u);
}

}  // namespace
