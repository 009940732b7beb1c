/*
 * Sets up one cell of the element collection from its numeric id and the player's saved progress.
 * Init works out a single state, which decides whether the progress bar, padlock, owned mark or
 * question mark is active; the icon is loaded whatever the state. Running it again with the same
 * id brings the cell up to date.
 */
#include "ui/panels/ElementItem.h"

#include "data/ElementData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <charconv>

namespace wendmoor {
namespace {

// Yields 0 when the text does not start with a number.
int toInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void show(wm::SceneObject* object, bool on) {
    if (object) object->setActive(on);
}

} // namespace

void ElementItem::Init(const std::string& id) {
    elementId = id;
    PlayerData& data = PlayerData::Instance();
    const int current = toInt(data.curUnlockElementId());
    // With current at 3, id 4 can still show its padlock, while 5 and beyond become question
    // marks.
    if (toInt(id) > current + 1)
        elementState = ElementState::Hide;
    else
        elementState = data.GetElementUnlockState(id) ? ElementState::UnLock : ElementState::Lock;

    if (wm::Image* icon = elementIconIMG.get())
        icon->setSprite(
            ResourcesMgr::Instance().LoadSprite("UI_Elements_" + ElementData::Instance().GetElementType(id)));
    wm::Slider* slider = unlockPercent.get();
    if (slider && elementState == ElementState::Lock) slider->setValue(data.GetElementUnlockPercent(id));
    show(slider ? &slider->object() : nullptr, elementState == ElementState::Lock);
    show(lockGO.get(), elementState == ElementState::Lock);
    show(unlockGO.get(), elementState == ElementState::UnLock);
    show(questionMarkGO.get(), elementState == ElementState::Hide);
}

} // namespace wendmoor
