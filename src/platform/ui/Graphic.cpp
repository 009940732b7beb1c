/*
 * Combines a graphic's colour with its state tint and builds its final mesh by running mesh
 * effects over its own mesh.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/RectTransform.h"

namespace wm {

Color32 Graphic::vertexColor() const {
    return toColor32({color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a});
}

RectTransform* Graphic::rectTransform() const {
    return object().getComponent<RectTransform>();
}

void Graphic::buildMesh(VertexHelper& vh, const UiRect& rect) const {
    vh.clear();
    populateMesh(vh, rect);
    // Effects run in component order, each working on the mesh the one before it left.
    for (const auto& c : object().components()) {
        if (auto* effect = dynamic_cast<BaseMeshEffect*>(c.get()); effect && effect->isActiveAndEnabled()) {
            effect->modifyMesh(vh);
        }
    }
}

} // namespace wm
