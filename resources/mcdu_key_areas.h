#pragma once
// Where the keys lie on the MCDU gauge's bitmap (pixels of the 493 x 791
// background): the gauge's mouse areas and the artwork's key labels both come
// from this table, so a label always sits on the key it names.
#include <span>

namespace mcdu_keys {

struct Box {
    int x, y, width, height;
};

struct KeyArea {
    const char* label;
    Box box;
};

inline constexpr int kGaugeWidth = 493;
inline constexpr int kGaugeHeight = 791;
inline constexpr Box kScreen{76, 44, 341, 286};
inline constexpr Box kHideButton{466, 0, 27, 25};
inline constexpr Box kLetterPad{202, 478, 232, 277};
inline constexpr Box kDigitPad{60, 574, 132, 184};
inline constexpr int kLetterColumns = 5, kLetterRows = 6;
inline constexpr int kDigitColumns = 3, kDigitRows = 4;
inline constexpr int kLineKeyRows[6] = {74, 115, 156, 197, 238, 279};
inline constexpr int kLeftLineKeyX = 17, kRightLineKeyX = 445, kLineKeyWidth = 35, kLineKeyHeight = 24;

// The page keys, in the order of the gauge's handlers.
inline constexpr KeyArea kPageKeys[] = {
    {"DIR", {61, 383, 50, 35}},        {"PROG", {124, 383, 50, 35}},     {"PERF", {185, 383, 50, 35}},
    {"INIT", {248, 383, 50, 35}},      {"DATA", {310, 383, 50, 35}},     {"F-PLN", {61, 430, 50, 35}},
    {"RAD NAV", {124, 430, 50, 35}},   {"FUEL PRED", {185, 430, 50, 35}}, {"MCDU MENU", {374, 430, 50, 35}},
    {"AIRPORT", {61, 477, 50, 35}},    {"NEXT PAGE", {61, 525, 50, 35}}, {"UP", {124, 477, 50, 35}},
    {"DOWN", {124, 525, 50, 35}},      {"DIM", {383, 384, 21, 42}},      {"BRT", {404, 384, 21, 42}},
};

// The cell of a pad under a point; -1 off the pad.
int padCell(const Box& pad, int columns, int rows, int x, int y);
// The pixels of one cell: exactly the points padCell maps to it.
Box cellBox(const Box& pad, int columns, int rows, int cell);
// The key label of a letter-pad cell (0..29) and a digit-pad cell (0..11).
const char* letterCellLabel(int cell);
const char* digitCellLabel(int cell);

}  // namespace mcdu_keys
