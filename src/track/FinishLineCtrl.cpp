#include "track/FinishLineCtrl.h"
namespace wendmoor {
void FinishLineCtrl::onTriggerEnter(wm::Collider&) {}
void FinishLineCtrl::CrossFinishLine() {}

} // namespace wendmoor
