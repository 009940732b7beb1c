#pragma once
/// CanvasMesh: everything the canvases draw this frame, in screen pixels, cut into draws.

#include "platform/ui/UiRect.h"
#include "platform/ui/VertexHelper.h"

#include <cstdint>
#include <vector>

namespace wm {

struct Texture;

/// One draw: a run of triangles with one texture and one clip rectangle.
struct CanvasBatch {
    /// nullptr draws flat colour.
    const Texture* texture = nullptr;
    bool clipped = false;
    /// Screen pixels, when clipped.
    UiRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct CanvasMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<CanvasBatch> batches;
    /// Graphics drawn (after culling).
    int graphics = 0;

    void clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        graphics = 0;
    }
};

} // namespace wm
