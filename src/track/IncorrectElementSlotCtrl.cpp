#include "track/IncorrectElementSlotCtrl.h"
namespace wendmoor {
void IncorrectElementSlotCtrl::awake() {}

} // namespace wendmoor
