#pragma once
/// EventSystem: turns the frame's touches into pointer events for the interface's controls,
/// and answers "is this touch over an interface element" for game code that reads raw touches
/// and must leave touches on the interface alone.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEventData.h"

#include <vector>

namespace wm {

class Engine;
class PointerTarget;

/// One per scene (the first active one does the work). Every frame in update, for each finger:
/// - it comes down: the topmost graphic under it (front to back over the canvases with an
///   enabled GraphicRaycaster) is found; its object or nearest parent with a pointer-down
///   handler takes the press (without one, the nearest click handler does), and the nearest
///   drag handler becomes the potential drag;
/// - it moves: once it is `pixelDragThreshold` pixels from where it came down, the drag begins
///   (begin drag, then a drag every frame it moves). A drag ends any click: the pressed object
///   gets its pointer up at once when it is not the dragged one;
/// - it lifts: pointer up to the pressed object; a click when no drag began and the finger is
///   over the object it came down on; end drag when dragging. A finger that vanishes or is
///   cancelled gets the up and the end drag, never a click.
class EventSystem : public Component {
public:
    /// Screen pixels a finger travels before a drag begins.
    float pixelDragThreshold = 10;

    void update() override;
    void onDisable() override;

    /// The state of a finger that is down, or nullptr.
    const PointerEventData* pointer(int fingerId) const;

    /// Whether the current touch with `fingerId` lies on an active interface element of the
    /// loaded scenes. A finger that is not down this frame is over nothing.
    static bool isPointerOverGameObject(Engine& engine, int fingerId);
    /// Whether a screen point (pixels, origin at the bottom left) lies on an active element.
    static bool isPointOverGameObject(const Engine& engine, Vec2 screenPosition);

private:
    void press(PointerEventData& data, Vec2 position);
    void move(PointerEventData& data, Vec2 position);
    void release(PointerEventData& data, bool canceled);
    SceneObject* raycast(Vec2 position) const;

    std::vector<PointerEventData> pointers_;
    /// Reused between queries so a test does not allocate once it has room. Main thread only.
    static std::vector<PointerTarget*> scratch_;
};

} // namespace wm
