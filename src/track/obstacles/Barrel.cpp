#include "track/obstacles/Barrel.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/spline/SplineFollower.h"
#include "track/obstacles/ObstacleProbes.h"

namespace wendmoor {

wm::Transform* Barrel::root() const {
    wm::SceneObject* body = rootTr.get();
    return body ? &body->transform() : nullptr;
}

void Barrel::start() {
    splineFollower = object().getComponent<wm::SplineFollower>();
    if (splineFollower) splineFollower->follow = false;
    wm::Transform* body = transform().find("Root");
    if (!body) {
        wm::log::warning("Barrel {}: no child \"Root\"; the barrel stays idle", object().name());
        return;
    }
    rootTr = &body->object();
    body->translate(body->transformDirection({laneOffset(place), 0, 0}));
    body->object().setActive(false);
    holdOnGround();
    _timer = engine().intervals().every(kTickSeconds, object(), [this] { tick(); });
}

void Barrel::onDestroy() {
    engine().intervals().dispose(_timer);
}

void Barrel::tick() {
    wm::Transform* body = root();
    if (!body || !runnerWithin(body->position(), dis)) return;
    if (!isMove) {
        body->object().setActive(true);
        if (splineFollower) splineFollower->follow = true;
        isMove = true;
    }
    holdOnGround();
    body->setLocalRotation(body->localRotation() * glm::angleAxis(kRollDegrees * wm::kDeg2Rad, wm::kRight));
}

void Barrel::holdOnGround() {
    wm::Transform* body = root();
    if (!body) return;
    wm::Vec3 position = body->position();
    if (const std::optional<float> ground = groundHeightBelow(engine(), position, kProbeDistance)) {
        position.y = *ground + kGroundClearance;
        body->setPosition(position);
    }
}

} // namespace wendmoor
