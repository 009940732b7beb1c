/*
 * Validates the content in one pass: component types are registered first, then a validator walks
 * the catalog and the resources, and the game's own checks of tables, level templates, ragdolls
 * and panel data follow. The findings gather in the one report passed through, and no step looks
 * at the result of an earlier one, so a single run can list problems of several kinds.
 */
#include "stage/ContentChecks.h"

#include "camera/CameraComponents.h"
#include "data/ResourcesMgr.h"
#include "data/TableChecks.h"
#include "duel/DuelComponents.h"
#include "duel/RagdollChecks.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetValidator.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/ReferenceSet.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayerTable.h"
#include "platform/spline/SplineComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiFont.h"
#include "player/PlayerComponents.h"
#include "stage/GameBoot.h"
#include "track/TemplateChecks.h"
#include "track/TrackComponents.h"
#include "track/obstacles/ObstacleComponents.h"
#include "ui/PanelComponents.h"
#include "ui/UIPanelData.h"

namespace wendmoor {

// Fills the global registry, the same one the validator is given. A module whose components appear
// in prefabs has to be added here, or its types are missing during the checks.
void registerContentComponents() {
    wm::ComponentRegistry& registry = wm::ComponentRegistry::global();
    wm::registerAssetComponents(registry);
    wm::registerAnimComponents(registry);
    wm::registerPhysicsComponents(registry);
    wm::registerRenderComponents(registry);
    wm::registerSplineComponents(registry);
    registerLoadingComponents(registry);
    registerFlowComponents(registry);
    registerCameraComponents(registry);
    wm::registerUiComponents(registry);
    registerPlayerComponents(registry);
    registerTrackComponents(registry);
    registerObstacleComponents(registry);
    registerDuelComponents(registry);
    registerPanelComponents(registry);
}

void runContentChecks(wm::ContentReport& report) {
    // Has to come before the checks, which need the component types in place to build prefabs.
    registerContentComponents();
    wm::AssetValidator validator(wm::AssetDatabase::instance(), wm::ComponentRegistry::global(),
                                 wm::LayerTable::global());
    // Each reader ties a file ending to the type that reads it, and all are added before the first
    // check runs.
    validator.addReader<wm::AnimatorController>(".controller.json");
    validator.addReader<wm::AnimationClip>(".clip.json");
    validator.addReader<wm::UiFont>(".font.json");
    validator.checkCatalog(report);
    validator.checkResources(report);
    checkTables(report);
    checkLevelTemplates(wm::AssetDatabase::instance(), report);
    checkRagdolls(wm::AssetDatabase::instance(), report);
    checkPanelData(wm::AssetDatabase::instance(), report);
}

} // namespace wendmoor
