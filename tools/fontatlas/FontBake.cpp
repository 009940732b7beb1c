/*
 * Bakes a set of characters from a font file into one texture 2048 pixels wide, plus JSON texts
 * describing the font and the texture. Characters are first looked up and measured, then packed,
 * and only then drawn, because the image height and the flipped positions depend on the finished
 * packing. Failures return before the output is touched, so a caller's earlier result survives
 * them.
 */
#include "FontBake.h"

#include "platform/gl/FontAtlas.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stb/stb_truetype.h>
#include <vector>

namespace wendmoor::fontatlas {
namespace {

struct Placed {
    char32_t c;
    int glyph;
    // With y down from the baseline, y0 is normally negative for a glyph that rises above it, and
    // y1 is positive for one that hangs below.
    int x0, y0, x1, y1; ///< bitmap box from the pen, y down
    int atX = 0, atY = 0;
};

/// Shelf packing in code point order; returns the height used.
int pack(std::vector<Placed>& glyphs, int width) {
    constexpr int kPad = 2;
    int x = kPad, y = kPad, row = 0;
    for (Placed& g : glyphs) {
        const int w = g.x1 - g.x0, h = g.y1 - g.y0;
        // A glyph that would cross the right edge or its padding opens a new row below the tallest
        // glyph of the current one. At width 2048, a box 30 wide at x 2020 needs 2052, so it moves
        // to x 2.
        if (x + w + kPad > width) {
            x = kPad;
            y += row + kPad;
            row = 0;
        }
        g.atX = x;
        g.atY = y;
        x += w + kPad;
        row = std::max(row, h);
    }
    return y + row + kPad;
}

} // namespace

bool bakeFont(const std::string& fontPath, const std::map<char32_t, std::string>& characters, float fontSize,
              BakedFont& out, std::string& error) {
    std::shared_ptr<const wm::gl::FontFile> file = wm::gl::FontFile::load(fontPath, error);
    if (!file) return false;
    stbtt_fontinfo info;
    // The font info keeps pointing into the file's bytes instead of copying them, so file has to
    // stay alive until the last stbtt call.
    if (!stbtt_InitFont(&info, file->bytes().data(), file->faceOffset())) {
        error = fontPath + ": not a font this baker reads";
        return false;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, fontSize);
    std::vector<Placed> glyphs;
    for (const auto& [c, where] : characters) {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        // Index 0 is the font's slot for missing characters. A space may map to it, but for other
        // characters it is an error that names where the character is used.
        if (glyph == 0 && c != ' ') {
            error = fmt::format("{}: the font has no glyph for U+{:04X}, which {} uses", fontPath,
                                static_cast<std::uint32_t>(c), where);
            return false;
        }
        Placed p{c, glyph, 0, 0, 0, 0};
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &p.x0, &p.y0, &p.x1, &p.y1);
        glyphs.push_back(p);
    }
    constexpr int kWidth = 2048;
    int height = 64;
    const int used = pack(glyphs, kWidth);
    // Doubling from 64 keeps the height a power of two: 300 used rows give 512.
    while (height < used)
        height *= 2;
    out.image.width = kWidth;
    out.image.height = height;
    // White everywhere, coverage in alpha: filtering never pulls a dark fringe into the edges.
    out.image.rgba.assign(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height) * 4, 255);
    for (std::size_t i = 3; i < out.image.rgba.size(); i += 4)
        out.image.rgba[i] = 0;
    std::vector<unsigned char> coverage;
    nlohmann::json list = nlohmann::json::array();
    for (const Placed& g : glyphs) {
        const int w = g.x1 - g.x0, h = g.y1 - g.y0;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, g.glyph, &advance, &bearing);
        // Blank glyphs such as the space have an empty box. Nothing is drawn for them, but they
        // still get a list entry because text layout needs their advance.
        if (w > 0 && h > 0) {
            coverage.assign(static_cast<std::size_t>(w * h), 0);
            stbtt_MakeGlyphBitmap(&info, coverage.data(), w, h, w, scale, scale, g.glyph);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const std::size_t at =
                        (static_cast<std::size_t>(g.atY + y) * kWidth + static_cast<std::size_t>(g.atX + x)) *
                        4;
                    out.image.rgba[at + 3] = coverage[static_cast<std::size_t>(y * w + x)];
                }
            }
        }
        const float adv = std::round(static_cast<float>(advance) * scale * 100) / 100;
        // Positions switch to y up here: in an image 512 high, a box 30 high placed at y 2 is
        // listed at 512 - 2 - 30 = 480. In the same way -y1 is the box's bottom edge relative to
        // the baseline.
        list.push_back({static_cast<std::uint32_t>(g.c), g.atX, height - g.atY - h, w, h, g.x0, -g.y1, adv});
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Turns font units into pixels rounded to hundredths. The font's descent is normally negative,
    // so subtracting it adds to the line height: 800 - (-200) + 0 is 1000 units.
    auto px = [scale](int v) { return std::round(static_cast<float>(v) * scale * 100) / 100; };
    const nlohmann::json font = {{"texture", "UIFont_Texture"},
                                 {"size", {kWidth, height}},
                                 {"fontSize", fontSize},
                                 {"ascent", px(ascent)},
                                 {"descent", px(descent)},
                                 {"lineHeight", px(ascent - descent + gap)},
                                 {"glyphs", list}};
    const nlohmann::json texture = {{"size", {kWidth, height}}, {"image", "assets/UI/UIFont.png"}};
    // One glyph a line keeps the file readable and its diffs small.
    std::string text = "{\n";
    for (const auto& [k, v] : font.items()) {
        // The glyph list is held back and written last, so each line written in this loop can end
        // in a comma.
        if (k == "glyphs") continue;
        text += "  \"" + k + "\": " + v.dump() + ",\n";
    }
    text += "  \"glyphs\": [\n";
    for (std::size_t i = 0; i < list.size(); ++i)
        text += "    " + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
    text += "  ]\n}\n";
    out.fontJson = text;
    out.textureJson = texture.dump(2) + "\n";
    return true;
}

} // namespace wendmoor::fontatlas
