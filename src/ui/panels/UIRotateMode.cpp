#include "ui/panels/UIRotateMode.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerEventData.h"

namespace wendmoor {

void UIRotateMode::onPointerDown(wm::PointerEventData& data) {
    startPosi = data.position;
}

void UIRotateMode::onDrag(wm::PointerEventData& data) {
    wm::SceneObject* target = module.get();
    if (!target) return;
    // The whole distance from the press, every event: the turn speeds up as the finger goes on.
    const wm::Vec3 degrees = transform().up() * ((startPosi.x - data.position.x) / 4.0f);
    wm::Transform& t = target->transform();
    t.setLocalRotation(t.localRotation() * wm::eulerToQuat(degrees));
}

} // namespace wendmoor
