#include "platform/ui/UiRaycast.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

namespace wm {
namespace {
// Reused by every query on the main thread, so steady frames do not allocate.
std::vector<Canvas*> gCanvases;
std::vector<Graphic*> gGraphics;
} // namespace

void canvasesInDrawOrder(const Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    engine.findAll(out);
    std::erase_if(out, [](const Canvas* c) { return !c->isRootCanvas(); });
    // An insertion sort: stable without the buffer std::stable_sort allocates, and canvases are few.
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
    }
}

Graphic* raycastCanvas(const Canvas& canvas, Vec2 screen) {
    Graphic* top = nullptr;
    walkCanvas(canvas, [&](SceneObject& object, const UiNode& node) {
        if (!node.insideClip(screen)) return false; // nothing below shows outside the clip
        if (!node.blocksRaycasts) return true;
        gGraphics.clear();
        object.getComponents(gGraphics);
        for (Graphic* g : gGraphics) {
            if (g->raycastTarget && g->enabled() && node.screenRect().contains(screen)) top = g;
        }
        return true;
    });
    gGraphics.clear();
    return top;
}

UiHit raycastCanvases(const Engine& engine, Vec2 screen) {
    canvasesInDrawOrder(engine, gCanvases);
    UiHit hit;
    for (auto it = gCanvases.rbegin(); it != gCanvases.rend(); ++it) {
        const GraphicRaycaster* raycaster = (*it)->object().getComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        if (Graphic* g = raycastCanvas(**it, screen)) {
            hit = {g, *it};
            break;
        }
    }
    gCanvases.clear();
    return hit;
}

} // namespace wm
