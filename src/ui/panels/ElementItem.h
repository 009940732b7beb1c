#pragma once
/// ElementItem: one element cell of the collection: the element's icon with a tick when it is
/// owned, a padlock and its unlock progress when it is the next to unlock, or a question mark
/// for the elements further on.

#include "data/ElementState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace wm {
class Image;
class SceneObject;
class Slider;
} // namespace wm

namespace wendmoor {

class ElementItem : public wm::Component {
public:
    std::string elementId;
    ElementState elementState = ElementState::Hide;
    wm::Ref<wm::Image> elementIconIMG;
    wm::Ref<wm::Slider> unlockPercent;
    wm::Ref<wm::SceneObject> lockGO;
    wm::Ref<wm::SceneObject> unlockGO;
    wm::Ref<wm::SceneObject> questionMarkGO;

    void Init(const std::string& id);
    void Refresh() { Init(elementId); }
};

} // namespace wendmoor
