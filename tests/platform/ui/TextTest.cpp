/*
 * Tests text in three stages: rich text is parsed into styled characters, those are laid out as
 * lines of quads, and a label turns the quads into a mesh. The first two run without a scene on a
 * small made-up font with round measures, so line widths and positions can be worked out by hand.
 * The label test needs the fixture, because a missing glyph is reported with the label's path in
 * the scene.
 */
#include "platform/ui/Text.h"

#include "UiFixture.h"
#include "platform/log/Log.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiFont.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

/// A font baked at 10 px: every glyph 8 × 10 with an advance of 10; no snowman.
std::shared_ptr<const UiFont> testFont() {
    std::vector<UiGlyph> glyphs;
    // Each glyph's box starts 1 right of the pen and 2 below the baseline, which explains the 1
    // and the 2 in the layout checks.
    auto add = [&](char32_t c) { glyphs.push_back({c, {0, 0, 8, 10}, {1, -2}, 10}); };
    for (char32_t c = 'A'; c <= 'Z'; ++c)
        add(c);
    for (char32_t c : std::u32string(U"0123456789关卡点击开始"))
        add(c);
    // A space has no box and moves the pen by 5, half a letter's advance.
    glyphs.push_back({' ', {0, 0, 0, 0}, {0, 0}, 5});
    return UiFont::make(glyphs, 10, 8, -2, 12, 64, 64);
}

const Color32 kWhite{255, 255, 255, 255};

std::vector<StyledChar> parse(std::string_view text, float size = 10) {
    std::vector<StyledChar> out;
    parseRichText(text, true, size, kWhite, out);
    return out;
}

std::u32string codes(const std::vector<StyledChar>& chars) {
    std::u32string s;
    for (const StyledChar& c : chars)
        s += c.codePoint;
    return s;
}

TEST(RichTextTest, TagsSetColourSizeAndBoldAndNest) {
    const auto chars = parse("<color=#FF000080>R<size=20>S<b>B</b></size></color>N");
    ASSERT_EQ(codes(chars), U"RSBN");
    // The last two hex digits are the alpha: 80 is 128.
    EXPECT_EQ(chars[0].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(chars[1].size, 20);
    EXPECT_TRUE(chars[2].bold);
    EXPECT_EQ(chars[2].color, (Color32{255, 0, 0, 128})) << "inner tags keep the outer colour";
    EXPECT_EQ(chars[3].color, kWhite);
    EXPECT_EQ(chars[3].size, 10);
    EXPECT_FALSE(chars[3].bold);
    EXPECT_EQ(parse("<color=red>x</color>")[0].color, (Color32{255, 0, 0, 255}));
}

TEST(RichTextTest, WhatIsNotATagIsShownAsItStands) {
    const struct {
        const char* text;
        const char32_t* shown;
    } cases[] = {
        {"<u>x</u>", U"<u>x</u>"},       // not a tag we know
        {"a<color=red", U"a<color=red"}, // never closed
        {"</b>x", U"</b>x"},             // nothing open
        {"<color=#GG0000>x", U"<color=#GG0000>x"},
        {"<size=-3>x", U"<size=-3>x"},
        {"1 < 2 > 0", U"1 < 2 > 0"},
        {"关卡 7", U"关卡 7"},
    };
    // Text that fails to parse as a tag must come through whole, brackets included, so nothing a
    // user typed disappears.
    for (const auto& c : cases)
        EXPECT_EQ(codes(parse(c.text)), c.shown) << c.text;
    std::vector<StyledChar> plain;
    parseRichText("<b>x</b>", false, 10, kWhite, plain);
    EXPECT_EQ(codes(plain), U"<b>x</b>") << "rich text off";
}

TEST(TextLayoutTest, LinesBreakAtSpacesBetweenCjkCharactersAndAtNewlines) {
    const auto font = testFont();
    TextLayoutResult out;
    const struct {
        const char* text;
        float width;
        int lines;
    } cases[] = {
        {"AAA BBB", 50, 2}, {"AAA BBB", 80, 1},  {"关卡点击", 25, 2}, {"关卡点击", 15, 4},
        {"AB\nCD", 500, 2}, {"ABCDEFGH", 30, 3}, // no break opportunity: cut where it overflows
    };
    for (const auto& c : cases) {
        // "AAA BBB" is 30 + 5 + 30 = 65 wide, so it breaks at 50 and fits in 80. Four CJK
        // characters take 40: two fit on a line of 25 and one on a line of 15. Eight letters at 30
        // split into 3, 3 and 2.
        layoutText(parse(c.text), *font, {0, 0, c.width, 200}, {}, out);
        EXPECT_EQ(out.lineCount, c.lines) << c.text << " in " << c.width;
    }
    layoutText(parse("AAA BBB"), *font, {0, 0, 50, 200}, {}, out);
    // Six quads for seven characters, as the space draws none; quad 3 is therefore the first B.
    ASSERT_EQ(out.quads.size(), 6u);
    EXPECT_FLOAT_EQ(out.quads[3].min.x, 1) << "the second line starts at the left edge";
    EXPECT_FLOAT_EQ(out.quads[0].min.y - out.quads[3].min.y, 12) << "one line height apart";
}

TEST(TextLayoutTest, AlignmentPlacesTheBlock) {
    const auto font = testFont();
    TextLayoutResult out;
    const UiRect rect{100, 200, 100, 60};
    const struct {
        TextAnchor anchor;
        float firstX, baseline;
    } cases[] = {
        // "AB" is 20 wide, one line 12 high; the baseline sits 8 (the ascent) below its top.
        {TextAnchor::UpperLeft, 100 + 1, 260 - 8},
        {TextAnchor::MiddleCenter, 140 + 1, 230 + 6 - 8},
        {TextAnchor::LowerRight, 180 + 1, 200 + 12 - 8},
    };
    for (const auto& c : cases) {
        // For the centre, x is 100 + (100 - 20) / 2 = 140. The line's top is half its height above
        // the middle, 230 + 6 = 236, and the baseline 8 below that, at 228.
        layoutText(parse("AB"), *font, rect, {c.anchor, 1, true}, out);
        ASSERT_EQ(out.quads.size(), 2u);
        EXPECT_FLOAT_EQ(out.quads[0].min.x, c.firstX) << static_cast<int>(c.anchor);
        // The glyph box reaches 2 below the baseline.
        EXPECT_FLOAT_EQ(out.quads[0].min.y, c.baseline - 2) << static_cast<int>(c.anchor);
    }
}

class TextTest : public test::UiFixture {};

TEST_F(TextTest, AMissingGlyphIsLeftOutAndReportedOnceWithTheLabelsPath) {
    SceneObject& c = canvas("UI").object();
    Text& label = element(c, "Title", {0, 0}, {1, 1}).object().addComponent<Text>();
    label.setFont(testFont());
    label.text = "A☃B☃";
    // Has to exist before the first build, which is when the missing glyph is logged.
    LogCapture capture;
    VertexHelper vh;
    label.buildMesh(vh, {0, 0, 500, 100});
    // The second build replaces the first, so the count stays at 2 × 4 vertices and does not grow
    // to 16.
    label.buildMesh(vh, {0, 0, 500, 100});
    EXPECT_EQ(vh.vertexCount(), 8) << "two glyphs drawn";
    EXPECT_EQ(label.missingGlyphs({0, 0, 500, 100}), std::vector<char32_t>{U'☃'});
    // One message, although the snowman stands twice in the text and the mesh was built twice.
    EXPECT_EQ(capture.count("UI/Title"), 1);
    EXPECT_TRUE(capture.contains("U+2603"));

    label.text = "<b>A</b>";
    label.buildMesh(vh, {0, 0, 500, 100});
    EXPECT_EQ(vh.vertexCount(), 8) << "bold draws the glyph twice";
}

} // namespace
} // namespace wm
