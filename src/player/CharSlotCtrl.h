#pragma once
/// CharSlotCtrl: one body slot of a model; its decoration grows with the run's power level and
/// the back slot shows the element's effect past half power.

#include "data/CharSlotType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace wendmoor {

class CharSlotCtrl : public wm::Component {
public:
    /// Stops listening to the power level.
    void onDestroy() override;

    /// Copies the power ceiling and listens to the power level; the back slot also loads the
    /// element's effect. Each call adds one more listener (a skin applied twice hears each
    /// change twice, with the same result).
    void Init(const std::string& curElementID);

    CharSlotType charSlotType = CharSlotType::Slot_LeftLeg_01;
    wm::Ref<wm::SceneObject> slotGO;

    /// The back slot's loaded element effect (tests and the shop viewer read it).
    wm::SceneObject* slotVfx() const { return _slotVfxGO.get(); }

private:
    void InitSlotVFX(const std::string& curElementID);
    void PlayerLvChange(int playLvNum);

    float _playerLvMaxNum = 0;
    wm::Ref<wm::SceneObject> _slotVfxGO;
    std::vector<wm::EventToken> _lvTokens;
};

} // namespace wendmoor
