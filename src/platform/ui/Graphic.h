#pragma once
/// Graphic: the base of everything a canvas draws (images, labels).

#include "platform/scene/Component.h"
#include "platform/tween/ColorTarget.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/VertexHelper.h"

namespace wm {

class RectTransform;
struct Texture;

/// A drawn element of a canvas, sized by the RectTransform on its object. Its colour multiplies
/// its texture; colour tweens reach it as a ColorTarget. Touches hit its rectangle when
/// `raycastTarget` is on.
class Graphic : public Component, public ColorTarget {
public:
    bool raycastTarget = true;

    Color color() const override { return color_; }
    void setColor(const Color& c) override { color_ = c; }
    Object& colorOwner() override { return *this; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    /// A multiplier owned by the control the graphic shows (a button's pressed or disabled
    /// tint); kept apart from the colour so colour tweens and states do not overwrite each other.
    Color stateTint() const { return tint_; }
    void setStateTint(const Color& c) { tint_ = c; }
    /// The colour the vertices get: colour × state tint.
    Color32 vertexColor() const;

    RectTransform* rectTransform() const;
    /// Appends the graphic's own mesh for `rect` (its rectangle in its own units) to `vh`.
    virtual void populateMesh(VertexHelper& vh, const UiRect& rect) const = 0;
    /// The texture the mesh samples; nullptr draws flat colour.
    virtual const Texture* mainTexture() const { return nullptr; }
    /// The mesh as drawn: clears `vh`, populates it, then runs the object's mesh effects.
    void buildMesh(VertexHelper& vh, const UiRect& rect) const;

private:
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
};

} // namespace wm
