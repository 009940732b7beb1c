#pragma once
/// JoyMove: holder of the on-screen joystick and of a second tap handler with the same rules
/// as the touch input's tap.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wm {
class Joystick;
}

namespace wendmoor {

class JoyMove : public wm::Component {
public:
    static JoyMove* Instance;

    void awake() override;
    void onDestroy() override;

    /// Adds the joystick listeners (they do nothing).
    void Init();
    bool Visable() const;
    void BlockJoyStick(bool active);
    /// The joystick's touch-start event: the tap rules, gated by canMove.
    void onTouchStart();
    void onMoveStart() {}
    void onMoveEnd() {}
    void onTouchUp() {}

    wm::Ref<wm::Joystick> joystick;
    bool canMove = false;
};

} // namespace wendmoor
