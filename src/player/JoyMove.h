#pragma once
/// JoyMove: holder of the on-screen joystick and of a second tap handler with the same rules
/// as the touch input's tap (a touch on the joystick is over the interface, so the touch
/// input leaves it to this handler).

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace wm {
class Joystick;
}

namespace wendmoor {

class JoyMove : public wm::Component {
public:
    static JoyMove* Instance;

    /// Registers as Instance and binds onTouchStart to the joystick's touch-start event.
    void awake() override;
    void onDestroy() override;

    /// Adds the joystick listeners (they do nothing).
    void Init();
    /// Whether the joystick is visible.
    bool Visable() const;
    /// Sets the joystick's activated state.
    void BlockJoyStick(bool active);
    /// The joystick's touch-start event: the tap rules, gated by canMove.
    void onTouchStart();
    void onMoveStart() {}
    void onMoveEnd() {}
    void onTouchUp() {}
    void onMove(wm::Vec2 /*v*/) {}

    wm::Ref<wm::Joystick> joystick;
    /// Allows the tap handler to start the run.
    bool canMove = false;

private:
    void bindTouchStart();
    void unbind();

    /// The joystick the tokens below belong to.
    wm::Ref<wm::Joystick> _bound;
    wm::EventToken _touchStartToken = 0, _moveStartToken = 0, _moveToken = 0, _moveEndToken = 0,
                   _touchUpToken = 0;
};

} // namespace wendmoor
