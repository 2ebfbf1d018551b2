/*
 * Draws a number as two parts that share an anchor: high digits in the main font, placed from the
 * lowest leftwards, then a strip of five values in the rolling font. The digits come from
 * integerValue and the vertical movement from the fraction in value, so the two must describe the
 * same quantity. The loop carries m, rolling and previous from digit to digit, so it has to start
 * at the least significant one.
 */
#include "display/rolling_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/layout_keywords.h"
#include "platform/win/beep.h"

namespace gfx = platform::gfx;

namespace {

constexpr int kMaxStripDigits = 9;
constexpr float kDigitAdvance = 0.7f;
constexpr float kLineSpacing = 0.8f;
constexpr float kHighDigitOffset = 0.8f;

std::u16string wide(const char* text) { return std::u16string(text, text + std::strlen(text)); }

std::u16string digitText(int d) { return std::u16string(1, static_cast<char16_t>(u'0' + d)); }

}  // namespace

void drawRollingDigits(gfx::Graphics& g, const gfx::Brush& brush, const gfx::Font& mainFont,
                       const gfx::Font& rollingFont, double value, int integerValue, const RollingDigitsLayout& l) {
    const int D = l.divisor;
    if (D == 0) {
        platform::win::beep(440, 50);
        return;
    }
    const int S = l.step > 0 ? l.step : 1;
    const int N = integerValue;
    const float w = l.rollingBox.width, h = l.rollingBox.height;
    const float px = l.anchor.x, py = l.anchor.y;
    const bool right = (l.alignment & kAnchorRight) != 0;
    // Magnitudes: a negative value shows as its digits (callers show "NEG" first).
    const long long absN = std::llabs(static_cast<long long>(N));
    const double absV = std::fabs(value);
    const long long hi = absN / std::llabs(static_cast<long long>(D));
    const long long lo = absN % std::llabs(static_cast<long long>(D));

    gfx::StringFormat format;
    format.setAlignment(right ? gfx::StringAlignment::far : gfx::StringAlignment::near);
    format.setLineAlignment(gfx::StringAlignment::center);

    // High digits, least significant first.
    const int count = static_cast<int>(std::to_string(hi).size());
    float x = right ? px - kHighDigitOffset * w : px;
    bool rolling = true;
    int previous = 0;
    double m = 0.0;
    double unit = std::fabs(static_cast<double>(D));
    for (int i = 0; i < count; ++i, unit *= 10.0) {
        const long long u = static_cast<long long>(unit);
        const int d = static_cast<int>((absN % (10 * u)) / u);
        const double f = std::fmod(absV, unit) / unit;
        const std::u16string text = digitText(d);
        gfx::RectF box;
        g.measureString(text.c_str(), -1, mainFont, {x, py}, &format, box);
        if (f >= l.threshold && rolling) {
            // A digit after a 9 keeps the offset of the digit below it, so the whole carry moves
            // as one. For value 1995, integerValue 1980 and divisor 100, the 9 has f 0.95 and m
            // 0.5; the 1 has f 0.995 but also moves by half a cell.
            if (previous != 9) m = (f - l.threshold) * 10.0;
            const float y = py + std::trunc(static_cast<float>(m) * h);
            g.drawString(text.c_str(), -1, mainFont, gfx::PointF{x, y}, &format, brush);
            const bool mostSignificant = i == count - 1;
            // A leading 9 rolls to 10, as there is no higher digit to take the carry.
            const std::u16string next = mostSignificant ? wide(std::to_string(d + 1).c_str()) : digitText((d + 1) % 10);
            g.drawString(next.c_str(), -1, mainFont, gfx::PointF{x, y - h}, &format, brush);
        } else {
            g.drawString(text.c_str(), -1, mainFont, gfx::PointF{x, py}, &format, brush);
            // Once a digit rests, those above it rest too: at 1900 the 1 has f 0.9 but must not
            // move.
            rolling = false;
        }
        x -= kDigitAdvance * box.width;
        previous = d;
    }

    // The strip: five lines, the larger above, moving down as the value grows within its step.
    x = right ? px : px + w;
    const int digits = std::clamp(l.rollingDigits, 0, kMaxStripDigits);
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "%%0%dd", digits);
    // With value 1995, integerValue 1980, divisor 100 and step 20, f is 0.75 and the strip reads
    // 40, 60, 80, 00, 20; the 80 lies 0.6 of a cell below the centre.
    const double f = std::fmod(absV, static_cast<double>(S)) / S;
    const long long modulus = std::llabs(static_cast<long long>(D));
    long long k = lo - 2LL * S + modulus;
    for (int j = -2; j <= 2; ++j, k += S) {
        // The second modulus matters for a large step, where k can still be negative: divisor 10,
        // step 8 and lo 0 start at -6, shown as 4.
        const long long shown = ((k % modulus) + modulus) % modulus;
        char text[32];
        std::snprintf(text, sizeof text, pattern, static_cast<int>(shown));
        const std::u16string t = wide(text);
        const float y = py - static_cast<float>((j - f) * h * kLineSpacing);
        g.drawString(t.c_str(), -1, rollingFont, gfx::PointF{x, y}, &format, brush);
    }
}
