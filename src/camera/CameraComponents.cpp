/*
 * Binds CameraMgr and its three authored members to text names; a string changed here no longer
 * matches scenes written with the old one.
 */
#include "camera/CameraComponents.h"

#include "camera/CameraMgr.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/ComponentRegistry.h"

namespace wendmoor {

void registerCameraComponents(wm::ComponentRegistry& registry) {
    registry.add<CameraMgr>("CameraMgr")
        .field("cameraTF", &CameraMgr::cameraTF)
        .field("virtualCamera", &CameraMgr::virtualCamera)
        .field("rotateRange", &CameraMgr::rotateRange);
}

} // namespace wendmoor
