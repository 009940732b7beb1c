#include "platform/ui/EventSystem.h"

#include "platform/scene/Engine.h"
#include "platform/ui/PointerTarget.h"

namespace wm {

std::vector<PointerTarget*> EventSystem::scratch_;

bool EventSystem::isPointerOverGameObject(Engine& engine, int fingerId) {
    for (const Touch& t : engine.input().touches()) {
        if (t.fingerId == fingerId) return isPointOverGameObject(engine, t.position);
    }
    return false;
}

bool EventSystem::isPointOverGameObject(const Engine& engine, Vec2 screenPosition) {
    scratch_.clear();
    engine.findAll(scratch_);
    bool over = false;
    for (const PointerTarget* target : scratch_) {
        if (target->hitTest(screenPosition)) {
            over = true;
            break;
        }
    }
    scratch_.clear();
    return over;
}

} // namespace wm
