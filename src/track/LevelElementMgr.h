#pragma once
/// LevelElementMgr: inside each level template; finds the correct and incorrect element slots,
/// derives the power ceiling, draws the level's incorrect element and fills every slot with
/// the modifier of the right element.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace wendmoor {

class LevelElementMgr : public wm::Component {
public:
    void Init();
    /// Draws the incorrect element and builds the modifiers (levels 1–2 at once; later levels
    /// when the home screen's picks are complete).
    void SelectElements();

    std::vector<wm::Ref<wm::SceneObject>> correctElementSlotGOList;
    std::vector<wm::Ref<wm::SceneObject>> incorrectElementSlotGOList;
    std::vector<std::string> unlockElementIdList;

private:
    void CreateElements(bool IsdoubleLv);
    /// Gathers the active slots below `root` that are not listed yet, in hierarchy order.
    void GatherSlots(wm::SceneObject& root);
    /// Puts the modifier of `elementId` into `slot`; false (logged) when it cannot be built.
    bool PlaceModifier(wm::SceneObject& slot, const std::string& elementId);

    /// The modifiers built by the last selection; a new selection replaces them.
    std::vector<wm::Ref<wm::SceneObject>> _placedModifiers;
};

} // namespace wendmoor
