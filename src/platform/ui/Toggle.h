#pragma once
/// Toggle and ToggleGroup: an on/off control, and a set of toggles of which one is on.

#include "platform/scene/Event.h"
#include "platform/ui/Selectable.h"

#include <vector>

namespace wm {

class Toggle;

/// Toggles naming this group as `group` switch each other off: turning one on turns the
/// others off. Unless `allowSwitchOff`, a tap on the toggle that is on leaves it on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    /// The group's toggles (active or not), in creation order.
    void toggles(std::vector<Toggle*>& out) const;
    /// Turns every toggle of the group off (with their events).
    void setAllTogglesOff();
};

/// A tap flips `isOn`, raising `onValueChanged` with the new value; setting the value raises
/// it only when the value changes. `graphic` (the check mark) is shown exactly while on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the value; the event fires only on a change.
    void setIsOn(bool value);
    /// Sets the value without the event.
    void setIsOnWithoutNotify(bool value);

    void awake() override;
    void onPointerClick(PointerEventData& data) override;

private:
    void set(bool value, bool notify);
    void showGraphic();
    bool isOn_ = true;
};

} // namespace wm
