/*
 * Turns the spacing between buildings into a time and counts frame time against it to place pairs
 * beside the moving builder. start() fixes the interval and fills the pools; from then on update()
 * drives spawnPair(), which picks two templates and hands each to spawn(). That takes a sleeping
 * copy from _pools or instantiates a new one. _pools runs parallel to buildings, so the template
 * list must keep its order after start().
 */
#include "track/obstacles/CreatBuilding.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

namespace wendmoor {

// The reference is cached; when it is empty the object is looked up by name before one is created,
// so builders in one scene share a parent.
wm::SceneObject& CreatBuilding::findOrCreateParent() {
    if (wm::SceneObject* kept = buildingParent.get()) return *kept;
    wm::SceneObject* found = engine().findObject(kParentName);
    if (!found) found = &engine().createObject(kParentName);
    buildingParent = found;
    return *found;
}

// For 50 pairs over 4 templates, 100 picks at a share of 0.25 give 25 expected and a spread of
// sqrt(18.75) = 4.33, so 25 + 12.99 rounds up to 38. For 1 pair the same sum gives 3, which the
// cap cuts to 2.
int CreatBuilding::poolSizeFor(int pairs, int templates) {
    if (pairs <= 0 || templates <= 0) return 0;
    const double share = 1.0 / templates;
    const double expected = 2.0 * pairs * share;
    const double spread = std::sqrt(2.0 * pairs * share * (1 - share));
    // Never more than the ride can spawn of one template.
    return std::min(2 * pairs, static_cast<int>(std::ceil(expected + 3 * spread)));
}

// An index past the pools gives 0, as any index does before warmPools() has filled them; copies
// destroyed while asleep are not counted.
int CreatBuilding::pooledCount(std::size_t index) const {
    if (index >= _pools.size()) return 0;
    int count = 0;
    for (const wm::Ref<wm::SceneObject>& ref : _pools[index])
        count += ref.alive() && !ref->destroyQueued() ? 1 : 0;
    return count;
}

void CreatBuilding::start() {
    findOrCreateParent();
    if (speed <= 0 || intervalDis <= 0)
        wm::log::warning("CreatBuilding {}: intervalDis {} and speed {} spawn nothing", object().name(),
                         intervalDis, speed);
    // The follower gets the same speed below, so time stands for distance: 10 m at 10 m/s is one
    // pair per second.
    intervalTime = intervalDis / speed;
    auto* follower = object().getComponent<wm::SplineFollower>();
    if (follower) follower->followSpeed = speed;
    // With valid settings a full counter makes the first update with a positive deltaTime spawn a
    // pair instead of waiting out an interval.
    conuntTime = intervalTime;
    warmPools();
}

void CreatBuilding::warmPools() {
    auto* follower = object().getComponent<wm::SplineFollower>();
    const wm::SplineComputer* path = follower ? follower->spline.get() : nullptr;
    if (!path || speed <= 0 || intervalDis <= 0 || buildings.empty()) return;
    // The pairs left on the ride: one now and one every intervalDis metres to the path's end.
    const float ahead = std::max(0.0f, path->length() - follower->distance());
    // 95 m ahead at a spacing of 10 m gives 9 + 1 = 10 pairs.
    const int pairs = static_cast<int>(std::floor(ahead / intervalDis)) + 1;
    const int perTemplate = poolSizeFor(pairs, static_cast<int>(buildings.size()));

    wm::SceneObject& pool = engine().createObject(kPoolName, &object());
    // Comes before the copies are made: under an inactive parent they stay asleep until spawn()
    // moves them out.
    pool.setActive(false);
    _poolRoot = &pool;
    _pools.assign(buildings.size(), {});
    wm::AssetLoader& loader = wm::AssetLoader::instance();
    wm::InstantiateOptions options;
    options.parent = &pool;
    std::size_t made = 0;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        // A key that is not there is left to the spawn, which reports it when it comes.
        if (!wm::AssetDatabase::instance().hasKey(buildings[i].key)) continue;
        _pools[i].reserve(static_cast<std::size_t>(perTemplate));
        for (int n = 0; n < perTemplate; ++n) {
            wm::SceneObject* building = loader.instantiate(engine(), buildings[i].key, options);
            if (!building) break;
            _pools[i].emplace_back(building);
            ++made;
        }
    }
    // spawn() moves the copies under this parent; making room for all of them now keeps its child
    // list from growing for them during the run.
    wm::Transform& parent = findOrCreateParent().transform();
    parent.reserveChildren(parent.children().size() + made);
}

// An entry leaves the pool as it is looked at, so no copy is handed out twice and dead ones are
// dropped on the way. Null tells spawn() to instantiate.
wm::SceneObject* CreatBuilding::takePooled(std::size_t index) {
    if (index >= _pools.size()) return nullptr;
    std::vector<wm::Ref<wm::SceneObject>>& pool = _pools[index];
    while (!pool.empty()) {
        wm::SceneObject* building = pool.back().get();
        pool.pop_back();
        if (building && !building->destroyQueued()) return building;
    }
    return nullptr;
}

void CreatBuilding::update() {
    conuntTime += engine().clock().deltaTime;
    if (!(conuntTime > intervalTime)) return;
    spawnPair();
    // Starting again from zero drops the overshoot of the last frame, so pairs stand slightly
    // further apart than intervalDis.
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
    // The two picks are independent, so both sides may get the same template; poolSizeFor()
    // reckons with 2 × pairs separate draws for this reason.
    const auto a = static_cast<std::size_t>(random.range(0, count));
    const auto b = static_cast<std::size_t>(random.range(0, count));
    const wm::Vec3 at = transform().position();
    // Both offsets follow the builder's own axes, so a pair stays square to the road through bends
    // and slopes.
    const wm::Vec3 side = transform().right() * kSideOffset;
    const wm::Vec3 down = transform().up() * kDownOffset;
    spawn(a, at + side - down);
    spawn(b, at - side - down);
}

// The index must lie within buildings, as it is not checked here. A failed load costs only this
// building; the other of the pair is still tried.
void CreatBuilding::spawn(std::size_t index, const wm::Vec3& position) {
    wm::SceneObject& parent = findOrCreateParent();
    wm::SceneObject* building = takePooled(index);
    if (building) {
        // Keeps the prefab's own pose, now local to the parent, and wakes there as a new
        // instance would.
        building->transform().setParent(&parent.transform(), false);
    } else {
        wm::InstantiateOptions options;
        options.parent = &parent;
        const wm::AssetKey& key = buildings[index];
        building = wm::AssetLoader::instance().instantiate(engine(), key.key, options);
        if (!building) {
            wm::log::error("{} load fail", key.key);
            return;
        }
    }
    // Set after parenting and in world space, so a pooled copy and a new one end up in the same
    // place, facing as the builder does.
    building->transform().setPosition(position);
    building->transform().setRotation(transform().rotation());
}

} // namespace wendmoor
