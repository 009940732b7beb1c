#pragma once
/// PoseFollower: an object that takes another object's world pose every late update, so parts
/// kept outside a skeleton (hair, skin layers) stay on their bone when the bones are moved by
/// physics instead of by clips.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wm {

class SceneObject;

class PoseFollower : public Component {
public:
    /// The object followed; none leaves the follower where it is.
    Ref<SceneObject> target;

    void lateUpdate() override;
};

} // namespace wm
