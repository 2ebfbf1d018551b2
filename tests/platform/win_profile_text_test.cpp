// Tests of profile text: sections and keys found without case, lines kept as written.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/profile_source.h"
#include "platform/win/profile_text.h"

namespace {

using platform::win::ProfileText;

// A settings file as a user might leave it after editing it by hand.
const char* const kHandEdited =
    "; settings written by the module\r\n"
    "[Common]\r\n"
    "  UnitSystem = 1  \r\n"
    "PanelVolume=80\r\n"
    "; FlightPath=C:\\old\r\n"
    "Quoted=\"  keep inner blanks  \"\r\n"
    "Empty=\r\n"
    "NoEquals line\r\n"
    "Twice=first\r\n"
    "Twice=second\r\n"
    "\r\n"
    "[ keys ]\r\n"
    "Toggle=F1\r\n"
    "[COMMON]\r\n"
    "Late=from second copy\r\n";

// defaultText may be null. The text in expected is compared with the buffer and its length with
// the count getString returns, so it must fit the test's 64 bytes with a terminator.
struct ReadCase {
    const char* section;
    const char* key;
    const char* defaultText;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of ReadCase. The null checks matter because streaming a null char pointer is
// undefined.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << "[" << (c.section ? c.section : "null") << "] " << (c.key ? c.key : "null");
}

class ProfileTextRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileTextRead, ReadsAsTheHostWould) {
    const ReadCase& c = GetParam();
    ProfileText profile(kHandEdited);
    char buffer[64];
    std::size_t n = profile.getString(c.section, c.key, c.defaultText, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(n, std::string(c.expected).size());
}

// No value in the text is "x", so a row with that default cannot pass when its key is not found.
// The Toggle row also shows that the header "[ keys ]" matches without its inner blanks.
INSTANTIATE_TEST_SUITE_P(
    HandEditedFile, ProfileTextRead,
    ::testing::Values(ReadCase{"Common", "UnitSystem", "x", "1"},          // blanks around key and value
                      ReadCase{"common", "unitsystem", "x", "1"},          // letter case of section and key
                      ReadCase{" COMMON ", "PANELVOLUME", "x", "80"},      // blanks around the asked names
                      ReadCase{"Common", "FlightPath", "none", "none"},    // a commented-out key is missing
                      ReadCase{"Common", "Quoted", "x", "  keep inner blanks  "},
                      ReadCase{"Common", "Empty", "x", ""},                // present and empty is not missing
                      ReadCase{"Common", "NoEquals line", "dflt", "dflt"},
                      ReadCase{"Common", "Twice", "x", "first"},
                      ReadCase{"Keys", "Toggle", "x", "F1"},
                      ReadCase{"Common", "Late", "x", "from second copy"},  // a repeated section still counts
                      ReadCase{"Keys", "UnitSystem", "dflt", "dflt"},       // the key of another section
                      ReadCase{"Missing", "Any", "default  ", "default"},   // default cut of trailing blanks
                      ReadCase{"Missing", "Any", nullptr, ""}));

// The terminator takes its place out of the given size: 5 bytes hold "0123" and return 4, 1 byte
// holds the terminator alone and returns 0. A null buffer returns 0 even with a size of 10.
TEST(ProfileText, CutsAValueToTheCallersBuffer) {
    ProfileText profile("[S]\nK=0123456789\n");
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(profile.getString("S", "K", "", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "0123");
    char one[1] = {'x'};
    EXPECT_EQ(profile.getString("S", "K", "", one, 1), 0u);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(profile.getString("S", "K", "", nullptr, 10), 0u);
}

// Reading stops at the first character that cannot belong to the number, so "-7x" gives -7 and
// "abc" gives 0, not the default 5. A number too large for an int is held at 2147483647.
TEST(ProfileText, ReadsIntegersLikeTheHost) {
    ProfileText profile("[S]\nA= 42 \nB=-7x\nC=abc\nD=\nE=99999999999\n");
    EXPECT_EQ(profile.getInt("S", "A", 5), 42);
    EXPECT_EQ(profile.getInt("S", "B", 5), -7);
    EXPECT_EQ(profile.getInt("S", "C", 5), 0);
    EXPECT_EQ(profile.getInt("S", "D", 5), 5);  // an empty value reads as the default
    EXPECT_EQ(profile.getInt("S", "E", 5), 2147483647);
    EXPECT_EQ(profile.getInt("S", "Missing", 5), 5);
}

TEST(ProfileText, ListsSectionsAndKeysAsTerminatedNames) {
    ProfileText profile("[One]\na=1\nbb=2\n[Two]\n");
    char buffer[32];
    std::size_t n = profile.getString("one", nullptr, "", buffer, sizeof buffer);
    // n counts each name with its terminator but not the one closing the list: "a" and "bb" take 2
    // + 3 = 5, and n + 1 = 6 takes in the last. The expected string needs its length given, or it
    // would end at the first null.
    EXPECT_EQ(std::string(buffer, n + 1), std::string("a\0bb\0\0", 6));
    n = profile.getString(nullptr, nullptr, "", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n + 1), std::string("One\0Two\0\0", 9));
    // Too small: the last name is cut and two terminators end the list.
    char small[5];
    n = profile.getString(nullptr, nullptr, "", small, sizeof small);
    // When the list is cut, neither of the two terminators is counted: 5 bytes less 2 give 3.
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(std::string(small, 5), std::string("One\0\0", 5));
}

TEST(ProfileTextWrite, ChangesOnlyTheKeysLine) {
    ProfileText profile(kHandEdited);
    ASSERT_TRUE(profile.write("COMMON", "panelvolume", "35"));
    std::string expected = kHandEdited;
    expected.replace(expected.find("PanelVolume=80"), 14, "PanelVolume=35");
    EXPECT_EQ(profile.text(), expected);
}

// The new line goes straight after x=1, so the blank line and the comment stay in front of [B]. It
// ends in \n alone, like the rest of this text.
TEST(ProfileTextWrite, AddsAKeyAtTheEndOfItsSectionBeforeBlankLines) {
    ProfileText profile("[A]\nx=1\n\n; about B\n[B]\ny=2\n");
    ASSERT_TRUE(profile.write("a", "New", "v"));
    EXPECT_EQ(profile.text(), "[A]\nx=1\nNew=v\n\n; about B\n[B]\ny=2\n");
}

TEST(ProfileTextWrite, RepeatedSectionChangesTheKeyWhereItStandsAndAddsToTheFirstCopy) {
    ProfileText profile(kHandEdited);
    ASSERT_TRUE(profile.write("common", "LATE", "changed"));
    ASSERT_TRUE(profile.write("Common", "New", "v"));
    std::string expected = kHandEdited;
    // 21 is the length of "Late=from second copy". The 14 below covers "Twice=second" and its
    // \r\n, which puts New last in the first [Common], ahead of the blank line.
    expected.replace(expected.find("Late=from second copy"), 21, "Late=changed");
    expected.insert(expected.find("Twice=second\r\n") + 14, "New=v\r\n");
    EXPECT_EQ(profile.text(), expected);
}

TEST(ProfileTextWrite, AddsAMissingSectionAtTheEnd) {
    ProfileText empty;
    ASSERT_TRUE(empty.write("Common", "Unit", "0"));
    EXPECT_EQ(empty.text(), "[Common]\r\nUnit=0\r\n");

    // The unfinished x=1 line has to be ended first, or [B] would run on into its value. The added
    // lines take their \n from the text, while the empty text above gets \r\n.
    ProfileText noFinalBreak("[A]\nx=1");
    ASSERT_TRUE(noFinalBreak.write("B", "y", "2"));
    EXPECT_EQ(noFinalBreak.text(), "[A]\nx=1\n\n[B]\ny=2\n");
    EXPECT_EQ(*noFinalBreak.find("A", "x"), "1");
}

TEST(ProfileTextWrite, RefusesWhatWouldNotReadBack) {
    const std::string before = "[S]\nk=v\n";
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"S", "k", "two\nlines"},        // would add a line of its own
        {"S", "k", "cr\rhere"},
        {"S", "a=b", "v"},               // would read back as key "a"
        {"S", "", "v"},
        {"S", "   ", "v"},
        {"S", ";k", "v"},                // would read back as a comment
        {"S]x", "k", "v"},
        {"S\n[T", "k", "v"},
        {nullptr, "k", "v"},
    };
    for (const auto& c : cases) {
        ProfileText profile(before);
        // A refused write must leave no trace, so each row starts from a fresh profile and checks
        // the text as well as the result.
        EXPECT_FALSE(profile.write(c.section, c.key, c.value)) << (c.key ? c.key : "null");
        EXPECT_EQ(profile.text(), before);
    }
}

TEST(ProfileTextWrite, NullValueDeletesTheKeyAndNullKeyTheSection) {
    ProfileText profile("[A]\nx=1\ny=2\n[B]\nx=3\n[a]\nz=4\n");
    ASSERT_TRUE(profile.write("A", "X", nullptr));
    EXPECT_EQ(profile.text(), "[A]\ny=2\n[B]\nx=3\n[a]\nz=4\n");
    // A null key removes both copies of the section, [A] and [a], with the keys under them.
    ASSERT_TRUE(profile.write("a", nullptr, nullptr));
    EXPECT_EQ(profile.text(), "[B]\nx=3\n");
}

// Read as part of the first line, the mark would hide the [Common] header: getInt would return its
// default 0, and write would add a second [Common] at the end.
TEST(ProfileText, SkipsAnEditorsByteOrderMarkAndKeepsIt) {
    const std::string edited = "\xEF\xBB\xBF[Common]\r\nUnitSystem=1\r\n";
    ProfileText profile(edited);
    EXPECT_EQ(profile.getInt("Common", "UnitSystem", 0), 1);
    ASSERT_TRUE(profile.write("Common", "UnitSystem", "0"));
    EXPECT_EQ(profile.text(), "\xEF\xBB\xBF[Common]\r\nUnitSystem=0\r\n");
}

// Only what find returns is checked, so the blanks may be dropped on writing or on reading.
TEST(ProfileTextWrite, ValueReadsBackTrimmed) {
    ProfileText profile;
    ASSERT_TRUE(profile.write("S", "K", "  padded  "));
    EXPECT_EQ(*profile.find("S", "K"), "padded");
}

TEST(ProfileMemorySource, ReadsLikeTheFileRules) {
    platform::win::ProfileMemorySource source("[Layout]\nX = 12\nName=FL_100\n");
    char buffer[16];
    source.getString("LAYOUT", "name", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "FL_100");
    EXPECT_EQ(source.getInt("layout", "x", 0), 12);
    EXPECT_EQ(source.getInt("layout", "y", -3), -3);
}

}  // namespace
