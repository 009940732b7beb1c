/*
 * Runs a small scene twice from the same seed and reduces the final positions to one hash, which
 * must match between runs and match a stored value. Twenty wanderers draw random numbers in update
 * steps, a routine, an interval and a delayed call, so a change in the order or timing of these
 * shows up in the hash. The seed is set before the engine exists and released after hashing.
 */
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace wm {
namespace {

/// Wanders with its own seeded generator, turns on a routine, hops on an interval and
/// spawns a follower once: every timing path of the frame touches the state.
class Wanderer : public Component {
public:
    // Taken on waking, after runSeeded has set the seed, so each wanderer's numbers follow from
    // it.
    void awake() override { rng_ = random::fresh(); }
    void start() override {
        startRoutine(turnEvery(0.35));
        engine().intervals().every(0.5, object(), [this] {
            transform().translate({0, rng_.range(0.0f, 0.3f), 0});
        });
        invoke("spawn", 1.2f, [this] {
            // Made a child of this object, so it moves along with it and hashScene reaches it
            // through the children.
            SceneObject& f = engine().createObject(object().name() + "-child", &object());
            f.transform().setLocalPosition({rng_.range(-1.0f, 1.0f), 0, 1});
        });
    }
    void update() override {
        const float dt = engine().clock().deltaTime;
        transform().translate(transform().forward() * speed_ * dt);
    }
    // Speed changes on fixed steps but is used in update, so the number of fixed steps before each
    // frame affects the path.
    void fixedUpdate() override { speed_ = std::min(6.0f, speed_ + rng_.range(0.0f, 0.2f)); }

private:
    // The interval is taken by value, so the coroutine keeps its own copy while suspended.
    Routine turnEvery(double seconds) {
        for (;;) {
            co_await waitSeconds(seconds);
            transform().setEulerAngles({0, transform().eulerAngles().y + rng_.range(-40.0f, 40.0f), 0});
        }
    }
    Random rng_;
    float speed_ = 1;
};

std::uint64_t hashScene(Engine& engine) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::int64_t v) {
        // Xor and then multiply makes the result depend on the order of the values; the unsigned
        // product wraps, which is well defined.
        h ^= static_cast<std::uint64_t>(v);
        h *= 1099511628211ull;
    };
    for (const SceneObject* root : engine.activeScene().roots()) {
        // Walks the tree with an explicit stack, the last child first. The order only has to be
        // the same in each run.
        std::vector<const Transform*> stack{&root->transform()};
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            // World position, rounded below: 1.23456 goes in as 12346. Rotation is not hashed
            // itself but shows in where the objects went.
            const Vec3 p = t->position();
            // Quantised to 0.1 mm: the hash pins behaviour, not the last bit of rounding.
            for (float c : {p.x, p.y, p.z})
                mix(std::llround(c * 10000.0));
            for (const Transform* c : t->children())
                stack.push_back(c);
        }
    }
    return h;
}

std::uint64_t runSeeded(std::uint64_t seed, int frames) {
    random::seed(seed);
    Engine engine;
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = engine.createObject(fmt::format("w{}", i));
        o.transform().setPosition({static_cast<float>(i), 0, 0});
        o.addComponent<Wanderer>();
    }
    engine.run(frames);
    const std::uint64_t h = hashScene(engine);
    random::unseed();
    return h;
}

TEST(Determinism, SeededSceneGivesTheStoredStateHash) {
    const std::uint64_t first = runSeeded(12345, 300);
    EXPECT_EQ(first, runSeeded(12345, 300)) << "same seed, same state";
    EXPECT_NE(first, runSeeded(54321, 300)) << "the seed matters";
    // Depends on the object count, the frame count, the intervals and the order of random draws;
    // an intended change to one of them needs a new value here.
    EXPECT_EQ(first, 7287704917177969355ull) << "stored hash of 300 frames with seed 12345";
}

} // namespace
} // namespace wm
