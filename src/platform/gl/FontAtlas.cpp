/*
 * Turns a font file into a sheet of glyph pictures and lays text out as textured rectangles cut
 * from it. A font is loaded first, then baked into an atlas that keeps its own image and metrics,
 * so the font may be dropped afterwards. Baking, measuring and drawing share one UTF-8 decoder, so
 * a string splits into the same code points in each. Measuring and drawing also step the pen
 * alike, which keeps a measured width equal to the drawn one.
 */
#include "platform/gl/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace wm::gl {

// The lead byte's high bits give the number of bytes that follow, and -1 marks a byte that cannot
// start a sequence. Bytes C3 A9 decode as 3 from the lead and 0x29 from the next: 3 * 64 + 0x29 =
// 0xE9.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
        // below inside the string.
        bool ok = extra >= 0 && i + std::size_t(extra) < text.size();
        char32_t code = ok ? char32_t(extra == 0 ? lead : lead & (0x3F >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            // One replacement per bad byte; decoding picks up again at the next one.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(code);
        i += std::size_t(extra) + 1;
    }
    return out;
}

std::shared_ptr<const FontFile> FontFile::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the font file";
        return nullptr;
    }
    auto font = std::make_shared<FontFile>();
    font->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (font->bytes_.empty()) {
        error = path + ": the font file is empty";
        return nullptr;
    }
    // Negative when the bytes hold no recognisable font, so it is tested before being used as an
    // offset.
    font->faceOffset_ = stbtt_GetFontOffsetForIndex(font->bytes_.data(), 0);
    // Only proves that the face parses. The struct points into the bytes, so bake builds its own
    // from the stored offset.
    stbtt_fontinfo info;
    if (font->faceOffset_ < 0 || !stbtt_InitFont(&info, font->bytes_.data(), font->faceOffset_)) {
        error = path + ": not a font this renderer can read";
        return nullptr;
    }
    return font;
}

std::optional<FontAtlas> FontAtlas::bake(const FontFile& font, std::string_view characters, float pixelHeight,
                                         std::uint64_t textureId) {
    if (pixelHeight <= 0) return std::nullopt;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, font.bytes().data(), font.faceOffset())) return std::nullopt;

    // Sorting brings duplicates together for unique, so each character takes one place in the
    // sheet and one entry in the glyph map.
    std::u32string wanted = decodeUtf8(characters);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<int> codes;
    // Glyph index 0 means the font lacks the character. Those are dropped here, as is the space,
    // and later advance the pen by spaceAdvance_.
    for (char32_t c : wanted)
        if (c != U' ' && stbtt_FindGlyphIndex(&info, int(c)) != 0) codes.push_back(int(c));

    FontAtlas atlas;
    atlas.pixelHeight_ = pixelHeight;
    atlas.textureId_ = textureId;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas.ascent_ = float(ascent) * scale;
    atlas.descent_ = float(descent) * scale;
    int spaceAdvance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, ' ', &spaceAdvance, &bearing);
    atlas.spaceAdvance_ = float(spaceAdvance) * scale;
    // Also the result for a text of nothing but spaces, since the space never enters codes.
    if (codes.empty()) return std::nullopt;

    // A square-ish power-of-two sheet, grown until every glyph fits.
    const int cell = int(pixelHeight) + 4;
    // The first guess allows twice the glyphs' estimated area. At 32 pixels a cell is 36, so 94
    // glyphs need 94 * 36 * 36 * 2 = 243648 pixels, and side stops at 512 (262144).
    int side = 64;
    while (side * side < int(codes.size()) * cell * cell * 2)
        side *= 2;
    std::vector<stbtt_packedchar> packed(codes.size());
    std::vector<unsigned char> alpha;
    // Each try starts from a cleared sheet of the new size. Success leaves through the break,
    // which skips the doubling in the loop header; otherwise side would no longer match alpha when
    // the image is made.
    for (bool fitted = false; !fitted; side *= 2) {
        if (side > 4096) return std::nullopt;
        alpha.assign(std::size_t(side) * std::size_t(side), 0);
        stbtt_pack_context pack;
        // One pixel of padding separates neighbouring glyphs, so filtering at an edge does not
        // pick up the next glyph.
        if (!stbtt_PackBegin(&pack, alpha.data(), side, side, 0, 1, nullptr)) return std::nullopt;
        stbtt_pack_range range{};
        range.font_size = pixelHeight;
        range.array_of_unicode_codepoints = codes.data();
        range.num_chars = int(codes.size());
        range.chardata_for_range = packed.data();
        // Face 0 has to be the face that load took the offset of, or the metrics above would
        // belong to another face. Zero comes back when some glyph did not fit.
        fitted = stbtt_PackFontRanges(&pack, font.bytes().data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pack);
        if (fitted) break;
    }

    // White everywhere with the coverage in alpha, so multiplying by a rect's colour tints the
    // text.
    auto image = std::make_shared<Image>();
    image->width = image->height = side;
    image->rgba.resize(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        image->rgba[i * 4 + 0] = image->rgba[i * 4 + 1] = image->rgba[i * 4 + 2] = 255;
        image->rgba[i * 4 + 3] = alpha[i];
    }
    atlas.image_ = std::move(image);
    // packed runs parallel to codes. stb measures offsets downwards from the baseline, so y is
    // negated and top and bottom trade places: yoff -20 and yoff2 4 become offsets from -4 to 20.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.atlasMin = {float(p.x0), float(p.y0)};
        g.atlasMax = {float(p.x1), float(p.y1)};
        g.offsetMin = {p.xoff, -p.yoff2};
        g.offsetMax = {p.xoff2, -p.yoff};
        g.advance = p.xadvance;
        atlas.glyphs_.emplace(char32_t(codes[i]), g);
    }
    return atlas;
}

const FontAtlas::Glyph* FontAtlas::glyph(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float FontAtlas::measure(std::string_view text, float scale) const {
    float width = 0;
    for (char32_t c : decodeUtf8(text)) {
        const Glyph* g = glyph(c);
        width += (g ? g->advance : spaceAdvance_) * scale;
    }
    return width;
}

// The pen is a copy, so the caller's position does not move; measure gives the distance to advance
// by.
void FontAtlas::draw(std::string_view text, Vec2 pen, Color color, std::vector<ScreenRect>& out,
                     float scale) const {
    if (!image_) return;
    const Vec2 size{float(image_->width), float(image_->height)};
    for (char32_t c : decodeUtf8(text)) {
        const Glyph* g = glyph(c);
        if (!g) {
            pen.x += spaceAdvance_ * scale;
            continue;
        }
        // A glyph without ink has an empty box: it adds no rect but still moves the pen.
        if (g->atlasMax.x > g->atlasMin.x && g->atlasMax.y > g->atlasMin.y) {
            ScreenRect r;
            r.min = pen + g->offsetMin * scale;
            r.max = pen + g->offsetMax * scale;
            r.color = color;
            r.textureId = textureId_;
            r.texture = image_;
            // The rect's bottom left shows the glyph's bottom left (the atlas's larger y).
            r.uvMin = Vec2(g->atlasMin.x, g->atlasMax.y) / size;
            r.uvMax = Vec2(g->atlasMax.x, g->atlasMin.y) / size;
            out.push_back(std::move(r));
        }
        pen.x += g->advance * scale;
    }
}

} // namespace wm::gl
