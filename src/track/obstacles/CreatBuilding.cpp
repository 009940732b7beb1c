#include "track/obstacles/CreatBuilding.h"

#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/spline/SplineFollower.h"

namespace wendmoor {

wm::SceneObject& CreatBuilding::findOrCreateParent() {
    if (wm::SceneObject* kept = buildingParent.get()) return *kept;
    wm::SceneObject* found = engine().findObject(kParentName);
    if (!found) found = &engine().createObject(kParentName);
    buildingParent = found;
    return *found;
}

void CreatBuilding::start() {
    findOrCreateParent();
    if (speed <= 0 || intervalDis <= 0)
        wm::log::warning("CreatBuilding {}: intervalDis {} and speed {} spawn nothing", object().name(),
                         intervalDis, speed);
    intervalTime = intervalDis / speed;
    if (auto* follower = object().getComponent<wm::SplineFollower>()) follower->followSpeed = speed;
    conuntTime = intervalTime;
}

void CreatBuilding::update() {
    conuntTime += engine().clock().deltaTime;
    if (!(conuntTime > intervalTime)) return;
    spawnPair();
    conuntTime = 0;
}

void CreatBuilding::spawnPair() {
    if (buildings.empty()) {
        if (!_reportedEmpty) wm::log::warning("CreatBuilding {}: no building templates", object().name());
        _reportedEmpty = true;
        return;
    }
    wm::Random& random = wm::random::shared();
    const int count = static_cast<int>(buildings.size());
    const wm::AssetKey& a = buildings[static_cast<std::size_t>(random.range(0, count))];
    const wm::AssetKey& b = buildings[static_cast<std::size_t>(random.range(0, count))];
    const wm::Vec3 at = transform().position();
    const wm::Vec3 side = transform().right() * kSideOffset;
    const wm::Vec3 down = transform().up() * kDownOffset;
    spawn(a, at + side - down);
    spawn(b, at - side - down);
}

void CreatBuilding::spawn(const wm::AssetKey& key, const wm::Vec3& position) {
    wm::InstantiateOptions options;
    options.parent = &findOrCreateParent();
    wm::SceneObject* building = wm::AssetLoader::instance().instantiate(engine(), key.key, options);
    if (!building) {
        wm::log::error("{} load fail", key.key);
        return;
    }
    building->transform().setPosition(position);
    building->transform().setRotation(transform().rotation());
}

} // namespace wendmoor
