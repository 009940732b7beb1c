#pragma once
/// Element: snaps a track item onto the ground when the level starts.

#include "platform/scene/Component.h"

namespace wendmoor {

class Element : public wm::Component {
public:
    void start() override;

    /// Height above the ground, in metres.
    float height = 1;
};

} // namespace wendmoor
