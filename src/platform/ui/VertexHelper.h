#pragma once
/// VertexHelper: the mesh a graphic builds, handed to its mesh effects before it is drawn.

#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace wm {

/// An 8-bit RGBA colour, as vertices carry it.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

Color32 toColor32(const Color& c);
Color toColor(Color32 c);
/// Per-channel linear blend, alpha included, t clamped to 0…1.
Color32 lerpColor32(Color32 a, Color32 b, float t);

/// One vertex: position in the graphic's own units (screen pixels once placed), texture
/// coordinates (0, 0 the texture's bottom left) and colour.
struct UiVertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
    Color32 color;
};

/// Vertices and triangles of one graphic. Reused from graphic to graphic, so it allocates only
/// while it grows.
class VertexHelper {
public:
    void clear() {
        vertices_.clear();
        indices_.clear();
    }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int indexCount() const { return static_cast<int>(indices_.size()); }
    const UiVertex& vertex(int i) const { return vertices_[static_cast<std::size_t>(i)]; }
    void setVertex(int i, const UiVertex& v) { vertices_[static_cast<std::size_t>(i)] = v; }
    void addVertex(const UiVertex& v) { vertices_.push_back(v); }
    void addVertex(Vec2 position, Vec2 uv, Color32 color) { vertices_.push_back({position, uv, color}); }
    void addTriangle(int a, int b, int c) {
        indices_.push_back(static_cast<std::uint32_t>(a));
        indices_.push_back(static_cast<std::uint32_t>(b));
        indices_.push_back(static_cast<std::uint32_t>(c));
    }
    /// A quad from its corners bottom left, top right (positions and texture coordinates).
    void addQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color32 color);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::vector<UiVertex>& vertices() { return vertices_; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace wm
