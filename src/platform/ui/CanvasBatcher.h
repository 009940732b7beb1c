#pragma once
/// CanvasBatcher: builds the frame's CanvasMesh from every canvas of the loaded scenes.

#include "platform/ui/CanvasMesh.h"
#include "platform/ui/VertexHelper.h"

#include <vector>

namespace wm {

class Canvas;
class Engine;
class Graphic;

/// Canvases back to front by sorting order, each in drawing order (parents before children,
/// siblings in order). A graphic becomes part of the previous draw when it has the same texture
/// and clip; otherwise it starts a new one, so the order on screen is always kept. Graphics
/// that are fully transparent or clipped away are left out. Keeps its buffers between frames:
/// a steady frame allocates nothing.
class CanvasBatcher {
public:
    void build(const Engine& engine, CanvasMesh& out);
    /// One canvas only (appends to `out`).
    void append(const Canvas& canvas, CanvasMesh& out);

private:
    VertexHelper scratch_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
};

} // namespace wm
