#pragma once
/// Roulette: a wheel that spins steadily about its up axis while the riders on its first
/// child keep the orientation of the wheel's parent (they ride round without turning).

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wendmoor {

class Roulette : public wm::Component {
public:
    /// Seconds of one spin step of `speed` degrees.
    static constexpr float kStepSeconds = 2;

    /// Degrees per spin step.
    float speed = 180;

    void start() override;

private:
    void keepRidersUpright();
    /// Tells the riders' colliders the round they travel: spinning keeps each at its distance
    /// from the wheel's origin, wherever the wheel is carried.
    void boundRiders();

    wm::Ref<wm::SceneObject> parent;
    wm::Ref<wm::SceneObject> son;
};

} // namespace wendmoor
