#include "player/PlayerInput.h"
namespace wendmoor {
void PlayerInput::Init() {}
void PlayerInput::UpdataFram(float) {}
void PlayerInput::Press() {}
void PlayerInput::Move(float) {}

} // namespace wendmoor
