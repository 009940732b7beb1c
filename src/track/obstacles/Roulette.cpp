#include "track/obstacles/Roulette.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace wendmoor {

void Roulette::start() {
    const wm::Ref<Roulette> self(this);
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
}

void Roulette::keepRidersUpright() {
    wm::SceneObject* base = parent.get();
    wm::SceneObject* riders = son.get();
    if (!base || !riders) return;
    const wm::Quat upright = base->transform().rotation();
    for (wm::Transform* rider : riders->transform().children())
        rider->setRotation(upright);
}

} // namespace wendmoor
