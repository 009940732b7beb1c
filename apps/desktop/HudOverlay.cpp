/*
 * Turns a snapshot of the game's numbers into plain rectangles and glyphs appended to a draw
 * list's overlay, in pixels with y growing upwards. Lengths are mostly multiples of one unit
 * derived from the target's width, so the layout scales as a whole. The fill functions keep
 * nothing between calls. The font and its baked glyphs live in HudText, where load has to succeed
 * before atlasFor yields an atlas. With no atlas the bars stay the same, the texts are skipped and
 * the level is drawn as pips.
 */
#include "HudOverlay.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>

namespace wendmoor::desktop {
namespace {

using wm::Color;
using wm::Vec2;

constexpr Color kBarBack{0.06f, 0.07f, 0.12f, 0.55f};
constexpr Color kPower{1.0f, 0.78f, 0.2f, 0.95f};
constexpr Color kPlayerHealth{0.3f, 0.9f, 0.45f, 0.95f};
constexpr Color kEnemyHealth{0.95f, 0.3f, 0.25f, 0.95f};
constexpr Color kPip{1, 1, 1, 0.9f};

/// Pixels per unit: the layout is drawn for a 540-pixel-wide portrait screen.
float unitOf(int width) {
    // 1080 pixels give 2 and 270 give 0.5; anything narrower stays at 0.5, so the layout stops
    // shrinking there.
    return std::max(0.5f, float(width) / 540.0f);
}

constexpr Color kText{1, 1, 1, 1};
constexpr Color kTextShadow{0, 0, 0, 0.6f};
/// Overlay texture id of the glyph sheet.
constexpr std::uint64_t kGlyphTexture = 1;

/// A line of text with a soft drop shadow; `anchor` is where its baseline's left (align 0),
/// middle (0.5) or right (1) end lies, `size` its height in pixels.
void text(wm::gl::DrawList& list, const wm::gl::FontAtlas& atlas, const std::string& line, Vec2 anchor,
          float align, float size) {
    const float scale = size / atlas.pixelHeight();
    const Vec2 pen{anchor.x - atlas.measure(line, scale) * align, anchor.y};
    // At least one pixel, or the shadow of text under 14 pixels high would all but vanish; a
    // 28-pixel line gets 2.
    const float drop = std::max(1.0f, size / 14);
    // The shadow goes in first so that the line itself lies over it; the negative y moves it down.
    atlas.draw(line, pen + Vec2(drop, -drop), kTextShadow, list.overlay, scale);
    atlas.draw(line, pen, kText, list.overlay, scale);
}

void bar(wm::gl::DrawList& list, Vec2 min, Vec2 max, float fraction, Color color, float border) {
    // The backing reaches `border` beyond the bar on each side and is added even for an empty bar,
    // so a value of 0 still shows its frame.
    list.overlay.push_back({min - Vec2(border), max + Vec2(border), kBarBack});
    if (fraction <= 0) return;
    list.overlay.push_back({min, {min.x + (max.x - min.x) * fraction, max.y}, color});
}

} // namespace

bool HudText::load(const std::string& fontPath) {
    // Both go before the new font is read: a failed load leaves no text instead of the old font,
    // and a successful one makes atlasFor bake afresh even at an unchanged width.
    font_.reset();
    atlas_.reset();
    if (fontPath.empty()) {
        wm::log::warning("overlay: no CJK font found under /usr/share/fonts; the overlay shows no text");
        return false;
    }
    std::string error;
    font_ = wm::gl::FontFile::load(fontPath, error);
    if (!font_) wm::log::warning("overlay: {}; the overlay shows no text", error);
    return font_ != nullptr;
}

const wm::gl::FontAtlas* HudText::atlasFor(int width) {
    if (!font_) return nullptr;
    const float unit = unitOf(width);
    // An exact comparison is enough, since the same width gives the same unit. Widths up to 270
    // share the unit 0.5 and so share one atlas.
    if (!atlas_ || unit != bakedUnit_) {
        bakedUnit_ = unit;
        atlas_ = wm::gl::FontAtlas::bake(*font_, kCharacters, kBakedUnits * unit, kGlyphTexture);
        if (!atlas_) {
            wm::log::warning("overlay: the font has none of the overlay's characters; no text is shown");
            // Without the font later calls return at the top, so the bake and its warning are not
            // repeated every frame.
            font_.reset();
            return nullptr;
        }
    }
    // Points into atlas_, so it holds only until the next bake or load.
    return &*atlas_;
}

std::string defaultHudFont() {
    // In order of preference: sans before serif, and bold before regular within each.
    static const char* const kCandidates[] = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc",
        "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
    };
    // With an error code the check answers false for a missing path instead of throwing.
    std::error_code error;
    for (const char* path : kCandidates)
        if (std::filesystem::is_regular_file(path, error)) return path;
    return {};
}

float barFraction(int value, int max) {
    if (max <= 0) return 0;
    // A value above its maximum, such as 120 of 100, fills the bar exactly, and a negative one
    // leaves it empty.
    return std::clamp(float(value) / float(max), 0.0f, 1.0f);
}

LevelPips levelPips(int level) {
    if (level <= 0) return {};
    // The tens are not capped: level 107 gives ten tall pips and seven short ones.
    return {level / 10, level % 10};
}

void fillHud(const HudState& state, int width, int height, float seconds, wm::gl::DrawList& list,
             HudText* hudText) {
    if (width <= 0 || height <= 0) return;
    const float u = unitOf(width);
    const float w = float(width), h = float(height);
    const wm::gl::FontAtlas* atlas = hudText ? hudText->atlasFor(width) : nullptr;

    // Power: a wide bar across the top.
    if (state.powerMax > 0) {
        // On a 1080 × 1920 target u is 2, so the bar spans x 216 to 864 and y 1812 to 1840, with
        // the number's baseline at 1856.
        const float top = h - 40 * u;
        bar(list, {w * 0.2f, top - 14 * u}, {w * 0.8f, top}, barFraction(state.power, state.powerMax), kPower,
            3 * u);
        if (atlas)
            text(list, *atlas, fmt::format("{}/{}", state.power, state.powerMax), {w * 0.5f, top + 8 * u},
                 0.5f, 20 * u);
    }
    // The enemy's health under the power bar on the right, the player's at the bottom left.
    if (state.enemyMaxHp > 0) {
        const float top = h - 72 * u;
        bar(list, {w * 0.55f, top - 10 * u}, {w * 0.8f, top}, barFraction(state.enemyHp, state.enemyMaxHp),
            kEnemyHealth, 2 * u);
        if (atlas)
            text(list, *atlas, fmt::format("{}", state.enemyHp), {w * 0.55f - 8 * u, top - 12 * u}, 1,
                 18 * u);
    }
    if (state.playerMaxHp > 0) {
        const float bottom = 40 * u;
        bar(list, {w * 0.2f, bottom}, {w * 0.45f, bottom + 10 * u},
            barFraction(state.playerHp, state.playerMaxHp), kPlayerHealth, 2 * u);
        if (atlas)
            text(list, *atlas, fmt::format("{}", state.playerHp), {w * 0.45f + 8 * u, bottom - 2 * u}, 0,
                 18 * u);
    }
    // The level at the top right: as text, or without a font as pips read from the left, tens
    // tall, then units short.
    if (atlas && state.level > 0)
        text(list, *atlas, fmt::format("关卡 {}", state.level), {w - 14 * u, h - 30 * u}, 1,
             HudText::kBakedUnits * u);
    // With an atlas both counts are 0, so the two loops below add nothing to the text.
    const LevelPips pips = atlas ? LevelPips{} : levelPips(state.level);
    const float base = h - 30 * u;
    // Starts far enough left for the row to end near the right edge. Level 23 takes 5 × 12 units
    // plus the 6-unit gap after the tens, 66 in all, so it starts 80 units from the edge and its
    // last pip ends 18 from it.
    float x = w - 14 * u - float(pips.tens + pips.units) * 12 * u - (pips.tens > 0 ? 6 * u : 0);
    for (int i = 0; i < pips.tens; ++i, x += 12 * u)
        list.overlay.push_back({{x, base}, {x + 8 * u, base + 22 * u}, kPip});
    if (pips.tens > 0) x += 6 * u;
    for (int i = 0; i < pips.units; ++i, x += 12 * u)
        list.overlay.push_back({{x, base}, {x + 8 * u, base + 11 * u}, kPip});

    // Tap marker: a square that breathes at the lower middle of the screen.
    if (state.waitingForTap) {
        // Swings between 0 and 1 about every 1.26 seconds. It drives both the size and the opacity
        // of the outer square, while the inner one stays still.
        const float pulse = 0.5f + 0.5f * std::sin(seconds * 5.0f);
        const Vec2 centre{w * 0.5f, h * 0.22f};
        const float outer = (34 + 10 * pulse) * u, inner = 16 * u;
        list.overlay.push_back(
            {centre - Vec2(outer), centre + Vec2(outer), {1, 1, 1, 0.15f + 0.25f * pulse}});
        list.overlay.push_back({centre - Vec2(inner), centre + Vec2(inner), {1, 1, 1, 0.9f}});
        if (atlas) text(list, *atlas, "点击开始", {centre.x, centre.y - 74 * u}, 0.5f, 24 * u);
    }
}

void fillStageStrip(int stage, int width, int height, wm::gl::DrawList& list) {
    if (width <= 0 || height <= 0) return;
    const float u = unitOf(width);
    // Under the frame-time graph (which is 90 units tall from 8 units below the top).
    const float top = float(height) - 112 * u;
    for (int i = 0; i < kStageCount; ++i) {
        const float x = 8 * u + float(i) * 22 * u;
        const Color color = i == stage ? Color{0.4f, 0.8f, 1, 0.95f} : Color{0.05f, 0.05f, 0.1f, 0.6f};
        list.overlay.push_back({{x, top - 14 * u}, {x + 18 * u, top}, color});
    }
}

} // namespace wendmoor::desktop
