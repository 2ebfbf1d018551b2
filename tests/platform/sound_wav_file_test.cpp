// Tests of the WAV reader: the RIFF chunks it accepts and the files it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/sound/sound_result.h"
#include "platform/sound/wav_file.h"
#include "tests/platform/sound_test_files.h"

namespace {

using platform::sound::WavFile;
using namespace sound_test;

// The tests build small WAV files in memory, write them into a temporary folder and open them
// through WavFile, then check the status code, the format, the data size and the bytes read back.
// Accepted files must yield exactly their data. Refused ones must leave the reader closed with a
// reason set. Tables of cases run through one loop, with a fresh reader for each case so that no
// state carries over. The later tests cover limits: the number of chunks walked, the largest data
// size, a file that shrinks while open, and random damage.
class WavFileTest : public ::testing::Test {
protected:
    // Writes through writeFile, which truncates, so loops can reuse one name and each case
    // replaces the file before it. The stream is closed on return, so the bytes are in the file
    // before a reader opens it.
    std::string put(const std::string& name, const Bytes& bytes) {
        writeFile(folder / name, bytes);
        return (folder / name).string();
    }
    // The test framework builds a new fixture for each test, so no test sees the files of another.
    TempFolder folder;
};

TEST_F(WavFileTest, ReadsFormatAndDataAndRereadsAfterReset) {
    // Six samples on two channels make three frames of 4 bytes, 12 bytes in all. The extremes
    // -32768 and 32767 show that bytes pass through unchanged.
    const std::vector<std::int16_t> values{1, -2, 300, -32768, 32767, 7};
    const std::string path = put("stereo.wav", pcmWav(2, 11025, values));
    WavFile wav;
    ASSERT_EQ(wav.open(path), platform::sound::kSoundOk) << wav.reason();
    EXPECT_EQ(wav.format().formatTag, 1);
    EXPECT_EQ(wav.format().channels, 2);
    EXPECT_EQ(wav.format().samplesPerSecond, 11025u);
    EXPECT_EQ(wav.format().bitsPerSample, 16);
    EXPECT_EQ(wav.format().blockAlign, 4);
    EXPECT_EQ(wav.dataSize(), values.size() * 2);

    const Bytes expected = samples16(values);
    // Ten spare bytes filled with 0xAA reveal a write past the data.
    Bytes got(expected.size() + 10, 0xAA);
    EXPECT_EQ(wav.read(got.data(), 4), 4u);
    // The request of 1000 exceeds the 18 bytes left in the buffer, so the reader must cut it to
    // the 8 bytes of sound that remain.
    EXPECT_EQ(wav.read(got.data() + 4, 1000), expected.size() - 4);  // no more than the data
    EXPECT_EQ(wav.read(got.data(), 10), 0u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), got.begin()));
    EXPECT_EQ(got[expected.size()], 0xAA);  // nothing written past what was read

    // After the end has been reached, reset must return to the first data byte, not to the start
    // of the file.
    wav.reset();
    Bytes again(expected.size());
    EXPECT_EQ(wav.read(again.data(), static_cast<std::uint32_t>(again.size())), expected.size());
    EXPECT_EQ(again, expected);
}

TEST_F(WavFileTest, AcceptsTheLayoutsOtherWritersUse) {
    const Bytes data = samples16({10, 20, 30});
    const Bytes fmt = formatBody(1, 1, 22050, 16);
    Bytes fmt18 = fmt;
    put16(fmt18, 0);  // PCM with an explicit empty extra size
    // One 32-bit channel gives a block of 4 bytes, so the 6 data bytes used below are one and a
    // half frames. The file is still expected to open with all 6 bytes reported.
    Bytes floatFmt = formatBody(3, 1, 22050, 32);
    // The body grows from 16 to 20 bytes: the extra-size field, then the two bytes it announces.
    put16(floatFmt, 2);  // another format with two extra bytes
    floatFmt.push_back(0);
    floatFmt.push_back(0);
    // Its chunk takes 8 + 3 + 1 = 12 bytes while its size field says 3. A reader that forgets the
    // pad byte looks for the next chunk one byte too early.
    const Bytes odd{1, 2, 3};  // odd-sized chunk, padded
    struct Case {
        const char* what;
        Bytes file;
        std::uint16_t tag;
    };
    const std::vector<Case> cases{
        {"list chunk first", riff({chunk("LIST", odd), chunk("fmt ", fmt), chunk("data", data)}), 1},
        {"data before format", riff({chunk("data", data), chunk("fmt ", fmt)}), 1},
        {"18-byte PCM format", riff({chunk("fmt ", fmt18), chunk("data", data)}), 1},
        {"format with extra bytes", riff({chunk("fmt ", floatFmt), chunk("data", data)}), 3},
        {"trailing junk after the RIFF", [&] {
             // The RIFF size was fixed before these five bytes were added, so they lie outside the
             // form and must be ignored.
             Bytes b = riff({chunk("fmt ", fmt), chunk("data", data)});
             b.insert(b.end(), 5, 0xEE);
             return b;
         }(), 1},
    };
    for (const Case& c : cases) {
        WavFile wav;
        ASSERT_EQ(wav.open(put("ok.wav", c.file)), platform::sound::kSoundOk) << c.what << ": " << wav.reason();
        EXPECT_EQ(wav.format().formatTag, c.tag) << c.what;
        ASSERT_EQ(wav.dataSize(), data.size()) << c.what;
        Bytes got(data.size());
        wav.read(got.data(), static_cast<std::uint32_t>(got.size()));
        EXPECT_EQ(got, data) << c.what;
    }
}

TEST_F(WavFileTest, RefusesShortCorruptAndForeignFiles) {
    const Bytes data = samples16({1, 2, 3, 4});
    const Bytes fmt = formatBody(1, 1, 22050, 16);
    // The layout is 12 bytes of header, 24 of format chunk and 16 of data chunk, 52 in all. Most
    // broken cases below change one thing in it.
    const Bytes good = riff({chunk("fmt ", fmt), chunk("data", data)});
    // Overwrites a 32-bit little-endian field in a copy, leaving the file's length alone, so that
    // only the claimed size is wrong.
    auto with = [&](std::size_t at, std::uint32_t value) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return b;
    };
    // A chunk's size follows its four-letter id: 12 + 4 = 16 for the format. The data chunk starts
    // at 12 + 8 + 16 = 36, so its size is at 40.
    const std::size_t fmtSizeAt = 16, dataSizeAt = 12 + 8 + 16 + 4;
    Bytes shortFmt = fmt;
    // Cutting the body to 14 bytes drops the bits-per-sample field.
    shortFmt.resize(14);
    Bytes noExtra = formatBody(2, 1, 22050, 4);  // not PCM, and no extra-size field
    Bytes hugeExtra = formatBody(2, 1, 22050, 4);
    // The body ends right after this field, so the 200 bytes it claims would lie beyond the chunk.
    put16(hugeExtra, 200);
    using platform::sound::kSoundFileCorrupt;
    struct Case {
        const char* what;
        Bytes file;
    };
    // The correct RIFF size is 44, so writing 52 claims 8 bytes too many. The huge sizes also
    // catch wrapping sums: the data starts at 44, and 0xFFFFFFF0 + 44 in 32 bits is 28, which
    // would seem to lie inside the file.
    const std::vector<Case> cases{
        {"empty", {}},
        {"shorter than the header", Bytes(good.begin(), good.begin() + 11)},
        {"not RIFF", [&] { Bytes b = good; b[0] = 'X'; return b; }()},
        {"RIFF of another form", [&] { Bytes b = good; b[8] = 'A'; return b; }()},
        {"truncated", Bytes(good.begin(), good.end() - 3)},
        {"RIFF size past the end", with(4, static_cast<std::uint32_t>(good.size()))},
        {"RIFF size of 4 GiB", with(4, 0xFFFFFFFFu)},
        {"format chunk size past the end", with(fmtSizeAt, 0x7FFFFFF0u)},
        {"data chunk size past the end", with(dataSizeAt, 0xFFFFFFF0u)},
        {"data one byte longer than the file", with(dataSizeAt, static_cast<std::uint32_t>(data.size() + 1))},
        {"format of 14 bytes", riff({chunk("fmt ", shortFmt), chunk("data", data)})},
        {"other format without its extra size", riff({chunk("fmt ", noExtra), chunk("data", data)})},
        {"extra bytes past the format chunk", riff({chunk("fmt ", hugeExtra), chunk("data", data)})},
        {"no data", riff({chunk("fmt ", fmt)})},
        {"no format", riff({chunk("data", data)})},
        {"empty data", riff({chunk("fmt ", fmt), chunk("data", {})})},
        {"only a header", riff({})},
    };
    for (const Case& c : cases) {
        WavFile wav;
        EXPECT_EQ(wav.open(put("bad.wav", c.file)), kSoundFileCorrupt) << c.what;
        EXPECT_FALSE(wav.isOpen()) << c.what;
        EXPECT_FALSE(wav.reason().empty()) << c.what;
        char byte;
        // Reading after a failed open is allowed and gives nothing.
        EXPECT_EQ(wav.read(&byte, 1), 0u) << c.what;
    }
}

TEST_F(WavFileTest, ChunksBeforeTheSoundAreWalkedOnlySoFar) {
    const Bytes fmt = formatBody(1, 1, 22050, 16);
    const Bytes data = samples16({1, 2});
    // Puts the given number of empty 8-byte chunks before the format, so the file stays well
    // formed whatever the count.
    auto withJunk = [&](int count) {
        std::vector<Bytes> chunks(static_cast<std::size_t>(count), chunk("junk", {}));
        chunks.push_back(chunk("fmt ", fmt));
        chunks.push_back(chunk("data", data));
        return riff(chunks);
    };
    WavFile wav;
    EXPECT_EQ(wav.open(put("some.wav", withJunk(100))), platform::sound::kSoundOk) << wav.reason();
    // About 800,000 bytes of valid chunks come first, so only a limit on the walk can refuse this
    // file. The same reader still has the previous file open, and the new open must report its own
    // result.
    EXPECT_EQ(wav.open(put("endless.wav", withJunk(100000))), platform::sound::kSoundFileCorrupt);
}

TEST_F(WavFileTest, RefusesWhatIsNoFile) {
    WavFile wav;
    EXPECT_EQ(wav.open((folder / "absent.wav").string()), platform::sound::kSoundFileMissing);
    std::filesystem::create_directories(folder / "dir.wav");
    // A folder exists under this name but counts as a missing file, not a corrupt one.
    EXPECT_EQ(wav.open((folder / "dir.wav").string()), platform::sound::kSoundFileMissing);
}

TEST_F(WavFileTest, RefusesDataLargerThanASoundMayBe) {
    // A sparse file big enough to hold the claimed data, so only the cap can refuse it.
    const std::uint32_t size = WavFile::kMaxDataBytes + 2;
    Bytes head = riff({chunk("fmt ", formatBody(1, 1, 22050, 16))});
    // The RIFF size leaves out its own first 8 bytes but counts the data chunk's 8-byte header,
    // which is appended only below. With a 36-byte head that gives 36 + size.
    const auto riffSize = static_cast<std::uint32_t>(head.size() - 8 + 8 + size);
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
    head.insert(head.end(), {'d', 'a', 't', 'a'});
    put32(head, size);
    const std::string path = put("huge.wav", head);
    // The head now includes the data header, so the length becomes 44 + size and agrees with both
    // size fields.
    std::filesystem::resize_file(path, head.size() + size);
    WavFile wav;
    EXPECT_EQ(wav.open(path), platform::sound::kSoundFileTooLarge);
}

TEST_F(WavFileTest, FileShrinkingAfterOpenGivesShortReads) {
    const std::string path = put("shrink.wav", constantWav(22050, 100, 5));
    WavFile wav;
    ASSERT_EQ(wav.open(path), platform::sound::kSoundOk);
    // The headers take 12 + 24 + 8 = 44 bytes, so 50 of the 200 data bytes remain. The size was
    // checked at open, so read itself must cope with the early end.
    std::filesystem::resize_file(path, 44 + 50);
    Bytes got(200);
    EXPECT_EQ(wav.read(got.data(), 200), 50u);
}

TEST_F(WavFileTest, DamagedFilesNeverClaimMoreDataThanTheFileHolds) {
    // Every prefix and random byte damage of a file with several chunks: either refused,
    // or the data it reports fits within the file and reads without running past it.
    Bytes fmt = formatBody(1, 2, 22050, 16);
    const Bytes good = riff({chunk("LIST", {1, 2, 3, 4, 5}), chunk("fmt ", fmt), chunk("data", samples16({1, 2, 3, 4, 5, 6})),
                             chunk("cue ", {9, 9})});
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::vector<Bytes> damaged;
    // Prefixes go in first, which makes the index equal to the prefix length. The last loop relies
    // on that.
    for (std::size_t n = 0; n < good.size(); ++n) damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    for (int i = 0; i < 400; ++i) {
        Bytes b = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        // A changed byte may receive its old value or hit a harmless place, so some of these files
        // still open.
        for (int f = 0; f < flips; ++f) b[random() % b.size()] = static_cast<std::uint8_t>(random());
        damaged.push_back(std::move(b));
    }
    for (const Bytes& b : damaged) {
        WavFile wav;
        if (wav.open(put("damaged.wav", b)) != platform::sound::kSoundOk) continue;
        ASSERT_LE(wav.dataSize(), b.size());
        // Sixteen bytes more than the reported size are requested, so read has to stop by itself.
        Bytes got(wav.dataSize() + 16);
        EXPECT_LE(wav.read(got.data(), static_cast<std::uint32_t>(got.size())), wav.dataSize());
    }
    // The prefixes are all refused: the RIFF size always claims more than they hold.
    for (std::size_t n = 0; n < good.size(); ++n) {
        WavFile wav;
        EXPECT_NE(wav.open(put("prefix.wav", damaged[n])), platform::sound::kSoundOk) << n;
    }
}

}  // namespace
