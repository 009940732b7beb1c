#pragma once
/// CameraTarget: an object the camera director is told to watch. It outlives a reload of the
/// scene the object lives in, so it holds a generation-checked handle and reads as a plain
/// pointer that becomes nullptr once the object has been destroyed.

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace wendmoor {

class CameraTarget {
public:
    CameraTarget() = default;
    CameraTarget(wm::SceneObject* object) : ref_(object) {}  // NOLINT: assigned like a pointer
    CameraTarget(wm::SceneObject& object) : ref_(&object) {} // NOLINT

    /// The object while it is alive, else nullptr.
    wm::SceneObject* get() const { return ref_.get(); }
    operator wm::SceneObject*() const { return get(); } // NOLINT: reads like a pointer
    wm::SceneObject* operator->() const { return get(); }
    void reset() { ref_.reset(); }

private:
    wm::Ref<wm::SceneObject> ref_;
};

} // namespace wendmoor
