/*
 * Pairs the words of a layout with numbers, as constants fixed at compile time. The colour and
 * anchor tables carry the value beside each word, so their rows may change order without changing
 * a value. The remaining tables are bare word lists in which the position is the value, so a word
 * inserted or moved renumbers those behind it; new words belong at the end.
 */
#pragma once
// The words of the display layouts: colour names, anchor words and the
// keyword tables whose index is the value a layout key stands for. Every
// display uses the same tables; a key may use only a leading part of one.
#include <array>
#include <cstdint>

// Windows colour value 0x00BBGGRR: red in the low byte.
using ColorRef = std::uint32_t;

// AMBER shows the byte order: 0x0096FF is red 0xFF, green 0x96 and blue 0.
struct NamedColor {
    const char* name;
    ColorRef value;
};

// "TRANSPARENT" is read as 0 with the transparency flag set.
inline constexpr std::array<NamedColor, 10> kColorNames{{
    {"BLACK", 0x000000},
    {"WHITE", 0xFFFFFF},
    {"GREY", 0x646464},
    {"RED", 0x0000FF},
    {"GREEN", 0x00FF00},
    {"BLUE", 0xFF0000},
    {"CYAN", 0xFFFF00},
    {"YELLOW", 0x00FFFF},
    {"MAGENTA", 0xFF00FF},
    {"AMBER", 0x0096FF},
}};
// Kept apart from the colour table because its value 0 is also BLACK's; only the flag tells the
// two apart.
inline constexpr const char* kTransparentColorName = "TRANSPARENT";

// Anchor codes of text placement: one horizontal and one vertical bit.
inline constexpr int kAnchorLeft = 0x01;
// Centred horizontally; the vertical counterpart is kAnchorMiddle, so CENTER_CENTER is 0x02 | 0x40
// = 0x42.
inline constexpr int kAnchorCenter = 0x02;
inline constexpr int kAnchorRight = 0x04;
inline constexpr int kAnchorTop = 0x08;
inline constexpr int kAnchorBaseline = 0x10;
inline constexpr int kAnchorBottom = 0x20;
inline constexpr int kAnchorMiddle = 0x40;

struct AnchorWord {
    const char* word;
    int code;
};

// Each code holds exactly one horizontal and one vertical bit. LEFT, RIGHT and CENTER alone mean
// the top, so they share their codes with TOP_LEFT, TOP_RIGHT and TOP_CENTER, and a code does not
// lead back to a single word.
inline constexpr std::array<AnchorWord, 15> kAnchorWords{{
    {"LEFT", kAnchorLeft | kAnchorTop},
    {"TOP_LEFT", kAnchorLeft | kAnchorTop},
    {"BOTTOM_LEFT", kAnchorLeft | kAnchorBottom},
    {"BASE_LEFT", kAnchorLeft | kAnchorBaseline},
    {"CENTER_LEFT", kAnchorLeft | kAnchorMiddle},
    {"RIGHT", kAnchorRight | kAnchorTop},
    {"TOP_RIGHT", kAnchorRight | kAnchorTop},
    {"BOTTOM_RIGHT", kAnchorRight | kAnchorBottom},
    {"BASE_RIGHT", kAnchorRight | kAnchorBaseline},
    {"CENTER_RIGHT", kAnchorRight | kAnchorMiddle},
    {"CENTER", kAnchorCenter | kAnchorTop},
    {"TOP_CENTER", kAnchorCenter | kAnchorTop},
    {"BOTTOM_CENTER", kAnchorCenter | kAnchorBottom},
    {"BASE_CENTER", kAnchorCenter | kAnchorBaseline},
    {"CENTER_CENTER", kAnchorCenter | kAnchorMiddle},
}};

// The font style values of the drawing layer, 0 to 4.
inline constexpr std::array<const char*, 5> kFontStyleNames{"REGULAR", "BOLD", "ITALIC", "BOLD_ITALIC", "UNDERLINE"};
// The array sizes are written out: a word too many does not compile, but a word too few leaves a
// null pointer at the end.
inline constexpr std::array<const char*, 4> kFontQualityNames{"DEFAULT", "SINGLE_BIT", "ANTIALIASED", "CLEAR_TYPE"};
inline constexpr std::array<const char*, 5> kFrameShapeNames{"NONE", "RECTANGLE", "ROUND_RECTANGLE", "CIRCLE", "OVAL"};
inline constexpr std::array<const char*, 3> kFrameExtentNames{"NONE", "FULL", "TOP"};
inline constexpr std::array<const char*, 3> kBarShapeNames{"NONE", "V_SHAPE", "BAR_SHAPE"};
// The values also work as bits: LEFT is 1, RIGHT is 2 and BOTH is 3, the two together.
inline constexpr std::array<const char*, 4> kSideNames{"NONE", "LEFT", "RIGHT", "BOTH"};
inline constexpr std::array<const char*, 2> kSpeedModeNames{"ABSOLUTE", "RELATIVE"};
inline constexpr std::array<const char*, 4> kLimitMarkNames{"NONE", "LINE", "DOTS", "SCALE"};
// Value 0 is FULL here, not an absence as in the tables that begin with NONE. HUNDREDS (1) and
// HUNDREDTH (3) are different words.
inline constexpr std::array<const char*, 5> kTapeDigitNames{"FULL", "HUNDREDS", "THOUSANDS", "HUNDREDTH", "THOUSANDTH"};
inline constexpr std::array<const char*, 3> kDisplayConditionNames{"NEVER", "ON_SIGNAL", "ALWAYS"};
inline constexpr std::array<const char*, 4> kGroundAspectNames{"NONE", "HATCH", "BAR", "DOUBLE_BAR"};
inline constexpr std::array<const char*, 3> kVerticalSpeedShapeNames{"SCALE", "NEEDLE", "ARC"};
inline constexpr std::array<const char*, 3> kBaroFormatNames{"NONE", "IN_HG", "MB"};
inline constexpr std::array<const char*, 2> kHeadingScaleShapeNames{"TAPE", "DISC"};
inline constexpr std::array<const char*, 2> kTickOrientationNames{"INTERIOR", "EXTERIOR"};
inline constexpr std::array<const char*, 3> kLineStyleNames{"NONE", "DASHED", "FULL"};
inline constexpr std::array<const char*, 2> kCompassModeNames{"ARC", "ROSE"};
inline constexpr std::array<const char*, 4> kPointerShapeNames{"NONE", "THIN", "THICK", "TRIANGLE"};
inline constexpr std::array<const char*, 3> kFixIndexDisplayNames{"NONE", "NORTH_ONLY", "ALL_DIRECTIONS"};
inline constexpr std::array<const char*, 6> kGaugeTypeNames{"NONE", "QUADRANT", "RING", "BAR", "STACK", "TEXT"};
inline constexpr std::array<const char*, 2> kUnitNames{"US", "METRIC"};
inline constexpr std::array<const char*, 2> kOrientationNames{"HORIZONTAL", "VERTICAL"};
// The rows are not groups of equal length, so count words and not rows: SQUARE is 4, LONG_DIAMOND
// 7, STAR 8 and RECTANGLE 15.
inline constexpr std::array<const char*, 16> kMarkerShapeNames{
    "NONE",          "LINE",           "TRIANGLE",       "LINE_TRIANGLE",           "SQUARE",
    "CIRCLE",        "DIAMOND",        "LONG_DIAMOND",   "STAR",                    "AP_SHAPE_SMALL",
    "AP_SHAPE_BIG",  "AP_SHAPE_SMALL_MIRRORED", "AP_SHAPE_BIG_MIRRORED", "DOUBLE_TRIANGLE",
    "DOUBLE_TRIANGLE_MIRRORED", "RECTANGLE"};
// THICK is 3 here but 2 in kPointerShapeNames, so an index has meaning only with its own table.
inline constexpr std::array<const char*, 5> kNeedleArrowShapeNames{"NONE", "THIN", "DOUBLE", "THICK", "END"};
