#pragma once
/// PointerEventData: what the event system tells a control about one finger.

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace wm {

class Engine;

/// One finger from the moment it comes down until it lifts. Positions are screen pixels,
/// origin at the bottom left.
struct PointerEventData {
    int fingerId = 0;
    Vec2 position{0, 0};
    /// Movement since the last event of this finger.
    Vec2 delta{0, 0};
    Vec2 pressPosition{0, 0};
    /// The object that took the press (down, up and click go to it), and the one being dragged.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    /// The object under the finger now (the hit graphic's). Looked up when asked: a finger that
    /// moves does not search the interface every frame for it.
    SceneObject* currentRaycast() const;
    /// The object it came down on.
    Ref<SceneObject> pointerPressRaycast;
    /// A drag has begun (past the threshold).
    bool dragging = false;
    /// A click may still follow: cleared once a drag begins.
    bool eligibleForClick = false;
    /// Whether the drag waits for the finger to pass the threshold; a handler of the potential
    /// drag may clear it (a slider follows the finger at once).
    bool useDragThreshold = true;

    // Kept by the event system for currentRaycast.
    /// The object under `position`, when `currentKnown`.
    mutable Ref<SceneObject> current;
    mutable bool currentKnown = false;
    /// The scene it searches when `current` is not known.
    const Engine* engine = nullptr;
};

} // namespace wm
