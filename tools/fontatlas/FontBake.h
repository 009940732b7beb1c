#pragma once
/// FontBake: the interface font's glyph atlas baked from a font file, as the image and the
/// description UiFont reads.

#include "platform/gl/Image.h"

#include <map>
#include <string>

namespace wendmoor::fontatlas {

struct BakedFont {
    wm::gl::Image image;
    std::string fontJson;
    std::string textureJson;
};

/// Bakes every character of `characters` at `fontSize` pixels per em into an atlas 2048 wide,
/// as tall as it needs (a power of two). False with `error` when the font cannot be read or
/// lacks a character (naming it and the file that uses it).
bool bakeFont(const std::string& fontPath, const std::map<char32_t, std::string>& characters, float fontSize,
              BakedFont& out, std::string& error);

} // namespace wendmoor::fontatlas
