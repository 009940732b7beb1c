/*
 * Checks how text becomes glyph rectangles: UTF-8 is decoded to code points, a font file is
 * loaded, chosen characters are baked into one sheet, and strings are laid out from that sheet.
 * The decoding and bad-file tests need no installed font. The baking tests share a fixture that
 * loads a system font first and skips when it is absent.
 */
#include "platform/gl/FontAtlas.h"

#include "platform/log/Log.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace wm::gl {
namespace {

const char* const kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

TEST(FontAtlas, Utf8DecodesCodePointsAndReplacesBadBytes) {
    struct Case {
        const char* what;
        std::string text;
        std::u32string expected;
    };
    // One replacement character stands for each bad byte, so the two bytes of a cut-off sequence
    // give two. A lead byte with no continuation after it does not swallow the ASCII that follows.
    // The literals are split because a hex escape takes in every hex digit after it, and a and b
    // are hex digits.
    const Case cases[] = {
        {"ascii", "a/1", U"a/1"},
        {"cjk", "关卡 3", U"关卡 3"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"cut short at the end", "a\xE5\x85", U"a\uFFFD\uFFFD"},
        {"lead then ascii",
         "\xE5"
         "ab",
         U"\uFFFDab"},
        {"empty", "", U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeUtf8(c.text), c.expected);
    }
}

TEST(FontAtlas, UnreadableFontsNameTheFile) {
    const std::string folder = std::string(WM_BINARY_DIR) + "/font-test";
    std::filesystem::create_directories(folder);
    const std::string notFont = folder + "/not-a-font.ttf";
    {
        // The file is closed before it is loaded, so the buffered text is on disk and the failure
        // comes from the content rather than from an empty file.
        std::FILE* f = std::fopen(notFont.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("this is no font at all, just some words", f);
        std::fclose(f);
    }
    struct Case {
        std::string path, problem;
    };
    for (const Case& c : {Case{folder + "/missing.ttf", "cannot open"}, Case{notFont, "not a font"}}) {
        std::string error;
        EXPECT_EQ(FontFile::load(c.path, error), nullptr);
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

class FontAtlasBaked : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp keeps the test body from running, so the bodies
        // can dereference font_ unchecked.
        if (!std::filesystem::exists(kFont)) GTEST_SKIP() << kFont << " is not installed";
        std::string error;
        font_ = FontFile::load(kFont, error);
        ASSERT_NE(font_, nullptr) << error;
    }
    std::shared_ptr<const FontFile> font_;
};

TEST_F(FontAtlasBaked, OnlyTheAskedGlyphsAreBakedAndTextLaysOutFromThem) {
    // Thirteen characters are baked. Neither x nor the space is among them, which the lookups and
    // the layout below depend on.
    const auto atlas = FontAtlas::bake(*font_, "关卡0123456789/", 32, 5);
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->image() && atlas->image()->valid());
    EXPECT_LE(atlas->image()->width, 256) << "a dozen glyphs need a small sheet";
    EXPECT_NE(atlas->glyph(U'关'), nullptr);
    EXPECT_NE(atlas->glyph(U'7'), nullptr);
    EXPECT_EQ(atlas->glyph(U'x'), nullptr);
    EXPECT_GT(atlas->ascent(), 0);
    EXPECT_LT(atlas->descent(), 0);

    // Every glyph's texels lie inside the sheet and carry ink.
    const Image& image = *atlas->image();
    std::vector<ScreenRect> rects;
    atlas->draw("关卡 12/3", {100, 50}, {1, 0, 0, 1}, rects);
    // The string has seven characters: two ideographs, a space, then 1, 2, / and 3. Dropping the
    // space leaves six rectangles, so index 2 is the digit 1.
    ASSERT_EQ(rects.size(), 6u) << "one rect per visible glyph; the space is only an advance";
    float lastRight = 0;
    for (const ScreenRect& r : rects) {
        EXPECT_EQ(r.textureId, 5u);
        EXPECT_EQ(r.texture, atlas->image());
        EXPECT_EQ(r.color.r, 1);
        EXPECT_GT(r.max.x, r.min.x);
        EXPECT_GT(r.max.y, r.min.y);
        // Neighbouring boxes may overlap by up to 4 pixels; more than that counts as a pen that
        // failed to advance.
        EXPECT_GE(r.min.x, lastRight - 4) << "glyphs advance left to right";
        lastRight = r.max.x;
        // uv at min is the glyph's bottom left: a smaller u and a larger v than at max.
        EXPECT_LT(r.uvMin.x, r.uvMax.x);
        EXPECT_GT(r.uvMin.y, r.uvMax.y);
        int ink = 0;
        // Rows grow with v and the glyph's top has the smaller v, so the scan runs from uvMax.y to
        // uvMin.y. The + 3 picks the alpha byte of each four-byte texel, and one above 128 counts
        // as ink.
        for (int y = int(r.uvMax.y * image.height); y < int(r.uvMin.y * image.height); ++y)
            for (int x = int(r.uvMin.x * image.width); x < int(r.uvMax.x * image.width); ++x)
                ink += image.rgba[(std::size_t(y) * image.width + x) * 4 + 3] > 128;
        EXPECT_GT(ink, 0);
    }
    // Digits sit on the baseline: their boxes reach from about it to below the ascent.
    EXPECT_NEAR(rects[2].min.y, 50, 2);
    EXPECT_LT(rects[2].max.y, 50 + atlas->ascent() + 1);

    // Measures scale with the text and leave room for characters it does not have.
    const float one = atlas->measure("12");
    EXPECT_NEAR(atlas->measure("12", 0.5f), one / 2, 1e-3f);
    EXPECT_GT(atlas->measure("1x2"), one);
    std::vector<ScreenRect> scaled;
    // Drawn at the origin, so the whole of max.y comes from the glyph and doubles with the scale;
    // any other pen height would add an unscaled offset.
    atlas->draw("1", {0, 0}, {1, 1, 1, 1}, scaled, 2);
    std::vector<ScreenRect> plain;
    atlas->draw("1", {0, 0}, {1, 1, 1, 1}, plain);
    ASSERT_EQ(scaled.size(), 1u);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_NEAR(scaled[0].max.y, plain[0].max.y * 2, 1e-3f);
}

// An atlas without a single visible glyph, or of size zero, comes back as null, so callers have to
// test the result.
TEST_F(FontAtlasBaked, NothingToBakeGivesNoAtlas) {
    EXPECT_FALSE(FontAtlas::bake(*font_, "   ", 32, 1)) << "spaces only";
    EXPECT_FALSE(FontAtlas::bake(*font_, "关", 0, 1)) << "no size";
    EXPECT_TRUE(FontAtlas::bake(*font_, "关", 400, 1)) << "a big glyph grows the sheet";
}

} // namespace
} // namespace wm::gl
