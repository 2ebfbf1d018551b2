#pragma once
// The one reader of numbers typed on the MCDU. It reads a number at the start
// of an entry the way a "%d" or "%lf" scan does (leading blanks, an optional
// sign, digits, for a real one optional "." and digits) and stops at the first
// other character; exponents, hex, "INF" and "NAN" are never read. Values
// beyond the type's range saturate.
#include <optional>
#include <string_view>

namespace mcdu_number {

std::optional<int> readInteger(std::u16string_view text);
std::optional<double> readReal(std::u16string_view text);

// The same over a whole entry: the number and nothing else but blanks around
// it, so "1E3", "0X1A" or "12A" read as no number at all.
std::optional<int> readWholeInteger(std::u16string_view text);
std::optional<double> readWholeReal(std::u16string_view text);

}  // namespace mcdu_number
