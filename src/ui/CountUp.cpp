#include "ui/CountUp.h"

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Text.h"

#include <string>

namespace wendmoor {

wm::TweenHandle countTo(wm::Component& owner, int& shown, const wm::Ref<wm::Text>& label, int to,
                        float seconds) {
    // Both live in the owner, and the tween dies with the owner: they outlast every step.
    int* value = &shown;
    const wm::Ref<wm::Text>* text = &label;
    return owner.engine()
        .tweens()
        .to([value] { return *value; },
            [value, text](int v) {
                *value = v;
                if (wm::Text* t = text->get()) t->setText(std::to_string(v));
            },
            to, seconds)
        .bindTo(owner);
}

} // namespace wendmoor
