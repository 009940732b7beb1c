#include "track/CorrectElementSlotCtrl.h"
namespace wendmoor {
void CorrectElementSlotCtrl::awake() {}

} // namespace wendmoor
