#include "platform/ui/CanvasBatcher.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTree.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRaycast.h"

namespace wm {
namespace {

bool sameClip(const CanvasBatch& b, const UiNode& node) {
    return b.clipped == node.clipped && (!b.clipped || b.clip == node.clip);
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
    walkCanvas(canvas, [&](SceneObject& object, const UiNode& node) {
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
            const Texture* texture = g->mainTexture();
            if (out.batches.empty() || out.batches.back().texture != texture ||
                !sameClip(out.batches.back(), node)) {
                out.batches.push_back(
                    {texture, node.clipped, node.clip, static_cast<std::uint32_t>(out.indices.size()), 0});
            }
            const auto base = static_cast<std::uint32_t>(out.vertices.size());
            for (UiVertex v : scratch_.vertices()) {
                v.position = node.space.apply(v.position);
                v.color.a = static_cast<std::uint8_t>(static_cast<float>(v.color.a) * node.alpha + 0.5f);
                out.vertices.push_back(v);
            }
            for (std::uint32_t i : scratch_.indices())
                out.indices.push_back(base + i);
            out.batches.back().indexCount += static_cast<std::uint32_t>(scratch_.indexCount());
            ++out.graphics;
        }
        return true;
    });
    graphics_.clear();
}

} // namespace wm
