// Tests of the layout readers: numbers, lists, colours and keywords read from a data-file section.
#include <gtest/gtest.h>

#include <string>

#include "display/profile_readers.h"
#include "tests/platform/win_host_folder.h"

namespace {

using platform::win::ProfileMemorySource;

// A layout section as it might be written by hand: odd case, blanks, comments.
const std::string kLayout =
    std::string(
    "; the primary display\n"
    "[pfd]\n"
    "Int = 42\n"
    "NegInt=-17px\n"
    "Word=abc\n"
    "Real= 2.5\n"
    "Nan=nan\n"
    "Huge=1e300\n"
    "Empty=\n"
    "Undefined=<UNDEFINDED>\n"
    "UndefinedPlus=<UNDEFINDED>!\n"
    "YesMixed=yEs\n"
    "Off=OFF\n"
    "Two=2\n"
    "Label=FL_100\n"
    "Degrees=270\xB0_T\n"
    "Font=bold_italic\n"
    "Limit=scale\n"
    "Anchor=center_right\n"
    "BadAnchor=MIDDLE\n"
    "Point=12.5,-3\n"
    "PointX=7\n"
    "PointSkip=,5\n"
    "PointBlank= 1 , 2 \n"
    "Box=0,200,180,800\n"
    "BoxShort=10,20\n"
    "List=1-2.5-3\n"
    "ListGap=10--5\n"
    "ListWord=1-x-3\n"
    "ListLong=1-2-3-4-5-6\n"
    "Amber=amber\n"
    "Rgb=255,128\n"
    "RgbFull=1,2,3\n"
    "RgbWide=256,-1,513\n"
    "Clear=Transparent\n") +
    "Long=" + std::string(120, 'q') + "\n";

// Googletest builds a new fixture for each TEST_F, so every test here starts with its own source
// holding the whole of kLayout.
class Readers : public ::testing::Test {
protected:
    ProfileMemorySource layout{std::string(kLayout)};
};

TEST_F(Readers, Integers) {
    // The default 9 differs from every number parsed here, so a result of 9 shows that the default
    // was used. An absent key and a value that is exactly the undefined marker take it. An empty
    // value or a plain word is present and reads 0, and so does the marker with one character
    // more. Digits count up to the first other character: -17px gives -17.
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"INT", 42}, {"NegInt", -17}, {"Word", 0}, {"Empty", 0},
                 {"Undefined", 9}, {"Absent", 9}, {"UndefinedPlus", 0}};
    for (const auto& c : cases) EXPECT_EQ(ReadInt(layout, "PFD", c.key, 9), c.expected) << c.key;
    // The key exists, but under [pfd]; a section the text lacks gives the default.
    EXPECT_EQ(ReadInt(layout, "ND", "Int", 9), 9);
}

TEST_F(Readers, Reals) {
    EXPECT_FLOAT_EQ(ReadFloat(layout, "PFD", "Real", 1.f), 2.5f);
    EXPECT_FLOAT_EQ(ReadFloat(layout, "PFD", "Word", 1.f), 0.f);
    // The text nan must come out as 0. A real NaN would fail this check, since it compares unequal
    // to everything.
    EXPECT_FLOAT_EQ(ReadFloat(layout, "PFD", "Nan", 1.f), 0.f);
    EXPECT_FLOAT_EQ(ReadFloat(layout, "PFD", "Huge", 1.f), 0.f);  // beyond a float
    EXPECT_FLOAT_EQ(ReadFloat(layout, "PFD", "Undefined", 1.f), 1.f);
    EXPECT_DOUBLE_EQ(ReadDouble(layout, "PFD", "Real", 1.0), 2.5);
    // The same text that is 0 as a float keeps its value here, because 1e300 fits a double.
    EXPECT_DOUBLE_EQ(ReadDouble(layout, "PFD", "Huge", 1.0), 1e300);
    EXPECT_DOUBLE_EQ(ReadDouble(layout, "PFD", "Absent", 1.0), 1.0);
}

TEST_F(Readers, CharactersAndBooleans) {
    EXPECT_EQ(ReadChar(layout, "PFD", "Word", 'z'), 'a');
    // A key with nothing after the equals sign counts as present, so the result is the null
    // character and not the default z.
    EXPECT_EQ(ReadChar(layout, "PFD", "Empty", 'z'), '\0');
    EXPECT_EQ(ReadChar(layout, "PFD", "Absent", 0x141), 'A');  // the low byte of the default
    // The default 7 is neither 0 nor 1, so it marks each value that was not accepted as a yes or
    // no. Numbers such as 42 and 2 fall back to it, and so does an empty value, which ReadInt
    // would take as 0.
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"YesMixed", 1}, {"Off", 0}, {"Int", 7}, {"Two", 7}, {"Empty", 7}, {"Undefined", 7}};
    for (const auto& c : cases) EXPECT_EQ(ReadBool(layout, "PFD", c.key, 7), c.expected) << c.key;
}

TEST_F(Readers, Texts) {
    // An underscore in a value from the section becomes a blank; the defaults NO_DATA and A_B
    // below keep theirs.
    EXPECT_EQ(ReadString(layout, "PFD", "Label", "x"), "FL 100");
    EXPECT_EQ(ReadString(layout, "PFD", "Absent", "NO_DATA"), "NO_DATA");  // the default untouched
    // The layout holds 120 letters under this key; the text is cut after 98.
    EXPECT_EQ(ReadString(layout, "PFD", "Long", "x"), std::string(98, 'q'));
    EXPECT_EQ(ReadString(layout, "PFD", "UndefinedPlus", "x"), "<UNDEFINDED>!");
    // The single byte B0 in the section becomes the one UTF-16 character for the degree sign.
    EXPECT_EQ(ReadWideText(layout, "PFD", "Degrees", u"x"), u"270° T");
    EXPECT_EQ(ReadWideText(layout, "PFD", "Absent", u"A_B"), u"A_B");
}

TEST_F(Readers, EnumerationsByName) {
    // The result is the zero-based place of the name in the table, matched without regard to case.
    // The count limits the search: with 4, places 0 to 3 are tried, so scale at place 3 is found,
    // and with 3 it is not.
    EXPECT_EQ(ReadEnum(layout, "PFD", "Font", 5, kFontStyleNames, -1), 3);
    // The limit-mark keys use only the first three names: "SCALE" is then unknown.
    EXPECT_EQ(ReadEnum(layout, "PFD", "Limit", 4, kLimitMarkNames, -1), 3);
    EXPECT_EQ(ReadEnum(layout, "PFD", "Limit", 3, kLimitMarkNames, -1), -1);
    EXPECT_EQ(ReadEnum(layout, "PFD", "Word", 5, kFontStyleNames, -1), -1);
    EXPECT_EQ(ReadEnum(layout, "PFD", "Absent", 5, kFontStyleNames, 2), 2);
    // A count beyond the table reads only the table.
    EXPECT_EQ(ReadEnum(layout, "PFD", "Font", 1000, kFontStyleNames, -1), 3);
    // A negative count matches no name, even though this one is in the table.
    EXPECT_EQ(ReadEnum(layout, "PFD", "Font", -1, kFontStyleNames, -1), -1);
}

TEST_F(Readers, Anchors) {
    EXPECT_EQ(ReadAnchor(layout, "PFD", "Anchor", 0), 0x44);
    EXPECT_EQ(ReadAnchor(layout, "PFD", "BadAnchor", 0x0A), 0x0A);
    EXPECT_EQ(ReadAnchor(layout, "PFD", "Absent", 0x12), 0x12);
    // Each code joins one horizontal and one vertical bit: left 0x01, centre 0x02, right 0x04, and
    // top 0x08, base 0x10, bottom 0x20, centre 0x40. CENTER_RIGHT is 0x40 + 0x04 = 0x44. A single
    // word means the top edge, so CENTER equals TOP_CENTER, 0x0A, and not CENTER_CENTER, 0x42.
    struct Case {
        const char* word;
        int code;
    } cases[] = {{"LEFT", 0x09},          {"TOP_LEFT", 0x09},      {"BOTTOM_LEFT", 0x21},  {"BASE_LEFT", 0x11},
                 {"CENTER_LEFT", 0x41},   {"RIGHT", 0x0C},         {"TOP_RIGHT", 0x0C},    {"BOTTOM_RIGHT", 0x24},
                 {"BASE_RIGHT", 0x14},    {"CENTER_RIGHT", 0x44},  {"CENTER", 0x0A},       {"TOP_CENTER", 0x0A},
                 {"BOTTOM_CENTER", 0x22}, {"BASE_CENTER", 0x12},   {"CENTER_CENTER", 0x42}};
    for (const auto& c : cases) {
        ProfileMemorySource one(std::string("[S]\nA=") + c.word + "\n");
        // The default -1 equals none of the codes, so a word that is not recognised shows up as a
        // mismatch.
        EXPECT_EQ(ReadAnchor(one, "S", "A", -1), c.code) << c.word;
    }
}

TEST_F(Readers, Points) {
    struct Case {
        const char* key;
        const char* defaultText;
        float x, y;
    } cases[] = {
        {"Point", "", 12.5f, -3},
        {"PointX", "", 7, 0},       // a missing y is 0, whatever was read before
        {"PointSkip", "", 5, 0},    // empty fields are skipped
        {"PointBlank", "", 1, 2},
        {"Word", "", 0, 0},
        {"Absent", "4,6", 4, 6},    // the default text, parsed the same way
        {"Undefined", "8", 8, 0},
        {"Absent", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        // Point holds 12.5,-3, so a value carried over would show as y = -3 in the PointX row,
        // which expects 0.
        ReadPoint(layout, "PFD", "Point", "");  // leaves nothing behind for the next read
        LayoutPoint p = ReadPoint(layout, "PFD", c.key, c.defaultText);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.key;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.key;
    }
}

TEST_F(Readers, Boxes) {
    // The four numbers are two corners, left, top, right and bottom, not a corner and a size:
    // 0,200,180,800 gives width 180 - 0 and height 800 - 200 = 600.
    LayoutBox b = ReadBox(layout, "PFD", "Box", "");
    EXPECT_FLOAT_EQ(b.x, 0);
    EXPECT_FLOAT_EQ(b.y, 200);
    EXPECT_FLOAT_EQ(b.width, 180);
    EXPECT_FLOAT_EQ(b.height, 600);
    // Only a corner: an empty box there, never a negative size.
    b = ReadBox(layout, "PFD", "BoxShort", "");
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.y, 20);
    EXPECT_FLOAT_EQ(b.width, 0);
    EXPECT_FLOAT_EQ(b.height, 0);
    // The default text goes through the same corner arithmetic: 15 - 5 = 10 and 25 - 5 = 20.
    b = ReadBox(layout, "PFD", "Absent", "5,5,15,25");
    EXPECT_FLOAT_EQ(b.width, 10);
    EXPECT_FLOAT_EQ(b.height, 20);
}

TEST_F(Readers, NumberLists) {
    // The nines show which slots are written: a list of three leaves values[3] as it was.
    double values[4] = {9, 9, 9, 9};
    EXPECT_EQ(ReadNumberList(layout, "PFD", "List", values, 4), 3);
    EXPECT_DOUBLE_EQ(values[0], 1);
    EXPECT_DOUBLE_EQ(values[1], 2.5);
    EXPECT_DOUBLE_EQ(values[2], 3);
    EXPECT_DOUBLE_EQ(values[3], 9);
    // The hyphen separates fields and empty fields are dropped, so 10--5 is 10 and 5, not 10 and
    // -5.
    EXPECT_EQ(ReadNumberList(layout, "PFD", "ListGap", values, 4), 2);
    EXPECT_DOUBLE_EQ(values[0], 10);
    EXPECT_DOUBLE_EQ(values[1], 5);
    EXPECT_EQ(ReadNumberList(layout, "PFD", "ListWord", values, 4), 3);
    EXPECT_DOUBLE_EQ(values[1], 0);  // a field that is no number reads 0 and keeps its place
    EXPECT_DOUBLE_EQ(values[2], 3);
}

TEST_F(Readers, NumberListStopsAtTheCallersCapacity) {
    // The list has six numbers and the call allows three; the last two slots are guards that would
    // reveal a write past the limit.
    double values[5] = {0, 0, 0, -1, -1};
    EXPECT_EQ(ReadNumberList(layout, "PFD", "ListLong", values, 3), 3);
    EXPECT_DOUBLE_EQ(values[2], 3);
    EXPECT_DOUBLE_EQ(values[3], -1);  // untouched past the capacity
    EXPECT_DOUBLE_EQ(values[4], -1);
    // A null array is accepted and counts 0, whatever capacity is passed.
    EXPECT_EQ(ReadNumberList(layout, "PFD", "ListLong", nullptr, 3), 0);
}

TEST_F(Readers, NumberListOfAMissingKeyIsZeroed) {
    // With no list to read, the slots up to the capacity are set to 0, unlike a short list, which
    // leaves the slots after its last number alone.
    double values[3] = {4, 5, 6};
    EXPECT_EQ(ReadNumberList(layout, "PFD", "Undefined", values, 3), 0);
    for (double v : values) EXPECT_EQ(v, 0.0);
}

TEST(ParseColor, NamesAndNumbers) {
    // Red is the lowest byte, then green, then blue: 255,128 is 0x0080FF, with the missing blue as
    // 0. Each part keeps its low byte, so 256,-1,513 becomes 00, FF and 01, which is 0x01FF00.
    // Unknown names and empty text give 0, the same value as black.
    struct Case {
        const char* text;
        ColorRef value;
    } cases[] = {
        {"BLACK", 0x000000}, {"white", 0xFFFFFF}, {"Grey", 0x646464},  {"RED", 0x0000FF},
        {"green", 0x00FF00}, {"BLUE", 0xFF0000},  {"cyan", 0xFFFF00},  {"YELLOW", 0x00FFFF},
        {"Magenta", 0xFF00FF}, {"amber", 0x0096FF}, {"255,128", 0x0080FF}, {"1,2,3", 0x030201},
        {"256,-1,513", 0x01FF00}, {"", 0}, {"PURPLE", 0}, {"10", 0x00000A},
    };
    for (const auto& c : cases) {
        int flag = 0;
        EXPECT_EQ(ParseColor(c.text, &flag), c.value) << c.text;
        EXPECT_EQ(flag, 0) << c.text;
    }
    int flag = 0;
    // Transparent also returns 0, so the flag is what tells it from black. The flag pointer may be
    // left out, as the next calls do.
    EXPECT_EQ(ParseColor("transparent", &flag), 0u);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(ParseColor("TRANSPARENT"), 0u);
    EXPECT_EQ(ParseColor(nullptr), 0u);
}

TEST_F(Readers, ColoursWithTheTransparencyFlag) {
    // Starting at 1 makes the clearing visible: an ordinary colour must bring it back to 0.
    int flag = 1;
    EXPECT_EQ(ReadColor(layout, "PFD", "Amber", "WHITE", &flag), 0x0096FFu);
    EXPECT_EQ(flag, 0);  // cleared before parsing
    EXPECT_EQ(ReadColor(layout, "PFD", "Clear", "WHITE", &flag), 0u);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(ReadColor(layout, "PFD", "Absent", "0,255,0", &flag), 0x00FF00u);
    EXPECT_EQ(flag, 0);
    // The default is colour text parsed like a value, so it can raise the flag too.
    EXPECT_EQ(ReadColor(layout, "PFD", "Undefined", "TRANSPARENT", &flag), 0u);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(ReadColor(layout, "PFD", "Rgb", "WHITE", nullptr), 0x0080FFu);
    EXPECT_EQ(ReadColorValue(layout, "PFD", "RgbFull", 7), 0x030201u);
    // Here the default is a ready colour number and comes back unchanged; a key that is present
    // but transparent gives 0 instead.
    EXPECT_EQ(ReadColorValue(layout, "PFD", "Absent", 7), 7u);
    EXPECT_EQ(ReadColorValue(layout, "PFD", "Clear", 7), 0u);
}

TEST(ReadersFromAFile, ReadTheSameAsFromMemory) {
    veltra_test::TempHostFolder host;
    // The file has to be in place before the source below reads it. It is stored with forward
    // slashes and opened with backslashes, and both must lead to the same file.
    host.put("Lumavesta/Veltra/Layout.cfg", kLayout);
    platform::win::ProfileFileSource file("Lumavesta\\Veltra\\Layout.cfg");
    ProfileMemorySource memory{std::string(kLayout)};
    for (const char* key : {"Int", "NegInt", "Word", "Undefined", "Absent"})
        EXPECT_EQ(ReadInt(file, "PFD", key, 9), ReadInt(memory, "PFD", key, 9)) << key;
    // Section and key are written in another case than in the layout or the calls above, so the
    // file source must ignore case as well.
    EXPECT_EQ(ReadColor(file, "pfd", "amber", "WHITE", nullptr), 0x0096FFu);
    EXPECT_EQ(ReadString(file, "PFD", "Label", ""), "FL 100");
}

}  // namespace
