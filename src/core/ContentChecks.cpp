#include "core/ContentChecks.h"

#include "core/ResourcesMgr.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetValidator.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/ReferenceSet.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayerTable.h"

namespace wendmoor {

void registerContentComponents() {
    wm::ComponentRegistry& registry = wm::ComponentRegistry::global();
    wm::registerAssetComponents(registry);
    registerLoadingComponents(registry);
}

void runContentChecks(wm::ContentReport& report) {
    registerContentComponents();
    wm::AssetValidator validator(wm::AssetDatabase::instance(), wm::ComponentRegistry::global(),
                                 wm::LayerTable::global());
    validator.checkCatalog(report);
    validator.checkResources(report);
}

} // namespace wendmoor
