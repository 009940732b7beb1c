#include "track/FinishLineCtrl.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "stage/GameMgr.h"

namespace wendmoor {

void FinishLineCtrl::onTriggerEnter(wm::Collider& other) {
    if (other.object().compareTag("Player")) CrossFinishLine();
}

void FinishLineCtrl::CrossFinishLine() {
    if (GameMgr* mgr = GameMgr::Instance)
        mgr->BeginFight();
    else
        wm::log::error("FinishLineCtrl: no GameMgr to begin the duel");
}

} // namespace wendmoor
