#pragma once
/// EventSystem: the pointer test "is this touch over an interface element", for game code that
/// reads raw touches and must leave touches on the interface alone.

#include "platform/math/Math.h"

#include <vector>

namespace wm {

class Engine;
class PointerTarget;

class EventSystem {
public:
    /// Whether the current touch with `fingerId` lies on an active interface element of the
    /// loaded scenes. A finger that is not down this frame is over nothing.
    static bool isPointerOverGameObject(Engine& engine, int fingerId);
    /// Whether a screen point (pixels, origin at the bottom left) lies on an active element.
    static bool isPointOverGameObject(const Engine& engine, Vec2 screenPosition);

private:
    /// Reused between queries so a test does not allocate once it has room. Main thread only.
    static std::vector<PointerTarget*> scratch_;
};

} // namespace wm
