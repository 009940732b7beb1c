/*
 * Rasterises shapes, images and text into a grid of float RGBA pixels and reduces that grid to
 * bytes on request. Rectangles, lines and circle outlines become polygons; polygons and filled
 * circles become horizontal spans; spans, images and glyphs all end in blend, which applies the
 * clip and mixes the colour in. Public coordinates are picture pixels, scaled by kFine on the way
 * in, while spans, clip bounds and blend work in fine pixels. Text needs setFont first, and later
 * calls paint over earlier ones.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace wendmoor::preview {

namespace {

/// Fine pixels per picture pixel in each direction.
constexpr int kFine = 2;

/// Every character the tools' pictures write.
constexpr std::string_view kCharacters =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    "·×–—→←↑↓°≈…±";

// Gives -1 for anything but a hex digit, which hexColor turns into its fallback.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

wm::Color hexColor(std::string_view hex, wm::Color fallback) {
    if (hex.size() != 7 && hex.size() != 9) return fallback;
    if (hex[0] != '#') return fallback;
    // Alpha stays at 1 for the seven-character form, whose loop ends after three channels.
    // "#FF8000" gives 1, 128 / 255 (about 0.5) and 0.
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int hi = hexDigit(hex[1 + i * 2]), lo = hexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return fallback;
        channel[i] = float(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

// Sizes below 1 become 1, so the grid is never empty. The fine sizes and the grid's length are
// computed from members initialised before them, so the class must keep declaring these members in
// this order.
Canvas::Canvas(int width, int height, wm::Color background)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), fineWidth_(width_ * kFine),
      fineHeight_(height_ * kFine), pixels_(std::size_t(fineWidth_) * std::size_t(fineHeight_) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = background.r;
        pixels_[i + 1] = background.g;
        pixels_[i + 2] = background.b;
        pixels_[i + 3] = background.a;
    }
    noClip();
}

// Replaces the previous clip instead of narrowing it. Bounds round outward to whole fine pixels: x
// from 1.3 to 2.3 is 2.6 to 4.6 on the grid, so columns 2 to 4 stay open. The clamp to the grid is
// essential, since blend checks nothing but these bounds before it indexes pixels_. A rectangle
// wholly off the canvas leaves an empty range, and nothing is drawn.
void Canvas::clip(float x0, float y0, float x1, float y1) {
    clipX0_ = std::clamp(int(std::floor(x0 * kFine)), 0, fineWidth_);
    clipY0_ = std::clamp(int(std::floor(y0 * kFine)), 0, fineHeight_);
    clipX1_ = std::clamp(int(std::ceil(x1 * kFine)), 0, fineWidth_);
    clipY1_ = std::clamp(int(std::ceil(y1 * kFine)), 0, fineHeight_);
}

void Canvas::noClip() {
    clipX0_ = clipY0_ = 0;
    clipX1_ = fineWidth_;
    clipY1_ = fineHeight_;
}

// Moves the stored colour toward the new one by the share a, and the stored alpha toward 1. White
// at coverage 0.5 over black gives 0.5, and the same again gives 0.75, so repeated draws on one
// pixel add up.
void Canvas::blend(int x, int y, wm::Color color, float coverage) {
    if (x < clipX0_ || x >= clipX1_ || y < clipY0_ || y >= clipY1_) return;
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &pixels_[(std::size_t(y) * std::size_t(fineWidth_) + std::size_t(x)) * 4];
    p[0] += (color.r - p[0]) * a;
    p[1] += (color.g - p[1]) * a;
    p[2] += (color.b - p[2]) * a;
    p[3] += (1 - p[3]) * a;
}

// Takes spans in fine pixels. One from 2.25 to 4.5 covers pixel 2 by 0.75, pixel 3 fully and pixel
// 4 by 0.5.
void Canvas::fillSpans(int row, std::vector<Span>& spans, wm::Color color) {
    for (const Span& s : spans) {
        const int first = std::max(int(std::floor(s.x0)), clipX0_);
        const int last = std::min(int(std::ceil(s.x1)), clipX1_);
        for (int x = first; x < last; ++x) {
            // The share of this fine pixel the span covers, so that edges blend.
            const float covered = std::min(s.x1, float(x + 1)) - std::max(s.x0, float(x));
            blend(x, row, color, covered);
        }
    }
}

void Canvas::fillRect(float x0, float y0, float x1, float y1, wm::Color color) {
    fillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
}

// Scanline fill: each fine row collects the x of every edge it crosses, sorts them, and fills
// between the first and second, the third and fourth, and so on. Fewer than three points draw
// nothing.
void Canvas::fillPolygon(const std::vector<wm::Vec2>& points, wm::Color color) {
    if (points.size() < 3) return;
    float top = points[0].y, bottom = points[0].y;
    for (const wm::Vec2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int firstRow = std::max(int(std::floor(top * kFine)), clipY0_);
    const int lastRow = std::min(int(std::ceil(bottom * kFine)), clipY1_);
    std::vector<float> crossings;
    std::vector<Span> spans;
    for (int row = firstRow; row < lastRow; ++row) {
        // Rows are sampled at their centres.
        const float y = (float(row) + 0.5f) / kFine;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const wm::Vec2 a = points[i], b = points[(i + 1) % points.size()];
            // Counting a point on the row as above it for both edges makes a vertex there count
            // once where the outline passes through and twice or not at all at a peak, so
            // crossings stay paired. It also skips level edges, which would divide by zero below.
            if ((a.y <= y) == (b.y <= y)) continue;
            crossings.push_back((a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x)) * kFine);
        }
        std::sort(crossings.begin(), crossings.end());
        spans.clear();
        // Crossings at 4, 10, 14 and 20 fill 4 to 10 and 14 to 20, which is how the ring from
        // strokeCircle keeps its hole.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            spans.push_back({crossings[i], crossings[i + 1]});
        fillSpans(row, spans, color);
    }
}

// Fills one chord per fine row, its half width taken from Pythagoras: with radius 5, a row 3 away
// from the centre reaches 4 to each side, a span of 16 fine pixels.
void Canvas::fillCircle(wm::Vec2 centre, float radius, wm::Color color) {
    if (radius <= 0) return;
    const int firstRow = std::max(int(std::floor((centre.y - radius) * kFine)), clipY0_);
    const int lastRow = std::min(int(std::ceil((centre.y + radius) * kFine)), clipY1_);
    std::vector<Span> spans(1);
    for (int row = firstRow; row < lastRow; ++row) {
        const float dy = (float(row) + 0.5f) / kFine - centre.y;
        // Clipping to whole rows can admit a row whose centre lies outside the circle; its root
        // would be of a negative number.
        if (std::abs(dy) >= radius) continue;
        const float half = std::sqrt(radius * radius - dy * dy);
        spans[0] = {(centre.x - half) * kFine, (centre.x + half) * kFine};
        fillSpans(row, spans, color);
    }
}

void Canvas::strokeCircle(wm::Vec2 centre, float radius, float width, wm::Color color) {
    // A stroke wider than twice the radius has no hole: the inner edge stops at 0 and a full disc
    // remains.
    const float outer = radius + width / 2, inner = std::max(radius - width / 2, 0.0f);
    std::vector<wm::Vec2> ring;
    constexpr int kSteps = 48;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = wm::kPi * 2 * float(i) / kSteps;
        ring.push_back(centre + wm::Vec2(std::cos(a), std::sin(a)) * outer);
    }
    // The inner circle runs backwards, so outer and inner edges form one closed outline. Both
    // loops include the start and the end angle, so the two edges that join them lie on top of
    // each other and leave no visible seam.
    for (int i = kSteps; i >= 0; --i) {
        const float a = wm::kPi * 2 * float(i) / kSteps;
        ring.push_back(centre + wm::Vec2(std::cos(a), std::sin(a)) * inner);
    }
    fillPolygon(ring, color);
}

// Builds a rectangle around the segment. From (0, 0) to (10, 0) at width 4, side is (0, 2) and the
// corners lie at y = 2 and y = -2. A segment without length has no direction to divide by and
// draws nothing.
void Canvas::line(wm::Vec2 a, wm::Vec2 b, float width, wm::Color color) {
    const wm::Vec2 along = b - a;
    const float length = glm::length(along);
    if (length <= 0) return;
    const wm::Vec2 side = wm::Vec2(-along.y, along.x) / length * (width / 2);
    fillPolygon({a + side, b + side, b - side, a - side}, color);
}

void Canvas::polyline(const std::vector<wm::Vec2>& points, float width, wm::Color color, float dash) {
    if (points.size() < 2) return;
    if (dash <= 0) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            line(points[i], points[i + 1], width, color);
            // The disc fills the wedge between two square segment ends at a corner; the first and
            // last points get none and stay square.
            if (i > 0) fillCircle(points[i], width / 2, color);
        }
        return;
    }
    // Dashes run on across the corners: the pattern is measured along the whole line.
    float travelled = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const wm::Vec2 a = points[i], b = points[i + 1];
        const float length = glm::length(b - a);
        if (length <= 0) continue;
        float at = 0;
        while (at < length) {
            // The phase runs from 0 to twice the dash, the first half drawn and the second left
            // blank. With dash 4 and segments of 6 and 10, the first draws 0 to 4 and leaves 2
            // blank; the second starts at phase 6, leaves 2 more blank, then draws 2 to 6.
            const float phase = std::fmod(travelled + at, dash * 2);
            const float step = std::min(phase < dash ? dash - phase : dash * 2 - phase, length - at);
            if (phase < dash)
                line(a + (b - a) * (at / length), a + (b - a) * ((at + step) / length), width, color);
            at += step;
        }
        travelled += length;
    }
}

void Canvas::drawImage(const wm::gl::Image& source, float sx, float sy, float sw, float sh, float x, float y,
                       float w, float h) {
    if (!source.valid() || w <= 0 || h <= 0) return;
    const int x0 = std::max(int(std::floor(x * kFine)), clipX0_),
              x1 = std::min(int(std::ceil((x + w) * kFine)), clipX1_);
    const int y0 = std::max(int(std::floor(y * kFine)), clipY0_),
              y1 = std::min(int(std::ceil((y + h) * kFine)), clipY1_);
    // Source pixels per fine pixel: 100 source pixels drawn 25 wide cover 50 fine pixels, so each
    // spans 2.
    const float perX = sw / (w * kFine), perY = sh / (h * kFine);
    for (int fy = y0; fy < y1; ++fy)
        for (int fx = x0; fx < x1; ++fx) {
            // The source box under this fine pixel.
            const float left = sx + (float(fx) - x * kFine) * perX, top = sy + (float(fy) - y * kFine) * perY;
            // The box grows outward to whole source pixels and is held inside the image with at
            // least one column and row, so enlarging still finds a pixel to read.
            const int c0 = std::clamp(int(std::floor(left)), 0, source.width - 1);
            const int c1 = std::clamp(int(std::ceil(left + perX)), c0 + 1, source.width);
            const int r0 = std::clamp(int(std::floor(top)), 0, source.height - 1);
            const int r1 = std::clamp(int(std::ceil(top + perY)), r0 + 1, source.height);
            float sum[4] = {0, 0, 0, 0};
            for (int r = r0; r < r1; ++r)
                for (int c = c0; c < c1; ++c) {
                    const std::uint8_t* p =
                        &source.rgba[(std::size_t(r) * std::size_t(source.width) + std::size_t(c)) * 4];
                    const float a = float(p[3]) / 255.0f;
                    // Colours are weighted by alpha so that the hidden colour of transparent
                    // pixels does not bleed into edges. One opaque red pixel beside a transparent
                    // one gives pure red at coverage 0.5.
                    for (int k = 0; k < 3; ++k)
                        sum[k] += float(p[k]) / 255.0f * a;
                    sum[3] += a;
                }
            if (sum[3] <= 0) continue;
            const float n = float((r1 - r0) * (c1 - c0));
            blend(fx, fy, {sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], 1}, sum[3] / n);
        }
}

bool Canvas::setFont(const std::string& path, std::string& error) {
    // Cached atlases hold the previous font's glyphs, so they go with it. After a failed load the
    // canvas has no font, and text draws nothing.
    font_ = wm::gl::FontFile::load(path, error);
    atlases_.clear();
    return font_ != nullptr;
}

// Bakes an atlas on first use and keeps it by rounded fine size: 12 and 12.2 both use 24. The map
// does not move its entries, so the pointer stays valid until setFont clears them. Null means no
// font or a failed bake.
const wm::gl::FontAtlas* Canvas::atlasFor(float size) {
    if (!font_) return nullptr;
    const int fineSize = int(std::lround(size * kFine));
    auto it = atlases_.find(fineSize);
    if (it == atlases_.end()) {
        std::optional<wm::gl::FontAtlas> atlas =
            wm::gl::FontAtlas::bake(*font_, kCharacters, float(fineSize), std::uint64_t(fineSize));
        if (!atlas) return nullptr;
        it = atlases_.emplace(fineSize, std::move(*atlas)).first;
    }
    return &it->second;
}

// Uses the same atlas as text, so the width matches what is drawn; the atlas measures in fine
// pixels, hence the division.
float Canvas::measure(std::string_view text, float size) {
    const wm::gl::FontAtlas* atlas = atlasFor(size);
    return atlas ? atlas->measure(text) / kFine : 0;
}

void Canvas::text(std::string_view text, float x, float y, float size, wm::Color color, Align align) {
    const wm::gl::FontAtlas* atlas = atlasFor(size);
    if (!atlas || !atlas->image()) return;
    const wm::gl::Image& sheet = *atlas->image();
    float penX = x * kFine;
    // Centre moves the pen back by half the text's width and Right by all of it, so x is the
    // middle or the right end.
    if (align != Align::Left) penX -= atlas->measure(text) * (align == Align::Centre ? 0.5f : 1.0f);
    const int baseline = int(std::lround(y * kFine));
    for (char32_t c : wm::gl::decodeUtf8(text)) {
        const wm::gl::FontAtlas::Glyph* g = atlas->glyph(c);
        if (!g) {
            // A character without a glyph leaves a gap as wide as a space, so the rest of the text
            // does not close up.
            penX += atlas->measure(" ");
            continue;
        }
        // The glyphs are baked at the fine size: one sheet pixel per fine pixel.
        const int left = int(std::lround(penX + g->offsetMin.x));
        // Glyph offsets count upward from the baseline while rows count downward, so the top row
        // is the baseline minus the upper offset. The pen itself stays unrounded, which keeps
        // rounding errors from adding up along the text.
        const int top = baseline - int(std::lround(g->offsetMax.y));
        const int w = int(g->atlasMax.x - g->atlasMin.x), h = int(g->atlasMax.y - g->atlasMin.y);
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx) {
                const std::size_t at = (std::size_t(int(g->atlasMin.y) + gy) * std::size_t(sheet.width) +
                                        std::size_t(int(g->atlasMin.x) + gx)) *
                                       4;
                // Only the sheet's alpha is used, as coverage; the colour comes from the caller.
                blend(left + gx, top + gy, color, float(sheet.rgba[at + 3]) / 255.0f);
            }
        penX += g->advance;
    }
}

// Averages each block of kFine by kFine fine pixels, channel by channel. Two white and two black
// ones give 0.5, stored as 128. The grid is left as it was, so drawing can go on afterwards.
wm::gl::Image Canvas::image() const {
    wm::gl::Image out;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(std::size_t(width_) * std::size_t(height_) * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int fy = 0; fy < kFine; ++fy)
                    for (int fx = 0; fx < kFine; ++fx)
                        sum += pixels_[(std::size_t(y * kFine + fy) * std::size_t(fineWidth_) +
                                        std::size_t(x * kFine + fx)) *
                                           4 +
                                       std::size_t(c)];
                const float mean = sum / (kFine * kFine);
                out.rgba[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4 + std::size_t(c)] =
                    std::uint8_t(std::lround(std::clamp(mean, 0.0f, 1.0f) * 255));
            }
    return out;
}

} // namespace wendmoor::preview
