#pragma once
/// Picture: one sprite being painted from distance-function shapes.

#include "Sdf.h"
#include "platform/gl/Image.h"

#include <vector>

namespace wendmoor::uiart {

/// The outline every shape of the interface art gets, in pixels.
inline constexpr float kStroke = 6;

/// Pixels from the top left, y down; colours composited "over" with straight alpha kept as
/// premultiplied floats until the end.
class Picture {
public:
    Picture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    /// Paints a shape: coverage is 1 a half pixel inside its edge, 0 a half pixel outside.
    void fill(const Sdf& shape, wm::Color color);
    /// The shape with the art's outline round it: the outline colour first, grown by kStroke,
    /// then the shape.
    void outlined(const Sdf& shape, wm::Color color, wm::Color outline);
    /// Copies into `atlas` with its top left at (x, y) of the atlas (rows from the top).
    void blit(wm::gl::Image& atlas, int x, int y) const;

private:
    int width_, height_;
    std::vector<wm::Color> premultiplied_;
};

} // namespace wendmoor::uiart
