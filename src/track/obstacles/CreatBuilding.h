#pragma once
/// CreatBuilding: the roadside builder. It rides its own spline at `speed` and every
/// `intervalDis` metres leaves a pair of randomly chosen buildings, one on each side of the
/// road, under the scene object "BuildingParent". Spawned buildings stay.
///
/// The buildings are made ahead, on its first frame: for each template as many as its share of
/// the ride's pairs may need, kept asleep (inactive, under "BuildingPool" below the builder) until
/// a spawn takes one, so a frame of the run makes no building. A spawn that finds its template's
/// pool empty makes one as before; either way the building wakes under the parent at the frame
/// of the spawn.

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
    static constexpr const char* kPoolName = "BuildingPool";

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
    /// Buildings of template `index` made ahead and not yet spawned.
    int pooledCount(std::size_t index) const;
    /// How many of each template are made ahead for a ride of `pairs` pairs over `templates`
    /// templates: a template's expected share of the 2 × `pairs` buildings and three standard
    /// deviations of the random pick above it, at most all 2 × `pairs`.
    static int poolSizeFor(int pairs, int templates);

private:
    void spawnPair();
    void spawn(std::size_t index, const wm::Vec3& position);
    wm::SceneObject& findOrCreateParent();
    void warmPools();
    wm::SceneObject* takePooled(std::size_t index);

    wm::Ref<wm::SceneObject> buildingParent;
    float intervalTime = 1;
    float conuntTime = 0;
    bool _reportedEmpty = false;
    wm::Ref<wm::SceneObject> _poolRoot;
    std::vector<std::vector<wm::Ref<wm::SceneObject>>> _pools;
};

} // namespace wendmoor
