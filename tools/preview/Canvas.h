#pragma once
/// Canvas: a small software painter for the tools' pictures. Shapes are filled on a grid twice
/// as fine as the picture and averaged down, which smooths their edges; the same calls always
/// give the same pixels. Coordinates are picture pixels from the top left, y down.

#include "platform/gl/FontAtlas.h"
#include "platform/gl/Image.h"
#include "platform/math/Math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wendmoor::preview {

/// A colour from "#RRGGBB" or "#RRGGBBAA"; `fallback` for any other text.
wm::Color hexColor(std::string_view hex, wm::Color fallback = {1, 0, 1, 1});

enum class Align { Left, Centre, Right };

class Canvas {
public:
    /// A canvas of `width` × `height` picture pixels filled with `background`.
    Canvas(int width, int height, wm::Color background);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Restricts drawing to a rectangle (picture pixels); cleared by noClip().
    void clip(float x0, float y0, float x1, float y1);
    void noClip();

    void fillRect(float x0, float y0, float x1, float y1, wm::Color color);
    /// A closed polygon (even-odd rule).
    void fillPolygon(const std::vector<wm::Vec2>& points, wm::Color color);
    void fillCircle(wm::Vec2 centre, float radius, wm::Color color);
    void strokeCircle(wm::Vec2 centre, float radius, float width, wm::Color color);
    /// A straight stroke with square ends.
    void line(wm::Vec2 a, wm::Vec2 b, float width, wm::Color color);
    /// A stroke through the points with round joins; `dash` > 0 draws dashes of that length
    /// with gaps of the same length.
    void polyline(const std::vector<wm::Vec2>& points, float width, wm::Color color, float dash = 0);

    /// The part of `source` from (sx, sy), sw × sh of its pixels (rows from the top), drawn into
    /// the rectangle at (x, y) of w × h, each pixel the mean of the source pixels it covers.
    void drawImage(const wm::gl::Image& source, float sx, float sy, float sw, float sh, float x, float y,
                   float w, float h);

    /// Text with its baseline at `y`, `size` pixels from ascent to descent. Nothing is drawn
    /// when the canvas has no font.
    void text(std::string_view text, float x, float y, float size, wm::Color color,
              Align align = Align::Left);
    /// Width of `text` at `size`; 0 without a font.
    float measure(std::string_view text, float size);
    /// The font all text is drawn with; false when it cannot be read.
    bool setFont(const std::string& path, std::string& error);
    bool hasFont() const { return font_ != nullptr; }

    /// The picture: the fine grid averaged down.
    wm::gl::Image image() const;

private:
    struct Span {
        float x0, x1;
    };
    void blend(int x, int y, wm::Color color, float coverage);
    void fillSpans(int row, std::vector<Span>& spans, wm::Color color);
    const wm::gl::FontAtlas* atlasFor(float size);

    int width_, height_;
    /// The fine grid: kFine × the picture in each direction, RGBA floats.
    int fineWidth_, fineHeight_;
    std::vector<float> pixels_;
    int clipX0_, clipY0_, clipX1_, clipY1_;
    std::shared_ptr<const wm::gl::FontFile> font_;
    std::map<int, wm::gl::FontAtlas> atlases_;
};

} // namespace wendmoor::preview
