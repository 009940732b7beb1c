/*
 * Tests the rectangles that the HUD functions put into a draw list, mostly without rendering them.
 * The first tests check the arithmetic of bars and pips, then count and measure the overlay
 * entries for chosen states. Those on HudOverlayText need an installed CJK font and are skipped
 * without one. The two golden tests render whole HUDs and compare them with stored pictures, so
 * they also notice changes of colour and placement.
 */
#include "desktop/HudOverlay.h"

#include "gl/GlFixture.h"
#include "gl/GoldenImage.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wendmoor::desktop {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

float width(const wm::gl::ScreenRect& r) {
    return r.max.x - r.min.x;
}

TEST(HudOverlay, BarsFillByTheirShareAndClamp) {
    struct Case {
        int value, max;
        float fraction;
    };
    // Shares outside the bar are clamped: 14/10 gives 1 and -3/10 gives 0. A maximum of zero or
    // less gives an empty bar instead of a division.
    const Case cases[] = {{0, 10, 0},  {5, 10, 0.5f}, {10, 10, 1}, {14, 10, 1},
                          {-3, 10, 0}, {4, 0, 0},     {4, -2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.max);
        EXPECT_FLOAT_EQ(barFraction(c.value, c.max), c.fraction);
    }
}

TEST(HudOverlay, LevelPipsAreTensThenUnits) {
    struct Case {
        int level, tens, units;
    };
    // 23 splits into 2 tens and 3 units. Tens are not capped, so 120 gives 12, and a negative
    // level gives no pips.
    const Case cases[] = {{0, 0, 0}, {-4, 0, 0}, {1, 0, 1}, {9, 0, 9}, {10, 1, 0}, {23, 2, 3}, {120, 12, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelPips pips = levelPips(c.level);
        EXPECT_EQ(pips.tens, c.tens);
        EXPECT_EQ(pips.units, c.units);
    }
}

TEST(HudOverlay, HiddenPartsDrawNothingAndShownBarsShowTheirFill) {
    wm::gl::DrawList list;
    fillHud({}, kWidth, kHeight, 0, list);
    EXPECT_TRUE(list.overlay.empty());

    // Power at a quarter: a back plate and a fill a quarter of the bar's inner width.
    HudState state;
    state.power = 3;
    state.powerMax = 12;
    fillHud(state, kWidth, kHeight, 0, list);
    ASSERT_EQ(list.overlay.size(), 2u);
    // The bar's inner width is taken as 60% of the target: 540 * 0.6 = 324. What the back plate
    // has beyond that is border, so the fill for 3 of 12 must be 324 * 0.25 = 81 pixels wide.
    const float border = (width(list.overlay[0]) - kWidth * 0.6f) / 2;
    EXPECT_NEAR(width(list.overlay[1]), (width(list.overlay[0]) - 2 * border) * 0.25f, 1e-3f);
    for (const auto& r : list.overlay) {
        EXPECT_GE(r.min.x, 0);
        EXPECT_LE(r.max.y, float(kHeight));
    }

    // An empty bar keeps its back plate only.
    list.clear();
    // powerMax is still 12, so the bar stays visible at zero power; only the fill goes away.
    state.power = 0;
    fillHud(state, kWidth, kHeight, 0, list);
    EXPECT_EQ(list.overlay.size(), 1u);

    // Nothing for an empty target.
    list.clear();
    fillHud(state, 0, kHeight, 0, list);
    EXPECT_TRUE(list.overlay.empty());
}

TEST(HudOverlay, TheTapMarkerPulsesOnlyWhileWaiting) {
    HudState state;
    state.waitingForTap = true;
    wm::gl::DrawList a, b;
    // The same state at two times: the first rectangle must change width with the time while the
    // second keeps its own.
    fillHud(state, kWidth, kHeight, 0.0f, a);
    fillHud(state, kWidth, kHeight, 0.3f, b);
    ASSERT_EQ(a.overlay.size(), 2u);
    ASSERT_EQ(b.overlay.size(), 2u);
    EXPECT_NE(width(a.overlay[0]), width(b.overlay[0]));
    EXPECT_EQ(width(a.overlay[1]), width(b.overlay[1]));
    state.waitingForTap = false;
    wm::gl::DrawList c;
    fillHud(state, kWidth, kHeight, 0.3f, c);
    EXPECT_TRUE(c.overlay.empty());
}

TEST(HudOverlay, TheStageStripLightsOnlyTheCurrentStage) {
    // The strip keeps its full number of cells for any of these values. With -1 no index matches,
    // so no cell may be lit.
    for (int stage : {-1, 0, 2, 4, 7}) {
        SCOPED_TRACE(stage);
        wm::gl::DrawList list;
        fillStageStrip(stage, kWidth, kHeight, list);
        ASSERT_EQ(list.overlay.size(), std::size_t(kStageCount));
        for (int i = 0; i < kStageCount; ++i) {
            // Lit and unlit cells are told apart by opacity alone, so an unlit cell must stay at
            // an alpha of 0.9 or less.
            const bool lit = list.overlay[std::size_t(i)].color.a > 0.9f;
            EXPECT_EQ(lit, i == stage) << "cell " << i;
        }
    }
}

// Shared by the no-font comparison and both golden pictures. Changing a value here changes what
// those pictures show, so the golden files have to be rewritten with it.
HudState everyPart() {
    HudState state;
    state.power = 7;
    state.powerMax = 10;
    state.playerHp = 30;
    state.playerMaxHp = 40;
    state.enemyHp = 10;
    state.enemyMaxHp = 40;
    state.level = 13;
    state.waitingForTap = true;
    return state;
}

// Glyphs are the overlay entries that carry a texture; bars and pips have textureId 0. Counting
// textured entries therefore counts glyph rectangles.
std::size_t textRects(const wm::gl::DrawList& list) {
    return std::size_t(std::count_if(list.overlay.begin(), list.overlay.end(),
                                     [](const wm::gl::ScreenRect& r) { return r.textureId != 0; }));
}

TEST(HudOverlay, WithoutAFontTheTextsAreLeftOutAndOneLineSaysSo) {
    wm::LogCapture log;
    HudText text;
    EXPECT_FALSE(text.load(std::string(WM_BINARY_DIR) + "/no-such-font.ttc"));
    EXPECT_FALSE(text.load(""));
    EXPECT_EQ(log.count("no text"), 2) << "one line per failed load";
    wm::gl::DrawList with, without;
    fillHud(everyPart(), kWidth, kHeight, 0, with, &text);
    fillHud(everyPart(), kWidth, kHeight, 0, without);
    EXPECT_EQ(textRects(with), 0u);
    // A HudText that failed to load must act like no HudText at all, which includes falling back
    // to pips for the level.
    EXPECT_EQ(with.overlay.size(), without.overlay.size()) << "the same bars and level pips";
    EXPECT_EQ(log.count("no text"), 2) << "drawing logs nothing more";
}

class HudOverlayText : public ::testing::Test {
protected:
    // A skip or a failed assertion in SetUp keeps the test body from running, so the tests below
    // can rely on text_ being loaded.
    void SetUp() override {
        const std::string font = defaultHudFont();
        if (font.empty()) GTEST_SKIP() << "no CJK font installed";
        ASSERT_TRUE(text_.load(font));
    }
    HudText text_;
};

TEST_F(HudOverlayText, EachShownPartGetsItsTextAndTheLevelReplacesThePips) {
    struct Case {
        const char* what;
        HudState state;
        /// Glyphs drawn (each twice: shadow and face).
        std::size_t glyphs;
    };
    HudState power;
    power.power = 7;
    power.powerMax = 10;
    HudState health;
    health.playerHp = 30;
    health.playerMaxHp = 40;
    health.enemyHp = 5;
    health.enemyMaxHp = 40;
    HudState level;
    level.level = 13;
    HudState waiting;
    waiting.waitingForTap = true;
    // The counts follow the visible characters: "7/10" has 4, "30" and "5" together have 3. A
    // space makes no rectangle, so the level text counts 4, which the check below doubles to 8 for
    // shadow and face.
    const Case cases[] = {{"nothing", {}, 0},
                          {"power 7/10", power, 4},
                          {"health 30 and 5", health, 3},
                          {"level 13 (two characters, a space, two digits)", level, 4},
                          {"tap to start (four characters)", waiting, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wm::gl::DrawList list;
        fillHud(c.state, kWidth, kHeight, 0, list, &text_);
        EXPECT_EQ(textRects(list), c.glyphs * 2);
        for (const auto& r : list.overlay) {
            EXPECT_GE(r.min.x, 0);
            EXPECT_GE(r.min.y, 0);
            EXPECT_LE(r.max.x, float(kWidth));
            EXPECT_LE(r.max.y, float(kHeight));
        }
    }
    // With the level as text no pips are drawn: only glyphs.
    wm::gl::DrawList list;
    fillHud(level, kWidth, kHeight, 0, list, &text_);
    // Equal counts mean that each rectangle has a texture, so not one untextured pip is left.
    EXPECT_EQ(list.overlay.size(), textRects(list));
}

TEST_F(HudOverlayText, TheGlyphsAreBakedAgainForAnotherScale) {
    const wm::gl::FontAtlas* small = text_.atlasFor(540);
    ASSERT_NE(small, nullptr);
    // The height is copied before the other scale is asked for, so the last check doesn't depend
    // on the first atlas still existing.
    const float smallHeight = small->pixelHeight();
    // Asking again for the same width must return the very same atlas; baking it anew on each call
    // would repeat that work every frame.
    EXPECT_EQ(text_.atlasFor(540), small);
    const wm::gl::FontAtlas* big = text_.atlasFor(1080);
    ASSERT_NE(big, nullptr);
    EXPECT_NEAR(big->pixelHeight(), smallHeight * 2, 1e-3f);
}

using HudOverlayGolden = wm::gl::test::GlFixture;

TEST_F(HudOverlayGolden, EveryPartOverTheSky) {
    const HudState state = everyPart();
    wm::gl::DrawList list;
    // The time is fixed because the tap marker's size depends on it; another value would no longer
    // match the golden.
    fillHud(state, kWidth, kHeight, 0.4f, list);
    fillStageStrip(1, kWidth, kHeight, list);
    // Inside the target, whatever its size.
    for (const auto& r : list.overlay) {
        EXPECT_GE(r.min.x, 0);
        EXPECT_GE(r.min.y, 0);
        EXPECT_LE(r.max.x, float(kWidth));
        EXPECT_LE(r.max.y, float(kHeight));
    }
    wm::gl::test::expectMatchesGolden(render(list), "hud_overlay");
}

TEST_F(HudOverlayGolden, EveryPartWithItsText) {
    const std::string font = defaultHudFont();
    if (font.empty()) GTEST_SKIP() << "no CJK font installed";
    HudText text;
    ASSERT_TRUE(text.load(font));
    wm::gl::DrawList list;
    fillHud(everyPart(), kWidth, kHeight, 0.4f, list, &text);
    wm::gl::test::expectMatchesGolden(render(list), "hud_overlay_text");
}

} // namespace
} // namespace wendmoor::desktop
