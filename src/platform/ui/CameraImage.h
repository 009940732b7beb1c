#pragma once
/// CameraImage: shows on the canvas the picture a camera renders into (a Camera with a target
/// size), stretched over the element's rectangle and tinted by the colour. It sits in the
/// canvas's order like any image: above what is drawn before it, below what comes after.

#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"

namespace wm {

class Camera;

class CameraImage : public Graphic {
public:
    Ref<Camera> source;

    /// Nothing without a source that renders to a picture.
    void populateMesh(VertexHelper& vh, const UiRect& rect) const override;
    const Texture* mainTexture() const override;
};

} // namespace wm
