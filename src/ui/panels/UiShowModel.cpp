#include "ui/panels/UiShowModel.h"

#include "data/CharData.h"
#include "data/ResourcesMgr.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/SceneObject.h"
#include "player/AnimatorMgr.h"
#include "ui/panels/UIRotateMode.h"

namespace wendmoor {
namespace {

constexpr float kModelScale = 3;
constexpr float kVictoryDelay = 0.5f;

void moveToLayer(wm::SceneObject& object, int layer) {
    object.setLayer(layer);
    for (wm::Transform* child : object.transform().children())
        moveToLayer(child->object(), layer);
}

} // namespace

void UiShowModel::ShowModel(const std::string& showModelId) {
    if (model.get()) HideModel();
    wm::SceneObject* shown =
        ResourcesMgr::Instance().LoadCharModel(CharData::Instance().GetPrefabName(showModelId));
    if (!shown) return;
    model = shown;
    wm::Transform& t = shown->transform();
    if (wm::SceneObject* parent = modelParent.get()) t.setParent(&parent->transform(), false);
    t.setLocalPosition({0, 0, 0.24f});
    t.setLocalEulerAngles({0, 180, 0});
    t.setLocalScale({kModelScale, kModelScale, kModelScale});
    // The element skin goes; the ragdoll under the pelvis is switched off. Our models hang
    // their body parts on the bones, so the pelvis object itself stays: only its physics goes.
    if (wm::Transform* skin = t.find("ElementSkin")) skin->object().setActive(false);
    if (wm::Transform* pelvis = t.find("Bip001/Bip001 Pelvis")) {
        for (wm::Collider* c : pelvis->object().getComponentsInChildren<wm::Collider>(true))
            c->setEnabled(false);
        for (wm::Rigidbody* body : pelvis->object().getComponentsInChildren<wm::Rigidbody>(true))
            body->setEnabled(false);
    }
    // A picture in a panel: not a character of the level (no controller, no tag the level looks
    // for), on the layer only the panel's camera sees.
    if (auto* controller = shown->getComponent<wm::CharacterController>()) controller->setEnabled(false);
    shown->setTag("Untagged");
    const int layer = wm::LayerTable::global().nameToLayer(kModelLayer);
    if (layer >= 0) moveToLayer(*shown, layer);
    renderers.clear();
    for (wm::SkinnedMeshRenderer* r : shown->getComponentsInChildren<wm::SkinnedMeshRenderer>(true)) {
        r->castShadows = false;
        renderers.emplace_back(r);
    }
    animatorMgr = shown->getComponent<AnimatorMgr>();
    if (AnimatorMgr* anim = animatorMgr.get()) anim->Init();
    cancelInvoke("AnimVictory");
    invoke("AnimVictory", kVictoryDelay, [this] { AnimVictory(); });
}

void UiShowModel::AnimVictory() {
    if (AnimatorMgr* anim = animatorMgr.get()) anim->Victory();
}

void UiShowModel::HideModel() {
    cancelInvoke("AnimVictory");
    if (wm::SceneObject* shown = model.get()) ResourcesMgr::Instance().RecycleMonsterModel(shown);
    model.reset();
    animatorMgr.reset();
    renderers.clear();
}

void UiShowModel::onDestroy() {
    cancelInvoke("AnimVictory");
}

} // namespace wendmoor
