#pragma once
/// SkinnedMeshRenderer: draws a character's mesh that follows its bones.

#include "platform/render/Renderer.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace wm {

/// The renderer of a character's body and skins: a mesh with materials like any renderer,
/// plus the bone objects the backend poses it by (the root bone first).
class SkinnedMeshRenderer : public Renderer {
public:
    Ref<SceneObject> rootBone;
    std::vector<Ref<SceneObject>> bones;
};

} // namespace wm
