#include "PhysicsFixture.h"

#include <bit>
#include <cstdint>
#include <fmt/format.h>
#include <memory>

namespace wm {
namespace {

/// A small level: a road, a pile of boxes and balls, a runner steered across it, a blast
/// half-way and a piece given a body at run time. Hashes every pose of every frame.
class PhysicsRun {
public:
    PhysicsRun() {
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> indices;
        for (int i = 0; i <= 20; ++i) {
            const float z = static_cast<float>(i) * 2;
            const float y = 0.3f * std::sin(z * 0.2f);
            vertices.insert(vertices.end(), {{-4, y, z}, {4, y, z}});
        }
        for (std::uint32_t i = 0; i < 20; ++i)
            indices.insert(indices.end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 2, 2 * i + 3});
        engine_.createObject("Road").addComponent<MeshCollider>().setTriangles(vertices, indices);

        for (int i = 0; i < 12; ++i) {
            SceneObject& o = engine_.createObject(fmt::format("piece{}", i));
            o.transform().setPosition({static_cast<float>(i % 3) - 1, 1.0f + static_cast<float>(i) * 0.7f,
                                       10 + static_cast<float>(i % 4) * 0.3f});
            o.transform().setEulerAngles({static_cast<float>(i) * 13, static_cast<float>(i) * 29, 0});
            if (i % 2 == 0) {
                o.addComponent<BoxCollider>().setSize({0.6f, 0.4f, 0.8f});
            } else {
                o.addComponent<SphereCollider>().setRadius(0.3f);
            }
            o.addComponent<Rigidbody>().setMass(0.5f + static_cast<float>(i) * 0.1f);
            pieces_.push_back(&o);
        }
        SceneObject& late = engine_.createObject("late");
        late.transform().setPosition({2, 0.5f, 14});
        late.addComponent<BoxCollider>();
        pieces_.push_back(&late);

        SceneObject& hero = engine_.createObject("Hero");
        hero.transform().setPosition({0, 0.5f, 4});
        hero_ = &hero.addComponent<CharacterController>();
        hero_->setRadius(0.3f);
        hero_->setHeight(1.8f);
        hero_->setCenter({0, 0.9f, 0});
        pieces_.push_back(&hero);
    }

    std::uint64_t run(int frames) {
        for (int f = 0; f < frames; ++f) {
            if (f == 60) {
                for (SceneObject* o : pieces_) {
                    if (auto* rb = o->getComponent<Rigidbody>()) rb->addExplosionForce(40, {0, 0, 10}, 6, 1);
                }
            }
            if (f == 80) pieces_[12]->addComponent<Rigidbody>().setMass(0.2f);
            fallSpeed_ += -9.8f * 0.02f;
            hero_->move(Vec3(std::sin(static_cast<float>(f) * 0.1f) * 2, fallSpeed_, 4) * 0.02f);
            if (hero_->isGrounded()) fallSpeed_ = -1;
            engine_.frame(0.02f);
            for (SceneObject* o : pieces_)
                mix(o->transform());
        }
        return hash_;
    }

    Vec3 position(int i) const { return pieces_[static_cast<std::size_t>(i)]->transform().position(); }

private:
    void mix(const Transform& t) {
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        for (float c : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) {
            hash_ ^= std::bit_cast<std::uint32_t>(c);
            hash_ *= 1099511628211ull;
        }
    }

    Engine engine_;
    std::vector<SceneObject*> pieces_;
    CharacterController* hero_ = nullptr;
    float fallSpeed_ = 0;
    std::uint64_t hash_ = 1469598103934665603ull;
};

TEST(PhysicsDeterminism, SameSceneSteppedTwiceGivesTheSameTrajectoryHash) {
    PhysicsRun first;
    const std::uint64_t a = first.run(200);
    EXPECT_GT(glm::length(first.position(0) - Vec3(-1, 1, 10)), 0.5f) << "the pile really moved";

    // A second world alive at the same time must not disturb the first.
    auto other = std::make_unique<PhysicsRun>();
    other->run(37);
    PhysicsRun second;
    EXPECT_EQ(second.run(200), a);
    EXPECT_EQ(second.position(12), first.position(12));
    // Pins the exact trajectory (every bit of every pose) with Debian 12's Bullet: a change in
    // the step order, the sync or the character sweep shows up here.
    EXPECT_EQ(a, 7542436767423619451ull) << "stored hash of 200 frames";
}

/// A stack of boxes settling on a floor, and optionally a second pile far away whose bodies
/// leave and join the world over and over: that churns Bullet's pair cache and manifold list
/// (pairs found and freed, manifolds swapped into freed slots) without touching the stack.
std::uint64_t settleStack(bool churnFarAway) {
    Engine engine;
    SceneObject& floor = engine.createObject("floor");
    floor.addComponent<BoxCollider>().setSize({20, 1, 20});
    floor.transform().setPosition({0, -0.5f, 0});
    std::vector<SceneObject*> stack;
    for (int i = 0; i < 8; ++i) {
        SceneObject& o = engine.createObject(fmt::format("crate{}", i));
        o.transform().setPosition(
            {0.13f * static_cast<float>(i % 3), 0.3f + 0.55f * static_cast<float>(i), 0});
        o.transform().setEulerAngles({0, static_cast<float>(i) * 17, 0});
        o.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        o.addComponent<Rigidbody>().setMass(1);
        stack.push_back(&o);
    }
    std::vector<SceneObject*> far;
    if (churnFarAway) {
        SceneObject& farFloor = engine.createObject("farFloor");
        farFloor.addComponent<BoxCollider>().setSize({10, 1, 10});
        for (int i = 0; i < 6; ++i) {
            SceneObject& o = engine.createObject(fmt::format("far{}", i));
            o.transform().setPosition({0.2f * static_cast<float>(i), 1 + 0.6f * static_cast<float>(i), 0});
            o.addComponent<SphereCollider>().setRadius(0.25f);
            o.addComponent<Rigidbody>();
            far.push_back(&o);
        }
        // Far from the stack: the two never share a pair.
        farFloor.transform().setPosition({200, -0.5f, 0});
        for (SceneObject* o : far)
            o->transform().setPosition(o->transform().position() + Vec3(200, 0, 0));
    }
    std::uint64_t hash = 1469598103934665603ull;
    for (int f = 0; f < 150; ++f) {
        if (!far.empty() && f % 7 == 3) {
            SceneObject& o = *far[static_cast<std::size_t>(f / 7) % far.size()];
            o.setActive(!o.activeSelf());
        }
        engine.frame(0.02f);
        for (SceneObject* o : stack) {
            const Vec3 p = o->transform().position();
            const Quat q = o->transform().rotation();
            for (float c : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) {
                hash ^= std::bit_cast<std::uint32_t>(c);
                hash *= 1099511628211ull;
            }
        }
    }
    return hash;
}

TEST(PhysicsDeterminism, ContactsAreSolvedInAnOrderThatBroadphaseHistoryElsewhereDoesNotChange) {
    EXPECT_EQ(settleStack(true), settleStack(false));
}

} // namespace
} // namespace wm
