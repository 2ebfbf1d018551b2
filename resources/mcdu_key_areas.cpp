/*
 * Turns a point on a key pad into a cell number, and a cell number back into its pixel box and its
 * label. Cells count from 0 along each row, then down, and both label tables follow that order, so
 * a result of padCell can index them directly.
 */
#include "resources/mcdu_key_areas.h"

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
    if (x < pad.x || y < pad.y || x >= pad.x + pad.width || y >= pad.y + pad.height) return -1;
    // Multiplying before dividing spreads leftover pixels over the pad, and the bounds test above
    // keeps row and column inside the grid.
    const int row = rows * (y - pad.y) / pad.height;
    const int column = columns * (x - pad.x) / pad.width;
    return row * columns + column;
}

Box cellBox(const Box& pad, int columns, int rows, int cell) {
    const int c = cell % columns, r = cell / columns;
    // The first pixel whose cell index reaches i.
    auto edge = [](int origin, int size, int parts, int i) { return origin + (i * size + parts - 1) / parts; };
    // On the letter pad, 232 pixels in 5 columns, column 1 starts at offset (232 + 4) / 5 = 47,
    // just where padCell moves from 0 to 1.
    const int x0 = edge(pad.x, pad.width, columns, c), x1 = edge(pad.x, pad.width, columns, c + 1);
    const int y0 = edge(pad.y, pad.height, rows, r), y1 = edge(pad.y, pad.height, rows, r + 1);
    return {x0, y0, x1 - x0, y1 - y0};
}

const char* letterCellLabel(int cell) { return cell >= 0 && cell < kLetterColumns * kLetterRows ? kLetterLabels[cell] : ""; }
const char* digitCellLabel(int cell) { return cell >= 0 && cell < kDigitColumns * kDigitRows ? kDigitLabels[cell] : ""; }

}  // namespace mcdu_keys
