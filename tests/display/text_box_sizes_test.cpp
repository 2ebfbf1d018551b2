// The text box sizes a display keeps: each box is the one measuring the text
// gives, placed by the format; a text's size follows the font it is asked in
// (face, size and symbol map each count), many texts stay told apart, and past
// the limit the sizes start again and still come out right.
#include <gtest/gtest.h>

#include <string>

#include "display/text_box_sizes.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font_family.h"
#include "tests/platform/gfx_test_support.h"

namespace {

namespace gfx = platform::gfx;

class TextBoxSizesTest : public gfxtest::GfxTest {
protected:
    gfx::RectF measured(const gfx::Font& font, std::u16string_view text) {
        gfx::RectF box{};
        EXPECT_EQ(g.measureString(text.data(), static_cast<int>(text.size()), font, {0, 0}, nullptr, box),
                  gfx::Status::ok);
        return box;
    }
    void expectSize(const gfx::Font& font, std::u16string_view text) {
        const gfx::RectF want = measured(font, text);
        const gfx::RectF got = sizes.boxAt(g, font, text, {0, 0}, nullptr);
        EXPECT_EQ(got.width, want.width) << std::string(text.begin(), text.end());
        EXPECT_EQ(got.height, want.height) << std::string(text.begin(), text.end());
    }
    gfx::Bitmap bitmap{64, 64, gfx::PixelFormat::rgb24};
    gfx::Graphics g{bitmap};
    TextBoxSizes sizes;
};

TEST_F(TextBoxSizesTest, BoxesArePlacedByTheFormatAboutTheAnchor) {
    const gfx::Font font(gfx::FontFamily(u"Courier"), 20);
    const gfx::RectF m = measured(font, u"KOPAG");
    using A = gfx::StringAlignment;
    struct Case { A along, across; float x, y; };
    const Case cases[] = {{A::near, A::near, 100, 50},
                          {A::center, A::near, 100 - m.width / 2, 50},
                          {A::far, A::center, 100 - m.width, 50 - m.height / 2},
                          {A::near, A::far, 100, 50 - m.height}};
    for (const Case& c : cases) {
        gfx::StringFormat format;
        format.setAlignment(c.along);
        format.setLineAlignment(c.across);
        const gfx::RectF box = sizes.boxAt(g, font, u"KOPAG", {100, 50}, &format);
        EXPECT_FLOAT_EQ(box.x, c.x);
        EXPECT_FLOAT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, m.width);
        EXPECT_EQ(box.height, m.height);
    }
    const gfx::RectF none = sizes.boxAt(g, font, u"", {7, 8}, nullptr);
    EXPECT_EQ(none.x, 7);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(sizes.size(), 1u);
}

TEST_F(TextBoxSizesTest, ASizeFollowsTheFontItIsAskedIn) {
    // The same texts in turn in fonts that differ by size, face or symbol map only:
    // each must come out as that font measures it, however often asked before.
    const gfx::Font fonts[] = {{gfx::FontFamily(u"Courier"), 20}, {gfx::FontFamily(u"Courier"), 26},
                               {gfx::FontFamily(u"Arial"), 20}, {gfx::FontFamily(u"Wingdings"), 20},
                               {gfx::FontFamily(u"Arial Narrow"), 20}};
    ASSERT_EQ(fonts[2].faceId(), fonts[3].faceId());
    ASSERT_NE(fonts[2].usesSymbolMap(), fonts[3].usesSymbolMap());
    ASSERT_NE(measured(fonts[2], u"\u00DF").width, measured(fonts[3], u"\u00DF").width);
    for (int round = 0; round < 2; ++round)
        for (const gfx::Font& font : fonts)
            for (std::u16string_view text : {u"KOPAG", u"KOPAG ", u"W", u"\u00DF", u"FL350"}) expectSize(font, text);
    EXPECT_EQ(sizes.size(), 25u);
}

TEST_F(TextBoxSizesTest, ManyTextsStayApartAndTheLimitStartsAgain) {
    const gfx::Font font(gfx::FontFamily(u"Arial"), 18);
    auto text = [](int i) {
        std::u16string t;
        for (int n = i; n > 0 || t.empty(); n /= 7) t.push_back(static_cast<char16_t>(u'A' + n % 7));
        return t;
    };
    // Texts of many lengths and letters, past the 4096 kept: each asked twice, the
    // second time after a thousand others.
    for (int i = 0; i < 5000; ++i) {
        expectSize(font, text(i));
        if (i >= 1000) expectSize(font, text(i - 1000));
    }
    EXPECT_LE(sizes.size(), 4096u);
    EXPECT_GT(sizes.size(), 0u);
}

}  // namespace
