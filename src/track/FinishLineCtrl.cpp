/*
 * Starts the duel when an object tagged "Player" enters the trigger, going through StageCalls so
 * that the track code does not depend on GameMgr itself.
 */
#include "track/FinishLineCtrl.h"

#include "core/StageCalls.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace wendmoor {

void FinishLineCtrl::onTriggerEnter(wm::Collider& other) {
    if (other.object().compareTag("Player")) CrossFinishLine();
}

void FinishLineCtrl::CrossFinishLine() {
    if (StageCalls* mgr = StageCalls::Instance)
        mgr->BeginFight();
    else
        wm::log::error("FinishLineCtrl: no GameMgr to begin the duel");
}

} // namespace wendmoor
