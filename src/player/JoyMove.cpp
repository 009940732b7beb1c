#include "player/JoyMove.h"
namespace wendmoor {
JoyMove* JoyMove::Instance = nullptr;
void JoyMove::awake() {}
void JoyMove::onDestroy() {}
void JoyMove::Init() {}
bool JoyMove::Visable() const {
    return false;
}
void JoyMove::BlockJoyStick(bool) {}
void JoyMove::onTouchStart() {}

} // namespace wendmoor
