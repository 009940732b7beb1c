/*
 * Registers one component type whose two lists content can fill by field name.
 */
#include "platform/assets/ReferenceSet.h"

namespace wm {

void registerAssetComponents(ComponentRegistry& registry) {
    registry.add<ReferenceSet>("ReferenceSet")
        .field("objects", &ReferenceSet::objects)
        .field("assets", &ReferenceSet::assets);
}

} // namespace wm
