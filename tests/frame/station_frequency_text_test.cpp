// The frequency text of a station: its BCD frequency, its DME channel or dashes.
#include <gtest/gtest.h>

#include <optional>

#include "frame/base/frequency_text.h"

namespace {

TEST(StationFrequencyText, BcdElseTheDmeChannelElseDashes) {
    struct Case {
        std::optional<std::uint32_t> bcd;
        const char16_t* channel;
        const char16_t* expected;
    } cases[] = {
        {0x1142000, u"", u"114.200"},     {0x1142000, u"089X", u"114.200"}, {0x3200000, u"", u"320.000"},
        {std::nullopt, u"110X", u"116.300"}, {std::nullopt, u"070Y", u"112.350"}, {std::nullopt, u"", u"---.---"},
        {0, u"", u"000.000"},             {std::nullopt, u"17X", u"000.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(stationFrequencyText(c.bcd, c.channel), c.expected);
}

}  // namespace
