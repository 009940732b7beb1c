/*
 * Checks the game's assets against the component types of the platform and the game. Registration
 * must come first, because the validator reads the same global registry that the register
 * functions fill. The catalog is checked before the resources, and both steps report into the
 * object the caller passes in.
 */
#include "core/ContentChecks.h"

#include "core/ResourcesMgr.h"
#include "duel/DuelComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetValidator.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/ReferenceSet.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayerTable.h"
#include "platform/spline/SplineComponents.h"
#include "player/PlayerComponents.h"
#include "track/TrackComponents.h"

namespace wendmoor {

void registerContentComponents() {
    // All modules share this one registry, so a module with new component types needs its own call
    // here before the checks run.
    wm::ComponentRegistry& registry = wm::ComponentRegistry::global();
    wm::registerAssetComponents(registry);
    registerLoadingComponents(registry);
    wm::registerPhysicsComponents(registry);
    wm::registerRenderComponents(registry);
    wm::registerSplineComponents(registry);
    wm::registerAnimComponents(registry);
    registerTrackComponents(registry);
    registerPlayerComponents(registry);
    registerDuelComponents(registry);
}

void runContentChecks(wm::ContentReport& report) {
    // Repeated on each run, so every register function is called again when the checks run twice
    // in one process.
    registerContentComponents();
    wm::AssetValidator validator(wm::AssetDatabase::instance(), wm::ComponentRegistry::global(),
                                 wm::LayerTable::global());
    validator.checkCatalog(report);
    validator.checkResources(report);
}

} // namespace wendmoor
