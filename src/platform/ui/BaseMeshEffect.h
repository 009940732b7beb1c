#pragma once
/// BaseMeshEffect: the hook through which a component reshapes or recolours a graphic's mesh.

#include "platform/scene/Component.h"

namespace wm {

class VertexHelper;

/// Sits on the same object as an image or a label. Every time the graphic builds its mesh,
/// each active, enabled effect on the object gets the mesh in component order and may change
/// it. Vertex positions are in the graphic's own units; colours already carry the graphic's
/// colour (a group's alpha is applied after the effects).
class BaseMeshEffect : public Component {
public:
    virtual void modifyMesh(VertexHelper& vh) = 0;
};

} // namespace wm
