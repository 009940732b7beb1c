/*
 * Builds a glyph atlas description from JSON or from ready-made values, and answers lookups by
 * code point. fromJson validates as it reads and returns either a complete font or nullptr with a
 * message in `error`. Both builders sort the glyphs, which the binary search in glyph depends on.
 * Layout code then scales the metrics by fontSize, and uv turns pixel rectangles into texture
 * coordinates.
 */
#include "platform/ui/UiFont.h"

#include <algorithm>

namespace wm {
namespace {

bool number(const nlohmann::json& doc, const char* name, float& out, std::string& error) {
    // The presence test has to come first, since operator[] on a const JSON object must not be
    // given a missing key.
    if (!doc.contains(name) || !doc[name].is_number()) {
        error = std::string(name) + ": expected a number";
        return false;
    }
    out = doc[name].get<float>();
    return true;
}

bool readGlyph(const nlohmann::json& j, std::size_t index, UiGlyph& g, std::string& error) {
    // The count and types are checked together up front, so the conversions below cannot throw on
    // a wrong type.
    if (!j.is_array() || j.size() != 8 ||
        !std::all_of(j.begin(), j.end(), [](const auto& v) { return v.is_number(); })) {
        error = "glyphs[" + std::to_string(index) + "]: expected [code point, x, y, w, h, ox, oy, advance]";
        return false;
    }
    g.codePoint = static_cast<char32_t>(j[0].get<std::uint32_t>());
    g.rect = {j[1].get<float>(), j[2].get<float>(), j[3].get<float>(), j[4].get<float>()};
    g.offset = {j[5].get<float>(), j[6].get<float>()};
    g.advance = j[7].get<float>();
    return true;
}

} // namespace

const UiGlyph* UiFont::glyph(char32_t codePoint) const {
    // lower_bound finds the first code point not below the one wanted, hence the equality test:
    // with 65 and 67 stored, a search for 66 lands on 67 and yields nullptr. The pointer refers
    // into glyphs_ and is valid only while the font lives.
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codePoint,
                               [](const UiGlyph& g, char32_t c) { return g.codePoint < c; });
    return it != glyphs_.end() && it->codePoint == codePoint ? &*it : nullptr;
}

Vec4 UiFont::uv(const UiGlyph& g) const {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // In an atlas 512 wide, a glyph at x 128 with width 64 spans 0.25 to 0.375.
    return {g.rect.x / w, g.rect.y / h, (g.rect.x + g.rect.width) / w, (g.rect.y + g.rect.height) / h};
}

std::shared_ptr<UiFont> UiFont::fromJson(const nlohmann::json& doc, const std::string& key,
                                         std::string& error) {
    if (!doc.is_object()) {
        error = "a font is a JSON object";
        return nullptr;
    }
    auto font = std::make_shared<UiFont>();
    font->key_ = key;
    if (doc.contains("texture")) {
        if (!doc["texture"].is_string()) {
            error = "texture: expected a texture key";
            return nullptr;
        }
        font->texture_ = doc["texture"].get<std::string>();
    }
    const nlohmann::json* size = doc.contains("size") ? &doc["size"] : nullptr;
    // The order matters: each test makes the next one valid. Sizes above zero also keep uv from
    // dividing by zero.
    if (!size || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
        !(*size)[1].is_number_integer() || (*size)[0].get<int>() <= 0 || (*size)[1].get<int>() <= 0) {
        error = "size: expected [width, height] in pixels";
        return nullptr;
    }
    font->width_ = (*size)[0].get<int>();
    font->height_ = (*size)[1].get<int>();
    if (!number(doc, "fontSize", font->fontSize_, error) || !number(doc, "ascent", font->ascent_, error) ||
        !number(doc, "descent", font->descent_, error) ||
        !number(doc, "lineHeight", font->lineHeight_, error))
        return nullptr;
    // Layout divides by this value.
    if (font->fontSize_ <= 0) {
        error = "fontSize: must be above 0";
        return nullptr;
    }
    if (!doc.contains("glyphs") || !doc["glyphs"].is_array()) {
        error = "glyphs: expected a list";
        return nullptr;
    }
    const nlohmann::json& list = doc["glyphs"];
    font->glyphs_.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!readGlyph(list[i], i, font->glyphs_[i], error)) return nullptr;
        const SpriteRect& r = font->glyphs_[i].rect;
        // Touching the edge is allowed: 448 + 64 passes in a width of 512. An empty rectangle
        // passes too, which suits a space that only advances the pen.
        if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 ||
            r.x + r.width > static_cast<float>(font->width_) ||
            r.y + r.height > static_cast<float>(font->height_)) {
            error = "glyphs[" + std::to_string(i) + "]: outside the atlas";
            return nullptr;
        }
    }
    // The file may list glyphs in any order. Code points should be unique, as std::sort leaves
    // equal ones in unspecified order.
    std::sort(font->glyphs_.begin(), font->glyphs_.end(),
              [](const UiGlyph& a, const UiGlyph& b) { return a.codePoint < b.codePoint; });
    return font;
}

// Nothing is validated here, so the caller must pass a font size and atlas dimensions above zero.
// Neither key_ nor texture_ is set.
std::shared_ptr<UiFont> UiFont::make(std::vector<UiGlyph> glyphs, float fontSize, float ascent, float descent,
                                     float lineHeight, int width, int height) {
    auto font = std::make_shared<UiFont>();
    font->glyphs_ = std::move(glyphs);
    std::sort(font->glyphs_.begin(), font->glyphs_.end(),
              [](const UiGlyph& a, const UiGlyph& b) { return a.codePoint < b.codePoint; });
    font->fontSize_ = fontSize;
    font->ascent_ = ascent;
    font->descent_ = descent;
    font->lineHeight_ = lineHeight;
    font->width_ = width;
    font->height_ = height;
    return font;
}

} // namespace wm
