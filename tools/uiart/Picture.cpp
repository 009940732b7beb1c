/*
 * Rasterises distance functions into a float image and copies the result into a byte atlas. fill
 * blends one shape over what is already there, outlined is two fills, and blit converts at the
 * end, so rounding to bytes happens once.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>

namespace wendmoor::uiart {

Picture::Picture(int width, int height)
    : width_(width), height_(height),
      premultiplied_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                     wm::Color{0, 0, 0, 0}) {}

void Picture::fill(const Sdf& shape, wm::Color c) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The distance is taken at the pixel's centre: d = 0 covers half the pixel, d = 0.25 a
            // quarter.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
            if (cover <= 0) continue;
            wm::Color& p = premultiplied_[static_cast<std::size_t>(y * width_ + x)];
            p = {c.r * cover + p.r * (1 - cover), c.g * cover + p.g * (1 - cover),
                 c.b * cover + p.b * (1 - cover), cover + p.a * (1 - cover)};
        }
    }
}

void Picture::outlined(const Sdf& shape, wm::Color color, wm::Color outline) {
    fill(grow(shape, kStroke), outline);
    fill(shape, color);
}

void Picture::blit(wm::gl::Image& atlas, int x0, int y0) const {
    // Dividing by alpha undoes the premultiplication: half-covered white is stored as 0.5 with
    // alpha 0.5 and comes out as 255 with alpha 128. Empty pixels skip the division. The rectangle
    // must fit the atlas, and its old pixels are replaced, not blended.
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const wm::Color& p = premultiplied_[static_cast<std::size_t>(y * width_ + x)];
            const std::size_t at = (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(atlas.width) +
                                    static_cast<std::size_t>(x0 + x)) *
                                   4;
            const float a = p.a;
            atlas.rgba[at + 0] = byte(a > 0 ? p.r / a : 0);
            atlas.rgba[at + 1] = byte(a > 0 ? p.g / a : 0);
            atlas.rgba[at + 2] = byte(a > 0 ? p.b / a : 0);
            atlas.rgba[at + 3] = byte(a);
        }
    }
}

} // namespace wendmoor::uiart
