#pragma once
/// FontAtlas: the glyphs a screen needs, baked once from a font file into one overlay texture,
/// and text laid out from them as textured screen rects. Only the characters asked for are
/// baked; others are left out of the text (their advance is kept for a space).

#include "platform/gl/DrawList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wm::gl {

/// The code points of UTF-8 text; a malformed byte stands for U+FFFD.
std::u32string decodeUtf8(std::string_view text);

/// A font file's bytes (TrueType, OpenType or a collection; its first face is used).
class FontFile {
public:
    /// Nothing, with `error` naming the file and the problem, when it cannot be read or parsed.
    static std::shared_ptr<const FontFile> load(const std::string& path, std::string& error);

    const std::vector<unsigned char>& bytes() const { return bytes_; }
    int faceOffset() const { return faceOffset_; }

private:
    std::vector<unsigned char> bytes_;
    int faceOffset_ = 0;
};

class FontAtlas {
public:
    struct Glyph {
        /// Pixels in the atlas, from its top left.
        Vec2 atlasMin{0, 0}, atlasMax{0, 0};
        /// The glyph's box from the pen on the baseline, y up.
        Vec2 offsetMin{0, 0}, offsetMax{0, 0};
        float advance = 0;
    };

    /// Bakes every distinct character of `characters` (UTF-8) at `pixelHeight` (ascent to
    /// descent) into an image `textureId` stands for. Nothing when no glyph fits or the font
    /// has none of them.
    static std::optional<FontAtlas> bake(const FontFile& font, std::string_view characters, float pixelHeight,
                                         std::uint64_t textureId);

    float pixelHeight() const { return pixelHeight_; }
    /// Above and below the baseline, in pixels (descent negative).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    const std::shared_ptr<const Image>& image() const { return image_; }
    std::uint64_t textureId() const { return textureId_; }
    const Glyph* glyph(char32_t codePoint) const;

    /// Width of `text` in pixels at `scale`.
    float measure(std::string_view text, float scale = 1) const;
    /// Appends one rect per visible glyph of `text`, its baseline starting at `pen`.
    void draw(std::string_view text, Vec2 pen, Color color, std::vector<ScreenRect>& out,
              float scale = 1) const;

private:
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::shared_ptr<const Image> image_;
    std::uint64_t textureId_ = 0;
    float pixelHeight_ = 0, ascent_ = 0, descent_ = 0, spaceAdvance_ = 0;
};

} // namespace wm::gl
