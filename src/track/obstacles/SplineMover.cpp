/*
 * Keeps the body and the follower apart: the body is hidden while this object stays as it is and
 * goes on ticking, and the follower is held until followSpline().
 */
#include "track/obstacles/SplineMover.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/spline/SplineFollower.h"

namespace wendmoor {

wm::Transform* SplineMover::root() const {
    wm::SceneObject* body = rootTr.get();
    return body ? &body->transform() : nullptr;
}

// A mover without a spline follower still ticks, but followSpline() then does nothing.
wm::Transform* SplineMover::startHidden(std::string_view kind) {
    splineFollower = object().getComponent<wm::SplineFollower>();
    if (splineFollower) splineFollower->follow = false;
    wm::Transform* body = transform().find("Root");
    if (!body) {
        wm::log::warning("{} {}: no child \"Root\"; it stays idle", kind, object().name());
        return nullptr;
    }
    rootTr = &body->object();
    body->object().setActive(false);
    _timer = engine().intervals().every(kTickSeconds, object(), [this] { tick(); });
    return body;
}

void SplineMover::followSpline() {
    if (splineFollower) splineFollower->follow = true;
}

// The timer's callback holds a bare this, so a subclass overriding onDestroy() must call this one.
void SplineMover::onDestroy() {
    engine().intervals().dispose(_timer);
}

} // namespace wendmoor
