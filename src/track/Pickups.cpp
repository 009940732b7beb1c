#include "track/Pickups.h"
namespace wendmoor {
void CrystalItemCtrl::onTriggerEnter(wm::Collider&) {}
void CrystalItemCtrl::ItemGet() {}
void PillItemCtrl::onTriggerEnter(wm::Collider&) {}
void PillItemCtrl::ItemGet() {}
void BarrelItemCtrl::onTriggerEnter(wm::Collider&) {}
void BarrelItemCtrl::Explosin() {}
void ModifierElementCtrl::onTriggerEnter(wm::Collider&) {}
void ModifierElementCtrl::ItemGet() {}
void Chest::onTriggerEnter(wm::Collider&) {}

} // namespace wendmoor
