#pragma once
/// CanvasGroup: transparency and touch rules over a whole subtree.

#include "platform/scene/Component.h"
#include "platform/tween/ColorTarget.h"

namespace wm {

/// `alpha` multiplies the opacity of every graphic below (groups inside groups multiply, unless
/// a group ignores its parents). With `blocksRaycasts` off, the subtree's graphics are not hit
/// by touches, which pass to what lies behind. With `interactable` off, its controls ignore
/// presses. A disabled group has no effect.
class CanvasGroup : public Component, public ColorTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Alpha tweens: the colour is white with the group's alpha.
    Color color() const override { return {1, 1, 1, alpha}; }
    void setColor(const Color& c) override { alpha = c.a; }
    Object& colorOwner() override { return *this; }
};

} // namespace wm
