/*
 * Spins the wheel with one endless tween and, on each of its updates, turns the riders back to the
 * parent's orientation. A wheel lacking a parent or child still spins, but its riders are not
 * corrected.
 */
#include "track/obstacles/Roulette.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"

#include <vector>

namespace wendmoor {
namespace {

// Room around a rider's round, metres, for rounding in the spin.
constexpr float kRoundSlack = 0.01f;

} // namespace

void Roulette::start() {
    const wm::Ref<Roulette> self(this);
    // With speed 180 a step of 2 s makes 90 degrees per second; linear easing keeps that rate even
    // across the joins between loops.
    engine()
        .tweens()
        .localRotateTo(transform(), {0, speed, 0}, kStepSeconds, wm::RotateMode::Fast)
        .setEase(wm::Ease::Linear)
        .setLoops(-1, wm::LoopType::Incremental)
        .onUpdate([self] {
            if (Roulette* roulette = self.get()) roulette->keepRidersUpright();
        });
    if (wm::Transform* up = transform().parent()) parent = &up->object();
    if (transform().childCount() > 0) son = &transform().child(0)->object();
    if (!parent || !son)
        wm::log::warning("Roulette {}: needs a parent and a child carrying the riders", object().name());
    boundRiders();
}

// Needs son to be set, so start() calls it last. Distances are measured once, inactive colliders
// included, so riders must not move outward afterwards.
void Roulette::boundRiders() {
    const wm::Vec3 hub = transform().position();
    wm::SceneObject* riders = son.get();
    if (!riders) return;
    std::vector<wm::Collider*> colliders;
    riders->getComponentsInChildren(colliders, true);
    for (wm::Collider* collider : colliders)
        collider->setTravelRound(object(),
                                 glm::distance(collider->transform().position(), hub) + kRoundSlack);
}

// Sets world rotation, which cancels the wheel's turn while leaving the riders' positions on their
// round.
void Roulette::keepRidersUpright() {
    wm::SceneObject* base = parent.get();
    wm::SceneObject* riders = son.get();
    if (!base || !riders) return;
    const wm::Quat upright = base->transform().rotation();
    for (wm::Transform* rider : riders->transform().children())
        rider->setRotation(upright);
}

} // namespace wendmoor
