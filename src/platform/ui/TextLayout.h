#pragma once
/// TextLayout: styled characters placed as glyph quads inside a label's rectangle.

#include "platform/ui/RichText.h"
#include "platform/ui/UiRect.h"

#include <vector>

namespace wm {

class UiFont;

/// Where the text block sits in the rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

struct TextSettings {
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Multiplies the font's line height.
    float lineSpacing = 1;
    /// Break lines that are wider than the rectangle: after spaces, and between any two CJK
    /// characters. Otherwise lines end only at '\n'.
    bool wrap = true;
};

/// One glyph to draw, in the rectangle's units.
struct TextQuad {
    Vec2 min{0, 0}, max{0, 0};
    Vec4 uv{0, 0, 0, 0};
    Color32 color;
    bool bold = false;
};

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    /// Characters the font has no glyph for (each once, in order of first use).
    std::vector<char32_t> missing;
    int lineCount = 0;
    /// Widest line and the block's height.
    Vec2 size{0, 0};

    void clear() {
        quads.clear();
        missing.clear();
        lineCount = 0;
        size = {0, 0};
    }
};

/// Lays `chars` out in `rect`. A character the font lacks takes no room and is listed as missing.
void layoutText(const std::vector<StyledChar>& chars, const UiFont& font, const UiRect& rect,
                const TextSettings& settings, TextLayoutResult& out);
/// Whether a line may break before this character (it or the one before is CJK).
bool isCjk(char32_t c);

} // namespace wm
