#pragma once
/// TrapHoleCtrl: a hole in the road that everyone but a flyer drops through. Its box is a
/// trigger while the runner walks and solid while it flies, switched every frame.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wm {
class BoxCollider;
}

namespace wendmoor {

class TrapHoleCtrl : public wm::Component {
public:
    /// The hole's box; unset, the box collider on this object.
    wm::Ref<wm::BoxCollider> _collider;

    void awake() override;
    void update() override;
};

} // namespace wendmoor
