#pragma once
/// UiShowModel: a character model shown inside an interface panel. The model comes from the
/// loader's model pool, stands under `modelParent` facing the viewer, without its ragdoll, its
/// element skin or its shadow, and cheers half a second after it appears. The panel draws it
/// through a camera that renders only the interface model layer into a picture the canvas
/// shows (see docs/ui-canvas.md).

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace wm {
class SceneObject;
class SkinnedMeshRenderer;
} // namespace wm

namespace wendmoor {

class AnimatorMgr;
class UIRotateMode;

class UiShowModel : public wm::Component {
public:
    /// The layer the shown model is moved to (the preview camera sees only it).
    static constexpr const char* kModelLayer = "UI";

    wm::Ref<wm::SceneObject> modelParent;
    wm::Ref<wm::SceneObject> model;
    wm::Ref<AnimatorMgr> animatorMgr;
    std::vector<wm::Ref<wm::SkinnedMeshRenderer>> renderers;
    wm::Ref<UIRotateMode> rotateMode;

    void ShowModel(const std::string& showModelId);
    void AnimVictory();
    void HideModel();

    void onDestroy() override;
};

} // namespace wendmoor
