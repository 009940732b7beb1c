/*
 * Breaks styled characters into lines and places a quad for each visible glyph. layoutText runs
 * breakLines twice with the same inputs: once to measure the block, once to emit quads, since the
 * first baseline depends on the total height. No list of lines is stored, so both passes must keep
 * identical arguments. The y axis points up, and lines are placed from the top downwards.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/UiFont.h"

#include <algorithm>

namespace wm {
namespace {

struct Line {
    std::size_t begin, end; ///< characters [begin, end), the '\n' or break space not included
    float width;            ///< without trailing spaces
    float maxSize;
};

// An advance of 20 in a font made at size 40 becomes 30 for a character of size 60. A space
// without a glyph still takes a quarter of its size, so words stay apart.
float advanceOf(const StyledChar& c, const UiFont& font) {
    if (c.codePoint == '\n') return 0;
    const UiGlyph* g = font.glyph(c.codePoint);
    if (!g) return c.codePoint == ' ' ? c.size * 0.25f : 0;
    return g->advance * c.size / font.fontSize();
}

/// Splits into lines: at '\n', and when wrapping, before the character that would overflow
/// (at the last space or CJK boundary of the line when there is one).
template <class Emit>
void breakLines(const std::vector<StyledChar>& chars, const UiFont& font, float width, bool wrap,
                Emit&& emit) {
    std::size_t begin = 0, lastBreak = 0;
    float pen = 0, penAtBreak = 0;
    auto finish = [&](std::size_t end, std::size_t next) {
        float w = 0, maxSize = 0, trailing = 0;
        for (std::size_t k = begin; k < end; ++k) {
            const float a = advanceOf(chars[k], font);
            w += a;
            // Any character other than a space resets the sum, so only the spaces at the line's
            // end are taken off its width.
            trailing = chars[k].codePoint == ' ' ? trailing + a : 0;
            maxSize = std::max(maxSize, chars[k].size);
        }
        emit(Line{begin, end, w - trailing, maxSize});
        begin = next;
        lastBreak = 0;
        pen = penAtBreak = 0;
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].codePoint;
        if (c == '\n') {
            finish(i, i + 1);
            continue;
        }
        // Notes the latest place to break and the pen there. Requiring i > begin prevents a break
        // at the line's start, which would emit an empty line.
        if (i > begin && (c == ' ' || isCjk(c) || isCjk(chars[i - 1].codePoint))) {
            lastBreak = i;
            penAtBreak = pen;
        }
        const float a = advanceOf(chars[i], font);
        // Spaces may hang past the edge, and the 0.01 absorbs float rounding.
        if (wrap && i > begin && c != ' ' && pen + a > width + 0.01f) {
            if (lastBreak > begin) {
                const std::size_t at = lastBreak;
                const bool space = chars[at].codePoint == ' ';
                // The width of what moves to the next line. With width 100, letters of 20 and a
                // space of 10, "ab cdef" overflows at 'e' with the pen at 90; the break was at 40,
                // so "cd" carries 90 - 40 - 10 = 40.
                const float carried = pen - penAtBreak - (space ? advanceOf(chars[at], font) : 0);
                finish(at, space ? at + 1 : at);
                pen = carried;
            } else {
                // A word with no place to break is split before this character. At least one
                // character stays on the line, so even a tiny width makes progress.
                finish(i, i);
            }
        }
        pen += a;
    }
    // Runs even when nothing is left, so empty text counts as one line and a closing '\n' adds an
    // empty one.
    finish(chars.size(), chars.size());
}

} // namespace

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

void layoutText(const std::vector<StyledChar>& chars, const UiFont& font, const UiRect& rect,
                const TextSettings& settings, TextLayoutResult& out) {
    out.clear();
    // The anchors are numbered row by row: MiddleRight is 5, so column 5 % 3 = 2 and row 5 / 3 =
    // 1.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    const float lineRatio = font.lineHeight() / font.fontSize() * settings.lineSpacing;
    // First pass: the block's height, to place it vertically.
    float blockHeight = 0;
    breakLines(chars, font, rect.width, settings.wrap, [&](const Line& l) {
        // An empty line has no size of its own and borrows that of the first character.
        blockHeight += (l.maxSize > 0 ? l.maxSize : (chars.empty() ? 0 : chars[0].size)) * lineRatio;
        ++out.lineCount;
        out.size.x = std::max(out.size.x, l.width);
    });
    out.size.y = blockHeight;
    // The block's top edge. In a rectangle at y 0 of height 100, a centred block of 40 starts at
    // 70, leaving 30 above and below.
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                           : rect.y + blockHeight;
    breakLines(chars, font, rect.width, settings.wrap, [&](const Line& l) {
        const float size = l.maxSize > 0 ? l.maxSize : (chars.empty() ? 0 : chars[0].size);
        // The line's largest size sets the baseline, which characters of all sizes on the line
        // share.
        const float baseline = top - font.ascent() * size / font.fontSize();
        float pen = rect.x + (column == 0   ? 0
                              : column == 1 ? (rect.width - l.width) * 0.5f
                                            : rect.width - l.width);
        for (std::size_t k = l.begin; k < l.end; ++k) {
            const StyledChar& c = chars[k];
            const UiGlyph* g = font.glyph(c.codePoint);
            if (!g) {
                if (c.codePoint != ' ' &&
                    std::find(out.missing.begin(), out.missing.end(), c.codePoint) == out.missing.end())
                    out.missing.push_back(c.codePoint);
                pen += advanceOf(c, font);
                continue;
            }
            const float s = c.size / font.fontSize();
            if (g->rect.width > 0 && g->rect.height > 0) {
                const Vec2 lo{pen + g->offset.x * s, baseline + g->offset.y * s};
                out.quads.push_back(
                    {lo, lo + Vec2{g->rect.width, g->rect.height} * s, font.uv(*g), c.color, c.bold});
            }
            pen += g->advance * s;
        }
        top -= size * lineRatio;
    });
}

} // namespace wm
