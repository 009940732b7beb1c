#pragma once
/// A chest on the road: opens the chest dialog when the hero runs into it.

#include "platform/scene/Component.h"

namespace wendmoor {

class Chest : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
};

} // namespace wendmoor
