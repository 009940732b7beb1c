#pragma once
/// CanvasBatcher: builds the frame's CanvasMesh from every canvas of the loaded scenes.

#include "platform/ui/CanvasMesh.h"
#include "platform/ui/VertexHelper.h"

#include <cstdint>
#include <vector>

namespace wm {

class Canvas;
class Engine;
class Graphic;

/// Canvases back to front by sorting order, each in drawing order (parents before children,
/// siblings in order). Within a canvas, graphics are grouped into as few draws as the picture
/// allows: each graphic gets a depth, one above every earlier graphic it overlaps that needs a
/// different draw (texture or clip), equal to one it overlaps that shares its draw; graphics
/// are then drawn by depth, and those of one depth with the same texture and clip share a draw.
/// So a row of buttons with labels is two draws, not one per button and label, and what
/// overlaps on screen keeps its order. Graphics fully transparent or clipped away are left out.
/// Keeps its buffers between frames: a steady frame allocates nothing.
class CanvasBatcher {
public:
    void build(const Engine& engine, CanvasMesh& out);
    /// One canvas only (appends to `out`).
    void append(const Canvas& canvas, CanvasMesh& out);

private:
    struct Item {
        const Texture* texture;
        bool clipped;
        UiRect clip;
        UiRect bounds;                        ///< screen pixels covered (clipped)
        std::uint32_t firstIndex, indexCount; ///< in indices_
        int depth;
        int order;
    };
    void collect(const Canvas& canvas, CanvasMesh& out);
    void assignDepths();
    void emit(CanvasMesh& out);

    VertexHelper scratch_;
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<Item> items_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> sorted_;
};

} // namespace wm
