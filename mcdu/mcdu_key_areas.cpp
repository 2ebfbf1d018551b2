/*
 * Turns a point on a key pad into a cell number, counted row by row from the top left, and a cell
 * number into its label.
 */
#include "mcdu/mcdu_key_areas.h"

namespace mcdu_keys {

namespace {
constexpr const char* kLetterLabels[kLetterColumns * kLetterRows] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "-", "+", "OVFY", "CLR",
};
constexpr const char* kDigitLabels[kDigitColumns * kDigitRows] = {"1", "2", "3", "4", "5", "6",
                                                                   "7", "8", "9", ".", "0", "/"};
}  // namespace

int padCell(const Box& pad, int columns, int rows, int x, int y) {
    // The right and bottom edges are outside: x = pad.x + pad.width would give column = columns,
    // which is the first cell of the next row.
    if (x < pad.x || y < pad.y || x >= pad.x + pad.width || y >= pad.y + pad.height) return -1;
    const int row = rows * (y - pad.y) / pad.height;
    const int column = columns * (x - pad.x) / pad.width;
    return row * columns + column;
}

const char* letterCellLabel(int cell) { return cell >= 0 && cell < kLetterColumns * kLetterRows ? kLetterLabels[cell] : ""; }
const char* digitCellLabel(int cell) { return cell >= 0 && cell < kDigitColumns * kDigitRows ? kDigitLabels[cell] : ""; }

}  // namespace mcdu_keys
