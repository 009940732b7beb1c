#pragma once
/// UiFont: the glyph atlas of the interface's labels, a keyed asset made by the font generator.
///
///     { "texture": "UIFont_Texture", "size": [1024, 1024], "fontSize": 48, "ascent": 42,
///       "descent": -11, "lineHeight": 60,
///       "glyphs": [[code point, x, y, width, height, offset x, offset y, advance], …] }
///
/// Rectangles are atlas pixels from the bottom left; offsets place a glyph's bottom left corner
/// from the pen on the baseline (y up); all metrics are pixels at `fontSize`.

#include "platform/assets/Sprite.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wm {

struct UiGlyph {
    char32_t codePoint = 0;
    SpriteRect rect;
    Vec2 offset{0, 0};
    float advance = 0;
};

class UiFont {
public:
    const std::string& key() const { return key_; }
    const std::string& texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The em size the glyphs were baked at, in pixels.
    float fontSize() const { return fontSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return lineHeight_; }
    /// The glyph of a code point, or nullptr when the atlas lacks it.
    const UiGlyph* glyph(char32_t codePoint) const;
    /// Every glyph, sorted by code point.
    const std::vector<UiGlyph>& glyphs() const { return glyphs_; }
    /// A glyph's rectangle as texture coordinates (u0, v0, u1, v1).
    Vec4 uv(const UiGlyph& g) const;

    static std::shared_ptr<UiFont> fromJson(const nlohmann::json& doc, const std::string& key,
                                            std::string& error);
    /// A font from glyphs made in code (tests, tools).
    static std::shared_ptr<UiFont> make(std::vector<UiGlyph> glyphs, float fontSize, float ascent,
                                        float descent, float lineHeight, int width = 1, int height = 1);

private:
    std::string key_, texture_;
    int width_ = 1, height_ = 1;
    float fontSize_ = 1, ascent_ = 0, descent_ = 0, lineHeight_ = 1;
    std::vector<UiGlyph> glyphs_;
};

} // namespace wm
