// The world pose a transform keeps between reads must follow every change above it, and the
// per-type component lists behind the engine's queries must follow additions and removals.

#include "platform/scene/Engine.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace wm {
namespace {

/// The world matrix worked out from the local poses alone, with nothing kept.
Mat4 composed(const Transform& t) {
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.0f), t.localScale());
    return t.parent() ? composed(*t.parent()) * local : local;
}

Quat composedRotation(const Transform& t) {
    return t.parent() ? composedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

Vec3 composedScale(const Transform& t) {
    return t.parent() ? composedScale(*t.parent()) * t.localScale() : t.localScale();
}

void expectPoseFollows(const Transform& t) {
    const Mat4 m = composed(t);
    const Vec3 position =
        t.parent() ? Vec3(composed(*t.parent()) * Vec4(t.localPosition(), 1)) : t.localPosition();
    EXPECT_EQ(t.localToWorldMatrix(), m);
    EXPECT_EQ(t.worldToLocalMatrix(), glm::inverse(m));
    EXPECT_EQ(t.position(), position);
    EXPECT_EQ(t.rotation(), composedRotation(t));
    EXPECT_EQ(t.inverseTransformPoint(Vec3(1, 2, 3)), Vec3(glm::inverse(m) * Vec4(1, 2, 3, 1)));
}

/// Counts what it is told.
struct CountingWatcher final : PoseWatcher {
    int told = 0;
    void poseMoved() override { ++told; }
};

struct Rig {
    Engine engine;
    SceneObject& top = engine.createObject("Top");
    SceneObject& middle = engine.createObject("Middle", &top);
    SceneObject& leaf = engine.createObject("Leaf", &middle);
    SceneObject& other = engine.createObject("Other");

    Rig() {
        top.transform().setPosition({1, 2, 3});
        middle.transform().setLocalEulerAngles({0, 30, 10});
        middle.transform().setLocalScale({1, 2, 1});
        leaf.transform().setLocalPosition({0, 0, 4});
        other.transform().setPosition({-5, 0, 0});
        other.transform().setEulerAngles({0, -45, 0});
    }
};

TEST(WorldPoseCache, EveryChangeAboveOrAtATransformReachesItsKeptPose) {
    const struct {
        const char* change;
        std::function<void(Rig&)> apply;
    } cases[] = {
        {"top moved",
         [](Rig& r) {
             r.top.transform().setLocalPosition({7, 0, 0});
         }},
        {"top moved in the world",
         [](Rig& r) {
             r.top.transform().setPosition({0, 9, 0});
         }},
        {"top turned",
         [](Rig& r) {
             r.top.transform().setLocalRotation(eulerToQuat({0, 90, 0}));
         }},
        {"top turned by angles",
         [](Rig& r) {
             r.top.transform().setLocalEulerAngles({20, 0, 0});
         }},
        {"middle turned in the world",
         [](Rig& r) {
             r.middle.transform().setRotation(eulerToQuat({0, 0, 45}));
         }},
        {"middle scaled",
         [](Rig& r) {
             r.middle.transform().setLocalScale({3, 3, 3});
         }},
        {"leaf moved",
         [](Rig& r) {
             r.leaf.transform().translate({0, 1, 0});
         }},
        {"leaf looks elsewhere",
         [](Rig& r) {
             r.leaf.transform().lookAt({10, 0, 10});
         }},
        {"middle under another parent, world pose kept",
         [](Rig& r) { r.middle.transform().setParent(&r.other.transform()); }},
        {"middle under another parent, local pose kept",
         [](Rig& r) { r.middle.transform().setParent(&r.other.transform(), false); }},
        {"top from the root under another parent",
         [](Rig& r) { r.top.transform().setParent(&r.other.transform(), false); }},
        {"middle to the root", [](Rig& r) { r.middle.transform().setParent(nullptr, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Rig rig;
        // Read everything first, so any stale pose would be served from what was kept.
        expectPoseFollows(rig.leaf.transform());
        const std::uint64_t before = rig.leaf.transform().poseVersion();
        CountingWatcher watcher;
        rig.leaf.transform().watch(watcher);
        c.apply(rig);
        EXPECT_NE(rig.leaf.transform().poseVersion(), before);
        // Whoever keeps a list of what moved hears of it the moment the version moves.
        EXPECT_GT(watcher.told, 0);
        expectPoseFollows(rig.leaf.transform());
        expectPoseFollows(rig.middle.transform());
        // A second change above, after a read that stopped half-way down, still reaches the leaf.
        (void)rig.middle.transform().position();
        const std::uint64_t between = rig.leaf.transform().poseVersion();
        Transform& above =
            rig.middle.transform().parent() ? *rig.middle.transform().parent() : rig.middle.transform();
        above.setLocalPosition(above.localPosition() + Vec3(0, 0, 1));
        EXPECT_NE(rig.leaf.transform().poseVersion(), between);
        expectPoseFollows(rig.leaf.transform());
        rig.leaf.transform().unwatch(watcher);
    }
}

TEST(WorldPoseCache, ATransformTurnedOrScaledItselfKeepsOnlyWhatThatCannotChange) {
    // Its own turn leaves its world position and scale as they were, its own scale its world
    // position and rotation; everything else of it, and all below it, follows the change.
    const struct {
        const char* change;
        std::function<void(Transform&)> apply;
    } cases[] = {
        {"turned",
         [](Transform& t) {
             t.setLocalRotation(eulerToQuat({0, 75, 5}));
         }},
        {"turned by angles",
         [](Transform& t) {
             t.setLocalEulerAngles({40, 0, -20});
         }},
        {"turned in the world",
         [](Transform& t) {
             t.setRotation(eulerToQuat({10, 0, 45}));
         }},
        {"scaled",
         [](Transform& t) {
             t.setLocalScale({0.5f, 3, 2});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Rig rig;
        Transform& middle = rig.middle.transform();
        // Everything of the middle and the leaf read and kept.
        expectPoseFollows(middle);
        expectPoseFollows(rig.leaf.transform());
        (void)middle.lossyScale();
        (void)rig.leaf.transform().lossyScale();
        const std::uint64_t before = rig.leaf.transform().poseVersion();
        c.apply(middle);
        EXPECT_NE(rig.leaf.transform().poseVersion(), before);
        expectPoseFollows(middle);
        expectPoseFollows(rig.leaf.transform());
        EXPECT_EQ(middle.lossyScale(), composedScale(middle));
        EXPECT_EQ(rig.leaf.transform().lossyScale(), composedScale(rig.leaf.transform()));
        // And again, with some of the middle still kept from before the first change.
        c.apply(rig.top.transform());
        middle.setLocalPosition(middle.localPosition() + Vec3(1, 0, 0));
        expectPoseFollows(middle);
        expectPoseFollows(rig.leaf.transform());
        EXPECT_EQ(middle.lossyScale(), composedScale(middle));
    }
}

TEST(WorldPoseCache, ChangesElsewhereLeaveThePoseVersionAlone) {
    Rig rig;
    expectPoseFollows(rig.leaf.transform());
    const std::uint64_t before = rig.leaf.transform().poseVersion();
    CountingWatcher watcher;
    rig.leaf.transform().watch(watcher);
    rig.other.transform().setPosition({3, 3, 3});
    rig.leaf.transform().setSiblingIndex(0);
    (void)rig.leaf.transform().position();
    EXPECT_EQ(rig.leaf.transform().poseVersion(), before);
    EXPECT_EQ(watcher.told, 0);
    rig.leaf.transform().unwatch(watcher);
}

TEST(WorldPoseCache, WatchersHearTheirOwnTransformUntilTheyStop) {
    Rig rig;
    Transform& leaf = rig.leaf.transform();
    CountingWatcher first, second, third;
    leaf.watch(first);
    leaf.watch(second);
    leaf.watch(third);
    leaf.watch(second); // already watching: still told once per move
    const auto moveLeaf = [&] {
        (void)leaf.position();
        leaf.translate({1, 0, 0});
    };
    moveLeaf();
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);
    EXPECT_EQ(third.told, 1);

    leaf.unwatch(second);                 // from the middle of the list
    rig.other.transform().unwatch(first); // not watching that one: nothing changes
    moveLeaf();
    EXPECT_EQ(first.told, 2);
    EXPECT_EQ(second.told, 1);
    EXPECT_EQ(third.told, 2);

    rig.other.transform().watch(third); // watching another stops the first
    EXPECT_EQ(third.watched(), &rig.other.transform());
    moveLeaf();
    EXPECT_EQ(first.told, 3);
    EXPECT_EQ(third.told, 2);
    (void)rig.other.transform().position();
    rig.other.transform().translate({0, 1, 0});
    EXPECT_EQ(third.told, 3);

    // A transform that dies leaves its watchers watching nothing.
    {
        Engine engine;
        SceneObject& gone = engine.createObject("Gone");
        gone.transform().watch(second);
        EXPECT_EQ(second.watched(), &gone.transform());
    }
    EXPECT_EQ(second.watched(), nullptr);
    leaf.unwatch(first);
    rig.other.transform().unwatch(third);
}

struct Base : Component {};
struct Derived : Base {};
struct Unrelated : Component {};

TEST(TypedQueries, ListsFollowComponentsAddedAndDestroyedBetweenQueries) {
    Engine engine;
    SceneObject& a = engine.createObject("A");
    Base& first = a.addComponent<Base>();
    a.addComponent<Unrelated>();
    std::vector<Base*> found;
    engine.findAll(found);
    ASSERT_EQ(found, std::vector<Base*>{&first});
    EXPECT_EQ(engine.findFirst<Derived>(), nullptr);

    // Added after the first query: appended in creation order, subclasses included.
    SceneObject& b = engine.createObject("B");
    Derived& second = b.addComponent<Derived>();
    found.clear();
    engine.findAll(found);
    EXPECT_EQ(found, (std::vector<Base*>{&first, &second}));
    EXPECT_EQ(engine.findFirst<Derived>(), &second);

    // Switched off: skipped, unless asked for.
    b.setActive(false);
    found.clear();
    engine.findAll(found);
    EXPECT_EQ(found, std::vector<Base*>{&first});
    found.clear();
    engine.findAll(found, true);
    EXPECT_EQ(found.size(), 2u);
    b.setActive(true);

    // Destroyed: gone from the lists once freed, and never handed out while queued.
    engine.destroy(a);
    EXPECT_EQ(engine.findFirst<Base>(), &second);
    engine.frame(1.0f / 30);
    found.clear();
    engine.findAll(found, true);
    EXPECT_EQ(found, std::vector<Base*>{&second});
    Base& third = engine.createObject("C").addComponent<Base>();
    found.clear();
    engine.findAll(found);
    EXPECT_EQ(found, (std::vector<Base*>{&second, &third}));
}

} // namespace
} // namespace wm
