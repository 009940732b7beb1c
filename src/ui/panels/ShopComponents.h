#pragma once
/// The shop's and the element screens' components for content: the panels, their cells, the
/// pager and the model preview.

namespace wm {
class ComponentRegistry;
}

namespace wendmoor {

void registerShopComponents(wm::ComponentRegistry& registry);

} // namespace wendmoor
