#include "platform/ui/CanvasTree.h"

#include "platform/system/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <array>

namespace wm {
namespace {

/// A group and a mask on the object itself change what it and its subtree inherit.
void applyGroupAndMask(const SceneObject& object, UiNode& node) {
    if (const CanvasGroup* g = object.getComponent<CanvasGroup>(); g && g->enabled()) {
        if (g->ignoreParentGroups) {
            node.alpha = g->alpha;
            node.blocksRaycasts = g->blocksRaycasts;
            node.interactable = g->interactable;
        } else {
            node.alpha *= g->alpha;
            node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
            node.interactable = node.interactable && g->interactable;
        }
    }
    if (const RectMask2D* m = object.getComponent<RectMask2D>(); m && m->enabled()) {
        const UiRect own = node.screenRect();
        node.clip = node.clipped ? node.clip.intersect(own) : own;
        node.clipped = true;
    }
}

UiNode screenNode(float scale) {
    const SystemInfo& screen = SystemInfo::current();
    UiNode node;
    node.space.scale = {scale, scale};
    node.rect = {0, 0, static_cast<float>(screen.screenWidth) / scale,
                 static_cast<float>(screen.screenHeight) / scale};
    return node;
}

bool isTopCanvas(const SceneObject& object) {
    const Canvas* c = object.getComponent<Canvas>();
    if (!c || !c->enabled()) return false;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const Canvas* above = t->object().getComponent<Canvas>();
        if (above && above->enabled()) return false;
    }
    return true;
}

} // namespace

UiNode childNode(const SceneObject& object, const UiNode& parent) {
    UiNode node = parent;
    if (const RectTransform* rt = object.getComponent<RectTransform>()) {
        const Transform& t = object.transform();
        UiRect r = rt->rectIn(parent.rect);
        r.x += t.localPosition().x;
        r.y += t.localPosition().y;
        const Vec2 s{t.localScale().x, t.localScale().y};
        const Vec2 pivotAt = r.min() + r.size() * rt->pivot;
        // A point p of the child maps to pivotAt + (p − pivotAt)·s in the parent's units.
        node.space.offset = parent.space.apply(pivotAt * (Vec2{1, 1} - s));
        node.space.scale = parent.space.scale * s;
        node.rect = r;
    }
    applyGroupAndMask(object, node);
    return node;
}

namespace {
/// nodeOf by recursion, for an object deeper than nodeOf's chain holds.
UiNode nodeOfDeep(const SceneObject& object) {
    if (isTopCanvas(object)) return canvasNode(*object.getComponent<Canvas>());
    const Transform* parent = object.transform().parent();
    return childNode(object, parent ? nodeOfDeep(parent->object()) : screenNode(1));
}
} // namespace

UiNode canvasNode(const Canvas& canvas) {
    const SceneObject& object = canvas.object();
    if (!isTopCanvas(object)) return nodeOf(object);
    UiNode node = screenNode(canvas.scaleFactor());
    applyGroupAndMask(object, node);
    return node;
}

UiNode nodeOf(const SceneObject& object) {
    // One walk up to the top canvas (the highest enabled one) or the root, then the nodes
    // worked out down from there to the object, as a canvas's walk works them out.
    constexpr int kDeepest = 64;
    std::array<const SceneObject*, kDeepest> chain{};
    int count = 0;
    int top = -1; // the chain's highest object with an enabled canvas
    for (const SceneObject* o = &object; o;
         o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
        if (count == kDeepest) return nodeOfDeep(object); // deeper than any interface we build
        chain[count] = o;
        if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) top = count;
        ++count;
    }
    int from = count - 1;
    UiNode node;
    if (top >= 0) {
        from = top;
        node = screenNode(chain[top]->getComponent<Canvas>()->scaleFactor());
        applyGroupAndMask(*chain[top], node);
    } else {
        node = childNode(*chain[from], screenNode(1));
    }
    for (int i = from - 1; i >= 0; --i)
        node = childNode(*chain[i], node);
    return node;
}

} // namespace wm
