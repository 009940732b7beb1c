#pragma once
/// ReferenceSet: links a prefab carries for code that looks them up at run time — objects of the
/// same prefab by path and assets by key (sprites as "Atlas[sprite]"). The loader resolves and
/// checks every entry when the prefab is built, so a broken link is a content error, not a
/// surprise in play.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace wm {

class ReferenceSet : public Component {
public:
    /// Objects inside the prefab ("" its root, "Body/Hand" a descendant).
    std::vector<Ref<SceneObject>> objects;
    /// Catalog keys or sprite keys.
    std::vector<AssetKey> assets;
};

/// Registers the asset layer's own components: "ReferenceSet" (fields "objects", "assets").
void registerAssetComponents(ComponentRegistry& registry);

} // namespace wm
