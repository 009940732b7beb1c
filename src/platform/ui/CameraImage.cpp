#include "platform/ui/CameraImage.h"

#include "platform/render/Camera.h"
#include "platform/ui/VertexHelper.h"

namespace wm {

void CameraImage::populateMesh(VertexHelper& vh, const UiRect& rect) const {
    if (!mainTexture()) return;
    // The picture's first row is its bottom, as the atlases' are.
    vh.addQuad(rect.min(), rect.max(), {0, 0}, {1, 1}, vertexColor());
}

const Texture* CameraImage::mainTexture() const {
    const Camera* camera = source.get();
    return camera ? camera->targetTexture() : nullptr;
}

} // namespace wm
