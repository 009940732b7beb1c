#pragma once
/// CharSlotCtrl: one body slot of a model; its decoration grows with the run's power level and
/// the back slot shows the element's effect past half power.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "player/CharSlotType.h"

#include <string>

namespace wendmoor {

class CharSlotCtrl : public wm::Component {
public:
    void onDestroy() override;

    void Init(const std::string& curElementID);

    CharSlotType charSlotType = CharSlotType::Slot_LeftLeg_01;
    wm::Ref<wm::SceneObject> slotGO;

private:
    void InitSlotVFX(const std::string& curElementID);
    void PlayerLvChange(int playLvNum);

    float _playerLvMaxNum = 0;
    wm::Ref<wm::SceneObject> _slotVfxGO;
    wm::EventToken _lvToken = 0;
};

} // namespace wendmoor
