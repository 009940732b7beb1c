#pragma once
/// CreatBuilding: the roadside builder. It rides its own spline at `speed` and every
/// `intervalDis` metres leaves a pair of randomly chosen buildings, one on each side of the
/// road, under the scene object "BuildingParent". Spawned buildings stay.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace wendmoor {

class CreatBuilding : public wm::Component {
public:
    /// Metres from the builder to each building, sideways and down.
    static constexpr float kSideOffset = 21;
    static constexpr float kDownOffset = 12.5f;
    static constexpr const char* kParentName = "BuildingParent";

    /// Prefab keys of the building templates.
    std::vector<wm::AssetKey> buildings;
    /// Metres between two pairs.
    float intervalDis = 10;
    /// Metres per second along the spline.
    float speed = 10;

    void start() override;
    void update() override;

    /// Where the spawned buildings go (null before the first frame).
    wm::SceneObject* parentObject() const { return buildingParent.get(); }

private:
    void spawnPair();
    void spawn(const wm::AssetKey& key, const wm::Vec3& position);
    wm::SceneObject& findOrCreateParent();

    wm::Ref<wm::SceneObject> buildingParent;
    float intervalTime = 1;
    float conuntTime = 0;
    bool _reportedEmpty = false;
};

} // namespace wendmoor
