#pragma once
/// GroundCheck: a trigger on the character's feet that only logs what it touched.

#include "platform/scene/Component.h"

namespace wendmoor {

class GroundCheck : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
};

} // namespace wendmoor
