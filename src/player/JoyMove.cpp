/*
 * Connects a joystick's events to this component in two stages: awake() binds the touch start,
 * Init() the rest. _bound remembers which stick the tokens belong to, and a token of 0 means not
 * subscribed, so repeated calls add no duplicates.
 */
#include "player/JoyMove.h"

#include "platform/ui/Joystick.h"
#include "player/PlayerInput.h"

namespace wendmoor {

JoyMove* JoyMove::Instance = nullptr;

void JoyMove::awake() {
    Instance = this;
    bindTouchStart();
}

void JoyMove::onDestroy() {
    unbind();
    // A newer JoyMove may have taken over Instance in its awake(), and that one must stay.
    if (Instance == this) Instance = nullptr;
}

void JoyMove::bindTouchStart() {
    wm::Joystick* stick = joystick.get();
    if (!stick) return;
    // Tokens belong to the old stick; left nonzero, they would stop the new one from being
    // subscribed.
    if (!(_bound == joystick)) unbind();
    _bound = joystick;
    if (_touchStartToken == 0) _touchStartToken = stick->onTouchStart.add([this] { onTouchStart(); });
}

void JoyMove::Init() {
    bindTouchStart();
    wm::Joystick* stick = _bound.get();
    if (!stick) return;
    if (_moveEndToken == 0) _moveEndToken = stick->onMoveEnd.add([this] { onMoveEnd(); });
    if (_moveStartToken == 0) _moveStartToken = stick->onMoveStart.add([this] { onMoveStart(); });
    if (_moveToken == 0) _moveToken = stick->onMove.add([this](wm::Vec2 v) { onMove(v); });
    if (_touchUpToken == 0) _touchUpToken = stick->onTouchUp.add([this] { onTouchUp(); });
}

void JoyMove::unbind() {
    // When the stick no longer exists there is nothing to unsubscribe from, but the tokens are
    // still zeroed so a later bind starts afresh.
    if (wm::Joystick* stick = _bound.get()) {
        stick->onTouchStart.remove(_touchStartToken);
        stick->onMoveStart.remove(_moveStartToken);
        stick->onMove.remove(_moveToken);
        stick->onMoveEnd.remove(_moveEndToken);
        stick->onTouchUp.remove(_touchUpToken);
    }
    _bound.reset();
    _touchStartToken = _moveStartToken = _moveToken = _moveEndToken = _touchUpToken = 0;
}

bool JoyMove::Visable() const {
    const wm::Joystick* stick = joystick.get();
    return stick && stick->isVisible();
}

void JoyMove::BlockJoyStick(bool active) {
    if (wm::Joystick* stick = joystick.get()) stick->setActivated(active);
}

void JoyMove::onTouchStart() {
    PlayerInput::TapRules(canMove, "JoyMove");
}

} // namespace wendmoor
