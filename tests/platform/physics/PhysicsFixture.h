#pragma once
/// A small physics scene for tests: an engine, helpers that build objects with colliders, and
/// a recorder of trigger enters.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wm::test {

/// Logs "<own object>><other object>" for every trigger enter it receives.
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
    void onTriggerEnter(Collider& other) override {
        log_->push_back(object().name() + ">" + other.object().name());
    }

private:
    std::vector<std::string>* log_;
};

class PhysicsFixture : public testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    /// One frame of exactly one fixed step.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.frame(kStep);
    }

    SceneObject& box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setIsTrigger(trigger);
        return o;
    }

    Rigidbody& body(SceneObject& o, float mass = 1.0f) {
        auto& r = o.addComponent<Rigidbody>();
        r.setMass(mass);
        return r;
    }

    /// A flat strip along +z at height `y`: `width` wide, `length` long, `segments` quads.
    SceneObject& road(float y, float width, float length, int segments) {
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> indices;
        for (int i = 0; i <= segments; ++i) {
            const float z = length * static_cast<float>(i) / static_cast<float>(segments);
            vertices.emplace_back(-width / 2, y, z);
            vertices.emplace_back(width / 2, y, z);
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = 2 * i;
            indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
        SceneObject& o = engine.createObject("Road");
        o.setTag("Road");
        o.addComponent<MeshCollider>().setTriangles(vertices, indices);
        return o;
    }

    PhysicsWorld& world() { return PhysicsWorld::of(engine.activeScene()); }

    Engine engine;
};

} // namespace wm::test
