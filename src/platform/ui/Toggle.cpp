/*
 * Keeps an on/off value, its check graphic and the other toggles of a group consistent. Taps and
 * setters meet in set, which may refuse a switch-off; a group stores no members but searches the
 * engine for toggles that point to it.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/Engine.h"

namespace wm {

void ToggleGroup::toggles(std::vector<Toggle*>& out) const {
    std::vector<Toggle*> all;
    engine().findAll(all, true);
    for (Toggle* t : all) {
        if (t->group.get() == this) out.push_back(t);
    }
}

void ToggleGroup::setAllTogglesOff() {
    // Toggle::set would refuse to turn active toggles off without this, so the flag is lifted for
    // the loop and then restored.
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    std::vector<Toggle*> list;
    toggles(list);
    for (Toggle* t : list)
        t->setIsOn(false);
    allowSwitchOff = keep;
}

void Toggle::setIsOn(bool value) {
    set(value, true);
}

void Toggle::setIsOnWithoutNotify(bool value) {
    set(value, false);
}

void Toggle::awake() {
    Selectable::awake();
    showGraphic();
}

void Toggle::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::set(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* g = group.get();
    if (!value && g && !g->allowSwitchOff && isActiveAndEnabled()) return;
    isOn_ = value;
    showGraphic();
    if (value && g) {
        std::vector<Toggle*> list;
        g->toggles(list);
        for (Toggle* other : list) {
            if (other != this && other->isOn_) {
                // Written directly, because going through set would be refused while
                // allowSwitchOff is false. The others' events come before this toggle's own.
                other->isOn_ = false;
                other->showGraphic();
                if (notify) other->onValueChanged.raise(false);
            }
        }
    }
    if (notify) onValueChanged.raise(isOn_);
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

} // namespace wm
