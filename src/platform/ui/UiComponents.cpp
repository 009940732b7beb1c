#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Joystick.h"

namespace wm {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Joystick>("Joystick")
        .field("area", &Joystick::area)
        .field("radius", &Joystick::radius)
        .field("deadZone", &Joystick::deadZone)
        .field("visible", &Joystick::visible)
        .field("activated", &Joystick::activated);
}

} // namespace wm
