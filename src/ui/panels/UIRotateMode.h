#pragma once
/// UIRotateMode: a control that turns an object while a finger drags across it. Each drag event
/// turns the object about this control's up direction by a quarter of a degree per pixel the
/// finger has travelled sideways since it came down.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace wm {
class SceneObject;
}

namespace wendmoor {

class UIRotateMode : public wm::Component,
                     public wm::PointerDownHandler,
                     public wm::PointerUpHandler,
                     public wm::DragHandler,
                     public wm::EndDragHandler {
public:
    /// The object turned.
    wm::Ref<wm::SceneObject> module;
    /// The finger's position when it came down (screen pixels).
    wm::Vec2 startPosi{0, 0};

    void onPointerDown(wm::PointerEventData& data) override;
    void onPointerUp(wm::PointerEventData&) override {}
    void onDrag(wm::PointerEventData& data) override;
    void onEndDrag(wm::PointerEventData&) override {}
};

} // namespace wendmoor
