/*
 * Turns canvases into one shared mesh in three passes per canvas. collect appends screen-space
 * vertices to the output but keeps the indices aside, assignDepths works out which graphics must
 * stay above which, and emit copies the indices out in batch order. Vertices therefore never move;
 * only the order of the indices decides what is drawn first. The working lists are cleared for
 * each canvas, while the output keeps growing across them.
 */
#include "platform/ui/CanvasBatcher.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTree.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRaycast.h"

#include <algorithm>

namespace wm {
namespace {

// The clip rectangle matters only when clipping is on, so two unclipped graphics match whatever
// their clip fields hold.
template <class A, class B> bool sameDraw(const A& a, const B& b) {
    return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

} // namespace

void CanvasBatcher::build(const Engine& engine, CanvasMesh& out) {
    out.clear();
    canvasesInDrawOrder(engine, canvases_);
    for (const Canvas* c : canvases_)
        append(*c, out);
    canvases_.clear();
}

void CanvasBatcher::append(const Canvas& canvas, CanvasMesh& out) {
    items_.clear();
    indices_.clear();
    collect(canvas, out);
    assignDepths();
    emit(out);
}

void CanvasBatcher::collect(const Canvas& canvas, CanvasMesh& out) {
    walkCanvas(canvas, [&](SceneObject& object, const UiNode& node) {
        // Returning false skips the whole subtree.
        if (node.alpha <= 0) return false; // nothing below shows
        if (node.clipped && node.clip.empty()) return false;
        graphics_.clear();
        object.getComponents(graphics_);
        for (const Graphic* g : graphics_) {
            if (!g->enabled() || g->color().a <= 0) continue;
            const UiRect screen = node.screenRect();
            if (node.clipped && !screen.overlaps(node.clip)) continue;
            g->buildMesh(scratch_, node.rect);
            if (scratch_.indexCount() == 0) continue;
            // Taken before this graphic's vertices go in, since its own indices count from 0 and
            // have to be shifted to their place in the shared list.
            const auto base = static_cast<std::uint32_t>(out.vertices.size());
            Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
            for (UiVertex v : scratch_.vertices()) {
                v.position = node.space.apply(v.position);
                // The added 0.5 rounds to the nearest step: 255 at alpha 0.5 gives 128.
                v.color.a = static_cast<std::uint8_t>(static_cast<float>(v.color.a) * node.alpha + 0.5f);
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                out.vertices.push_back(v);
            }
            // Bounds come from the vertices actually built, not the element's rectangle, so an
            // effect that pushes the mesh outward still counts in the overlap test.
            UiRect bounds = UiRect::fromMinMax(lo, hi);
            if (node.clipped) bounds = bounds.intersect(node.clip);
            items_.push_back({g->mainTexture(), node.clipped, node.clip, bounds,
                              static_cast<std::uint32_t>(indices_.size()),
                              static_cast<std::uint32_t>(scratch_.indexCount()), 0,
                              static_cast<int>(items_.size())});
            for (std::uint32_t i : scratch_.indices())
                indices_.push_back(base + i);
            ++out.graphics;
        }
        return true;
    });
    graphics_.clear();
}

// Compares each graphic with all earlier ones, so the cost grows with the square of their number.
// For two separate buttons with labels the depths come out as 0, 1, 0, 1: both backgrounds can
// then share a draw, and so can both labels.
void CanvasBatcher::assignDepths() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        int depth = 0;
        for (std::size_t j = 0; j < i; ++j) {
            const Item& under = items_[j];
            if (!under.bounds.overlaps(item.bounds)) continue;
            depth = std::max(depth, under.depth + (sameDraw(under, item) ? 0 : 1));
        }
        item.depth = depth;
    }
}

void CanvasBatcher::emit(CanvasMesh& out) {
    sorted_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i)
        sorted_.push_back(static_cast<std::uint32_t>(i));
    // By depth, then by draw (the first graphic of each texture and clip leads), then in order.
    std::sort(sorted_.begin(), sorted_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item &x = items_[a], &y = items_[b];
        if (x.depth != y.depth) return x.depth < y.depth;
        if (!sameDraw(x, y)) {
            // std::less gives a consistent order even for pointers to unrelated objects, which
            // plain < does not promise.
            if (x.texture != y.texture) return std::less<const Texture*>()(x.texture, y.texture);
            if (x.clipped != y.clipped) return !x.clipped;
            if (x.clip.x != y.clip.x) return x.clip.x < y.clip.x;
            if (x.clip.y != y.clip.y) return x.clip.y < y.clip.y;
            if (x.clip.width != y.clip.width) return x.clip.width < y.clip.width;
            return x.clip.height < y.clip.height;
        }
        // Graphics sharing a draw keep their collected order, so overlapping ones at equal depth
        // still stack correctly.
        return x.order < y.order;
    });
    for (std::uint32_t k : sorted_) {
        const Item& item = items_[k];
        // The last batch may come from an earlier canvas; continuing it is fine because the
        // indices follow on directly.
        if (out.batches.empty() || !sameDraw(out.batches.back(), item)) {
            out.batches.push_back(
                {item.texture, item.clipped, item.clip, static_cast<std::uint32_t>(out.indices.size()), 0});
        }
        out.indices.insert(out.indices.end(), indices_.begin() + item.firstIndex,
                           indices_.begin() + item.firstIndex + item.indexCount);
        out.batches.back().indexCount += item.indexCount;
    }
}

} // namespace wm
