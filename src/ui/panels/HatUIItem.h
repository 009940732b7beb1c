#pragma once
/// HatUIItem: one hat cell of the shop: the picture of an owned hat (or nothing for an empty
/// cell, id "0") and a marker on the hat chosen.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

#include <string>

namespace wm {
class SceneObject;
}

namespace wendmoor {

class HatUIItem : public wm::Component {
public:
    std::string id = "0";
    /// Holder of the hat's picture; its first child carries the image.
    wm::Ref<wm::SceneObject> hatGO;
    wm::Ref<wm::SceneObject> tipsImageGO;

    void init(const std::string& hatId);
    void ClickHatUIItem();
    void SelectHatIdChange(const std::string& hatId);

    void awake() override;
    void onDestroy() override;

private:
    bool bound_ = false;
    bool subscribed_ = false;
    wm::EventToken token_ = 0;
};

} // namespace wendmoor
