#include "track/obstacles/Rocket.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "track/obstacles/ObstacleProbes.h"

namespace wendmoor {

void Rocket::start() {
    wm::Transform* body = startHidden("Rocket");
    if (!body) return;
    body->translate(body->transformDirection({laneOffset(place), kWaitHeight, 0}));
    body->setLocalEulerAngles({-90, 0, 0});
    // With no ground below, the dive ends at height − 1, where the no-ground answer (y = −1)
    // has always put it.
    const std::optional<float> ground = groundHeightBelow(engine(), body->position(), kProbeDistance);
    y = ground.value_or(-1.0f) + height;
}

void Rocket::onTriggerEnter(wm::Collider& other) {
    wm::log::debug("Rocket {} touched {}", object().name(), other.object().name());
}

void Rocket::tick() {
    wm::Transform* body = root();
    if (!body || !runnerWithin(body->position(), dis)) return;
    if (!startRocker) launch();
    if (!isMove) return;
    if (const std::optional<float> ground = groundHeightBelow(engine(), body->position(), kProbeDistance)) {
        wm::Vec3 position = body->position();
        position.y = *ground + height;
        body->setPosition(position);
    }
}

void Rocket::launch() {
    wm::Transform& body = *root();
    body.object().setActive(true);
    startRocker = true;
    // The tweens die with the body; the callback still checks that this component lives.
    const wm::Ref<Rocket> self(this);
    engine().tweens().moveY(body, y, kDiveSeconds).setId("move").onComplete([self] {
        Rocket* rocket = self.get();
        if (!rocket) return;
        if (wm::Transform* diving = rocket->root())
            rocket->engine().tweens().localRotateTo(*diving, {180, 0, 0}, kTurnSeconds, wm::RotateMode::Fast);
        rocket->isMove = true;
        rocket->followSpline();
    });
}

} // namespace wendmoor
