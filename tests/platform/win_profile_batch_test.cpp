// Many profile writes in one pass and one replacement of the file, and many
// reads through one index: the same text and the same values as the single
// writes and reads give, at the cost of one pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/profile_file.h"
#include "platform/win/profile_file_batch.h"
#include "platform/win/profile_source.h"
#include "platform/win/profile_text.h"
#include "tests/platform/win_host_folder.h"

namespace {

using namespace platform::win;

// The batch paths are compared with the plain ones on the same text. A batch of key writes must
// give the text that single writes in the same order give, and the indexed source must return what
// a search of the text returns. The file tests then collect writes in a ProfileFileBatch and
// commit them: nothing reaches the file before commit, and one refused write drops the whole
// batch.
const char* const kStart =
    "; a comment\r\n[Alpha]\r\nOne=1\r\n\r\n; about beta\r\n[Beta]\r\nTwo = 2 \r\nthree=\"3\"\r\n\r\n"
    "[alpha]\r\nOne=shadowed\r\nFour=4\r\n[Gamma]\r\nG=g";

// A null value and an empty one differ: the first removes the key, the second leaves it with
// nothing after the equals sign.
struct Op {
    const char* section;
    const char* key;
    const char* value;   // null: delete
};

TEST(ProfileTextBatch, WritesInOnePassGiveTheTextOfWritesOneByOne) {
    // Each row stays within one section, since writeKeys takes a single section name. The rows
    // cover a key written twice, a key deleted and then written again, a section that does not
    // exist yet, a key found only in the second [alpha], and a last line without a line break.
    const std::vector<std::vector<Op>> cases = {
        {{"Alpha", "One", "10"}, {"ALPHA", "five", "5"}, {"Alpha", "Six", "6"}},
        {{"Beta", "two", "22"}, {"Beta", "Three", nullptr}, {"Beta", "New", "n"}, {"Beta", "new", "N2"}},
        {{"Alpha", "One", nullptr}, {"Alpha", "Four", nullptr}, {"Alpha", "One", "back"}},
        {{"Delta", "D", "d"}, {"Delta", "E", "e"}, {"Delta", "D", nullptr}},
        {{"Gamma", "G", nullptr}, {"Gamma", "H", "h"}},
        {{"Gamma", "  Spaced  ", "v"}, {"Gamma", "x", ""}},
    };
    for (const auto& ops : cases) {
        // The single writes serve as the reference, so no expected text has to be spelled out
        // here.
        ProfileText single(kStart), batch(kStart);
        std::vector<ProfileText::KeyWrite> writes;
        for (const Op& op : ops) {
            ASSERT_TRUE(single.write(op.section, op.key, op.value));
            // A string cannot be built from a null pointer, so a deletion is passed as an empty
            // optional.
            writes.emplace_back(op.key, op.value ? std::optional<std::string>(op.value) : std::nullopt);
        }
        ASSERT_TRUE(batch.writeKeys(ops.front().section, writes));
        EXPECT_EQ(batch.text(), single.text()) << ops.front().section << " " << ops.front().key;
    }
}

TEST(ProfileTextBatch, ABatchWithOneRefusedWriteChangesNothing) {
    ProfileText text(kStart);
    for (const char* key : {"bad=key", "", "[x", ";x", "line\nbreak"}) {
        // The valid write comes first, so a batch applied step by step would leave "Fine" behind.
        EXPECT_FALSE(text.writeKeys("Alpha", {{"Fine", "1"}, {key, "v"}})) << key;
    }
    // A line break inside a value would start a new line in the file, so it is refused like a bad
    // key.
    EXPECT_FALSE(text.writeKeys("Alpha", {{"Fine", "a\r\nb"}}));
    EXPECT_FALSE(text.writeKeys("Al]pha", {{"Fine", "1"}}));
    EXPECT_EQ(text.text(), kStart);
}

TEST(ProfileMemorySourceIndex, ReadsWhatTheTextReads) {
    ProfileText text(kStart);
    ProfileMemorySource source(kStart);
    ProfileMemorySource copy = source;   // the copy has an index of its own text
    // The names include other letter case, surrounding blanks, a repeated section and missing
    // entries, 48 pairs in all. For "One" in Alpha, both readers must pick the same one of "1" and
    // "shadowed".
    for (const char* section : {"Alpha", "alpha", "Beta", " beta ", "Gamma", "None"}) {
        for (const char* key : {"One", "one", "Two", "three", "Four", "G", "Missing", " Two "}) {
            char fromText[16], fromIndex[16], fromCopy[16];
            const std::size_t a = text.getString(section, key, "dflt  ", fromText, sizeof fromText);
            const std::size_t b = source.getString(section, key, "dflt  ", fromIndex, sizeof fromIndex);
            copy.getString(section, key, "dflt  ", fromCopy, sizeof fromCopy);
            EXPECT_EQ(a, b) << section << "/" << key;
            EXPECT_STREQ(fromIndex, fromText) << section << "/" << key;
            EXPECT_STREQ(fromCopy, fromText);
            // No entry holds -7, so that result can only be the default.
            EXPECT_EQ(source.getInt(section, key, -7), text.getInt(section, key, -7)) << section << "/" << key;
        }
    }
    // Two bytes are just enough for "1" and its terminator.
    char small[2];
    source.getString("Alpha", "One", "", small, sizeof small);
    EXPECT_STREQ(small, "1");
}

class ProfileBatchFile : public ::testing::Test {
protected:
    veltra_test::TempHostFolder host;
};

TEST_F(ProfileBatchFile, CommitsEveryWriteAtOnceOrNone) {
    host.put("state.cfg", "[Keep]\r\nK=1\r\n");
    ProfileFileBatch batch("state.cfg");
    batch.write("A", "x", "1");
    batch.write("B", "y", "2");
    batch.write("A", "z", "3");
    // Removing the only key leaves the [Keep] heading in place.
    batch.write("Keep", "K", nullptr);
    EXPECT_EQ(host.get("state.cfg"), "[Keep]\r\nK=1\r\n") << "nothing lands before the commit";
    ASSERT_TRUE(batch.commit());
    // New sections follow in the order of their first write, and z joins x under [A] although B
    // was written in between.
    EXPECT_EQ(host.get("state.cfg"), "[Keep]\r\n\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");

    ProfileFileBatch refused("state.cfg");
    refused.write("A", "x", "changed");
    // The change to x before it is valid, yet it must be lost along with this bad key.
    refused.write("A", "bad=key", "1");
    EXPECT_FALSE(refused.commit());
    EXPECT_EQ(host.get("state.cfg"), "[Keep]\r\n\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");

    // A file too large to read is never replaced by what the batch holds.
    host.put("big.cfg", "[A]\r\nx=" + std::string(kProfileFileLimit, 'x') + "\r\n");
    ProfileFileBatch big("big.cfg");
    big.write("A", "y", "1");
    EXPECT_FALSE(big.commit());
    // The text around the long value is 5 + 2 + 2 = 9 bytes, which puts the file just over the
    // limit.
    EXPECT_EQ(host.get("big.cfg").size(), kProfileFileLimit + 9);
    // A batch may be built on a null path, and the commit then fails.
    EXPECT_FALSE(ProfileFileBatch(nullptr).commit());
}

}  // namespace
