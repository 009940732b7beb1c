/*
 * Places a hidden body in its lane, then, once the runner is near, shows it and starts it along
 * the spline; `isMove` makes that happen once.
 */
#include "track/obstacles/Barrel.h"

#include "platform/scene/Engine.h"
#include "track/obstacles/ObstacleProbes.h"

namespace wendmoor {

void Barrel::start() {
    wm::Transform* body = startHidden("Barrel");
    if (!body) return;
    body->translate(body->transformDirection({laneOffset(place), 0, 0}));
    holdOnGround();
}

void Barrel::tick() {
    wm::Transform* body = root();
    // Also applies after the start: while the runner is out of range, the body is neither grounded
    // nor turned.
    if (!body || !runnerWithin(body->position(), dis)) return;
    if (!isMove) {
        body->object().setActive(true);
        followSpline();
        isMove = true;
    }
    holdOnGround();
    // Multiplying on the right turns the body about its own axis; 72 ticks make a full turn.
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
