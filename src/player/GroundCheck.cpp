#include "player/GroundCheck.h"
namespace wendmoor {
void GroundCheck::onTriggerEnter(wm::Collider&) {}

} // namespace wendmoor
