/*
 * Checks the object tree of an engine: how a child's pose composes with its parent's, what a
 * change of parent keeps, how children are ordered and found by path, and what the searches
 * return. The fixture gives every test its own Engine, so nothing carries over from one test to
 * the next. Some results show only after Engine::frame has run, since queued destruction and
 * posted messages are carried out there.
 */
#include "platform/scene/Engine.h"
#include "support/VecAsserts.h"

#include <gtest/gtest.h>
#include <thread>

namespace wm {
namespace {

using test::expectNear;

class Marker : public Component {
public:
    // The default id lets OtherMarker, which declares no constructor, be added without arguments.
    explicit Marker(int markerId = 0) : id(markerId) {}
    int id;
};
// A subclass with nothing of its own: a search for Marker must return it too.
class OtherMarker : public Marker {};

struct HierarchyTest : testing::Test {
    Engine engine;
    SceneObject& make(const char* name, SceneObject* parent = nullptr) {
        return engine.createObject(name, parent);
    }
};

TEST_F(HierarchyTest, WorldPoseComposesParentRotationScaleAndPosition) {
    SceneObject& parent = make("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& child = make("C", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    // Local forward of a parent turned right is world right; scale 2 doubles the distance.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    // The inverse path, from world to local. The point lies 4 along world z from the parent;
    // undoing the 90 degree turn makes that -4 on local x, and dividing by the scale of 2 gives
    // -2.
    child.transform().setPosition({10, 0, 4});
    expectNear(child.transform().localPosition(), {-2, 0, 0});
}

TEST_F(HierarchyTest, ReparentKeepsWorldPoseOrLocalPose) {
    SceneObject& a = make("A");
    a.transform().setPosition({5, 0, 0});
    SceneObject& b = make("B");
    b.transform().setPosition({1, 2, 3});

    // Passing true keeps the world pose, so the local position is rewritten: (1, 2, 3) minus the
    // parent's (5, 0, 0) is (-4, 2, 3).
    b.transform().setParent(&a.transform(), true);
    expectNear(b.transform().position(), {1, 2, 3});
    expectNear(b.transform().localPosition(), {-4, 2, 3});

    SceneObject& c = make("C");
    c.transform().setLocalPosition({1, 0, 0});
    // Passing false keeps the local pose instead, so the object jumps in the world from x = 1 to 5
    // + 1 = 6.
    c.transform().setParent(&a.transform(), false);
    expectNear(c.transform().position(), {6, 0, 0});

    // Without the second argument the world pose is kept: x stays 6 rather than falling back to
    // the local 1.
    c.transform().setParent(nullptr);
    expectNear(c.transform().position(), {6, 0, 0});
    EXPECT_EQ(a.transform().childCount(), 1);
}

TEST_F(HierarchyTest, ReparentUnderOwnDescendantIsRefused) {
    SceneObject& a = make("A");
    SceneObject& b = make("B", &a);
    // Accepting this would close a loop, since b already hangs under a. The refused call must
    // leave both parent links as they were.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(HierarchyTest, SiblingOrderAndFindByPath) {
    SceneObject& root = make("Bip001");
    SceneObject& pelvis = make("Bip001 Pelvis", &root);
    SceneObject& spine = make("Spine", &pelvis);
    make("Second", &root);
    // The path starts below the searched transform, so the root's own name is left out. Only the
    // slash separates steps; the space belongs to the name.
    EXPECT_EQ(root.transform().find("Bip001 Pelvis/Spine"), &spine.transform());
    EXPECT_EQ(root.transform().find("Bip001 Pelvis/Nope"), nullptr);
    EXPECT_EQ(root.transform().find(""), &root.transform());

    EXPECT_EQ(pelvis.transform().siblingIndex(), 0);
    // Moving the pelvis from index 0 to the end shifts Second down to 0.
    pelvis.transform().setAsLastSibling();
    EXPECT_EQ(pelvis.transform().siblingIndex(), 1);
    EXPECT_EQ(root.transform().child(0)->object().name(), "Second");
}

TEST_F(HierarchyTest, ComponentsInChildrenComeInHierarchyOrder) {
    SceneObject& root = make("R");
    root.addComponent<Marker>(1);
    SceneObject& a = make("A", &root);
    SceneObject& a1 = make("A1", &a);
    SceneObject& b = make("B", &root);
    // Added before the marker of its parent on purpose: the order of adding would give 1, 3, 2, 4,
    // while the hierarchy, each object before its children, gives 1, 2, 3, 4.
    a1.addComponent<Marker>(3);
    a.addComponent<Marker>(2);
    b.addComponent<OtherMarker>().id = 4;
    a1.setActive(false);

    std::vector<int> ids;
    for (Marker* m : root.getComponentsInChildren<Marker>())
        ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4}));
    ids.clear();
    for (Marker* m : root.getComponentsInChildren<Marker>(true))
        ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    // The search upwards begins at the object itself, and here finds its marker although the
    // object is inactive.
    EXPECT_EQ(a1.getComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(root.getComponentInChildren<OtherMarker>()->id, 4);
}

TEST_F(HierarchyTest, QueriesSeeOnlyActiveLiveThings) {
    SceneObject& a = make("Target");
    a.addComponent<Marker>(1);
    SceneObject& b = make("Target");
    b.addComponent<Marker>(2);
    EXPECT_EQ(engine.findObject("Target"), &a);
    EXPECT_EQ(engine.findFirst<Marker>()->id, 1);
    // Both objects share a name and the first one was returned so far; switching it off lets the
    // second come through.
    a.setActive(false);
    EXPECT_EQ(engine.findObject("Target"), &b);
    EXPECT_EQ(engine.findFirst<Marker>()->id, 2);
    engine.destroy(b);
    EXPECT_EQ(engine.findObject("Target"), nullptr) << "an object waiting for destruction is not found";
    EXPECT_EQ(engine.findFirst<Marker>(), nullptr);
}

TEST_F(HierarchyTest, HandlesReportDeathAndSlotsAreNotConfused) {
    SceneObject& a = make("A");
    Marker& m = a.addComponent<Marker>();
    Ref<SceneObject> objRef(a);
    Ref<Marker> compRef(m);
    EXPECT_TRUE(objRef.alive());
    EXPECT_EQ(compRef.get(), &m);
    engine.destroy(a);
    EXPECT_TRUE(objRef.alive()) << "alive until the end of the frame";
    engine.frame(0.01f);
    EXPECT_FALSE(objRef.alive());
    EXPECT_FALSE(compRef.alive());
    // A new object may reuse the slot; the old handle must not see it.
    SceneObject& b = make("B");
    EXPECT_FALSE(objRef.alive());
    EXPECT_NE(objRef.get(), &b);
    EXPECT_FALSE(Ref<SceneObject>().alive());
}

TEST_F(HierarchyTest, HostMessagesReachNamedMethodsOnTheMainThread) {
    SceneObject& a = make("AdManager");
    Marker& m = a.addComponent<Marker>();
    std::string got;
    m.defineMethod("OnReward", [&](const std::string& text) { got = text; });
    std::thread other([&] { engine.postMessage("AdManager", "OnReward", "1"); });
    // Joining first makes the read of got below free of a data race and ensures the message has
    // been posted by then.
    other.join();
    EXPECT_EQ(got, "") << "delivered in the frame, not on the posting thread";
    engine.frame(0.01f);
    EXPECT_EQ(got, "1");
}

} // namespace
} // namespace wm
