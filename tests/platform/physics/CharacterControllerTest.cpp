/*
 * Moves a capsule-shaped character through small physics scenes and checks where it ends up, what
 * stopped it and which triggers it entered. Most tests repeat the same frame: gravity is added to
 * a velocity, the controller makes one move, and the world takes one step. Others move the
 * character's parent instead, which reaches triggers and loose bodies without a move of its own.
 * The last group checks that a character at rest, answered from its previous move, notices when
 * the road beneath it changes.
 */
#include "PhysicsFixture.h"
#include "platform/log/Log.h"

#include <cmath>
#include <gmock/gmock.h>

namespace wm {
namespace {

using test::PhysicsFixture;
using test::TriggerLog;

/// A runner the way the game drives one: gravity added to its velocity each frame, then one move.
class CharacterControllerTest : public PhysicsFixture {
protected:
    // Places the hero by its feet: the capsule's centre lies 0.9 up, half its height of 1.8, so
    // the transform's y is the height of the soles. The expected positions below rely on this.
    CharacterController& character(const Vec3& position) {
        SceneObject& o = engine.createObject("Hero");
        o.setTag("Player");
        o.transform().setPosition(position);
        auto& cc = o.addComponent<CharacterController>();
        cc.setRadius(0.3f);
        cc.setHeight(1.8f);
        cc.setCenter({0, 0.9f, 0}); // origin at the feet
        return cc;
    }

    /// One frame of the game's movement step.
    void fall(CharacterController& cc, const Vec3& sideways = Vec3(0)) {
        velocity.y += -9.8f * kStep;
        cc.move((Vec3(sideways.x, velocity.y, sideways.z)) * kStep);
        // On the ground the speed is reset to a small downward value, not to zero. The fall does
        // not build up while standing, yet the next move still presses onto the floor and finds
        // it.
        if (cc.isGrounded() && velocity.y < 0) velocity.y = -1.0f;
        step();
    }

    // Only y is kept between frames; sideways speed is passed to fall each time.
    Vec3 velocity{0, 0, 0};
};

TEST_F(CharacterControllerTest, FallsOntoTheRoadAndStopsThere) {
    road(1.0f, 6, 40, 8);
    CharacterController& cc = character({0, 4, 5});
    // In 30 frames of 0.02 s the hero falls about 1.8 m of the 3 m, so it must still be in the
    // air.
    for (int i = 0; i < 30 && !cc.isGrounded(); ++i)
        fall(cc);
    EXPECT_FALSE(cc.isGrounded()) << "still in the air after 0.6 s from 3 m";
    for (int i = 0; i < 100; ++i)
        fall(cc);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, 1.0f, 0.05f) << "feet on the road";
    const float restY = cc.transform().position().y;
    for (int i = 0; i < 30; ++i)
        fall(cc);
    // A much tighter tolerance than the landing's: where it settles may be slightly off, but it
    // must stay there.
    EXPECT_NEAR(cc.transform().position().y, restY, 1e-4f) << "does not sink or jitter";
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(CharacterControllerTest, RunsAlongTheRoadWhileGrounded) {
    road(0, 6, 40, 8);
    CharacterController& cc = character({0, 0.05f, 2});
    for (int i = 0; i < 50; ++i)
        fall(cc, {0, 0, 5});
    EXPECT_TRUE(cc.isGrounded());
    // From z = 2 at 5 m/s for 50 frames of 0.02 s: 2 + 5 = 7.
    EXPECT_NEAR(cc.transform().position().z, 2 + 5 * 50 * kStep, 0.05f);
    EXPECT_NEAR(cc.transform().position().y, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallWithoutClimbingIt) {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    box("Wall", {2, 1, 0}, {1, 4, 40}); // inner face at x = 1.5
    CharacterController& cc = character({0, 0, 0});
    // Lets the hero settle before it runs, so the first contact with the wall is made from the
    // ground.
    for (int i = 0; i < 5; ++i)
        fall(cc);
    // Diagonal into the wall: stopped across it, carried along it.
    for (int i = 0; i < 60; ++i)
        fall(cc, {3, 0, 3});
    const Vec3 p = cc.transform().position();
    EXPECT_NEAR(p.x, 1.5f - 0.3f, 0.05f) << "touching the wall, not in it";
    // Unhindered it would cover 3 * 60 * 0.02 = 3.6 m along z; at least 80 percent of that, 2.88
    // m, must remain.
    EXPECT_GT(p.z, 3 * 60 * kStep * 0.8f) << "kept most of its motion along the wall";
    EXPECT_NEAR(p.y, 0.0f, 0.05f) << "did not climb";
    EXPECT_TRUE(hasFlag(cc.collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc.isGrounded());
}

// One ramp angle and whether the character is expected to walk up it.
struct SlopeCase {
    float degrees;
    bool climbs;
};

class CharacterSlopeTest : public CharacterControllerTest, public testing::WithParamInterface<SlopeCase> {};

TEST_P(CharacterSlopeTest, WalksUpGentleSlopesAndNotSteepOnes) {
    const SlopeCase& c = GetParam();
    box("Ground", {0, -0.5f, 0}, {10, 1, 40});
    // A ramp rising along +z from z = 2.
    const float rise = std::tan(glm::radians(c.degrees)) * 10;
    SceneObject& ramp = engine.createObject("Ramp");
    // The corner order matters: edges 0 to 2 and 0 to 1 have a cross product that points up and
    // back towards the character, and the second triangle is wound the same way.
    ramp.addComponent<MeshCollider>().setTriangles({{-5, 0, 2}, {5, 0, 2}, {-5, rise, 12}, {5, rise, 12}},
                                                   {0, 2, 1, 1, 2, 3});
    CharacterController& cc = character({0, 0, 0});
    for (int i = 0; i < 100; ++i)
        fall(cc, {0, 0, 3});
    const Vec3 p = cc.transform().position();
    if (c.climbs) {
        EXPECT_GT(p.z, 4.0f);
        // The capsule's round bottom touches a slope beside its lowest point, so the feet hang a
        // little above the surface: 0.3 / cos(35) - 0.3, about 0.07, which the tolerance of 0.1
        // allows for.
        EXPECT_NEAR(p.y, (p.z - 2) * std::tan(glm::radians(c.degrees)), 0.1f) << "on the ramp's surface";
    } else {
        EXPECT_LT(p.z, 2.3f) << "stopped at the foot";
        EXPECT_LT(p.y, 0.3f);
    }
}

// Two angles on either side of the climbing limit, which therefore lies somewhere between 35 and
// 60 degrees.
INSTANTIATE_TEST_SUITE_P(Slopes, CharacterSlopeTest,
                         testing::Values(SlopeCase{15, true}, SlopeCase{35, true}, SlopeCase{60, false},
                                         SlopeCase{80, false}));

TEST_F(CharacterControllerTest, StopsUnderACeiling) {
    box("Ceiling", {0, 3.5f, 0}, {10, 1, 10}); // underside at 3
    CharacterController& cc = character({0, 0, 0});
    // Asks for 5 up with only 1.2 free above the head, so the move is cut short and reports what
    // it met.
    const CollisionFlags flags = cc.move({0, 5, 0});
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Above));
    EXPECT_NEAR(cc.transform().position().y, 3.0f - 1.8f, 0.05f);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMoveAndSaysSoOnce) {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    CharacterController& cc = character({0, 0, 0});
    cc.setEnabled(false);
    LogCapture logs;
    EXPECT_EQ(cc.move({0, 0, 3}), CollisionFlags::None);
    cc.move({0, 0, 3});
    EXPECT_EQ(cc.transform().position(), Vec3(0, 0, 0));
    // Two refused moves leave a single warning, so a game that moves every frame does not flood
    // the log.
    EXPECT_EQ(logs.count("disabled character controller"), 1);
    // Out of the world while off: rays pass where it stands.
    const auto hit = world().raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Ground");

    cc.setEnabled(true);
    cc.move({0, 0, 3});
    // Exactly 3: the moves refused while it was off are not made up for.
    EXPECT_NEAR(cc.transform().position().z, 3.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, OwnRagdollPartsNeverBlockIt) {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    CharacterController& cc = character({0, 0, 0});
    // The box overlaps the capsule from the start, so it would block the move if it counted as an
    // obstacle.
    SceneObject& bone = box("Spine", {0, 1.0f, 0.2f}, {0.4f, 0.4f, 0.4f});
    bone.transform().setParent(&cc.transform());
    body(bone).setIsKinematic(true);
    step();
    cc.move({0, 0, 2});
    EXPECT_NEAR(cc.transform().position().z, 2.0f, 1e-4f);
    // Parenting kept the bone's place in the world, so it goes from 0.2 to 2.2 along with the
    // hero.
    EXPECT_NEAR(bone.transform().position().z, 2.2f, 1e-4f) << "carried by the hierarchy";
}

TEST_F(CharacterControllerTest, EntersTriggersAsTheTaggedCollider) {
    road(0, 6, 40, 8);
    std::vector<std::string> log;
    SceneObject& crystal = box("Crystal", {0, 0.8f, 6}, {1, 1, 1}, true);
    crystal.addComponent<TriggerLog>(&log);
    CharacterController& cc = character({0, 0.01f, 2});
    for (int i = 0; i < 50; ++i)
        fall(cc, {0, 0, 5});
    // One entry although the hero runs from z = 2 to 7, right through the crystal: staying inside
    // reports nothing more.
    EXPECT_THAT(log, testing::ElementsAre("Crystal>Hero"));
}

TEST_F(CharacterControllerTest, FootTriggerReportsTheGroundButNotItsOwnCharacter) {
    std::vector<std::string> log;
    road(0, 6, 40, 8);
    CharacterController& cc = character({0, 1.5f, 2});
    // Created as a child without an offset, so the sphere sits at the hero's feet and comes down
    // with them.
    SceneObject& feet = engine.createObject("GroundCheck", &cc.object());
    feet.addComponent<SphereCollider>().setRadius(0.3f);
    feet.getComponent<SphereCollider>()->setIsTrigger(true);
    feet.addComponent<TriggerLog>(&log);
    SceneObject& bone = box("Spine", {0, 2.5f, 2}, {0.4f, 0.4f, 0.4f}, true);
    bone.transform().setParent(&cc.transform());
    body(bone).setIsKinematic(true);
    bone.addComponent<TriggerLog>(&log);
    for (int i = 0; i < 60; ++i)
        fall(cc);
    EXPECT_TRUE(cc.isGrounded());
    // The foot trigger is carried by the character, so it meets the road; the ragdoll bone and
    // the foot trigger overlap the capsule and each other but belong to the same character.
    EXPECT_THAT(log, testing::ElementsAre("GroundCheck>Road"));
}

TEST_F(CharacterControllerTest, CarriedByItsParentItStillEntersTriggers) {
    // The game's runner sits inside a holder that a path follower moves.
    std::vector<std::string> log;
    box("Gate", {0, 1, 6}, {3, 2, 0.5f}, true).addComponent<TriggerLog>(&log);
    SceneObject& holder = engine.createObject("Holder");
    CharacterController& cc = character({0, 0, 0});
    cc.transform().setParent(&holder.transform());
    // No move is called here. The holder advances 0.2 per step, less than the gate's depth of 0.5,
    // so the hero cannot pass over it between two steps.
    for (int i = 0; i < 60; ++i) {
        holder.transform().translate({0, 0, 0.2f});
        step();
    }
    EXPECT_THAT(log, testing::ElementsAre("Gate>Hero"));
}

TEST_F(CharacterControllerTest, CarriedThroughLoosePiecesItPushesThemAside) {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject& crate = box("Crate", {0, 0.25f, 2.0f}, {0.5f, 0.5f, 0.5f});
    body(crate, 0.1f);
    SceneObject& holder = engine.createObject("Holder");
    CharacterController& cc = character({0, 0, 0});
    cc.transform().setParent(&holder.transform());
    // The holder travels 4 m in all, from 0 through the crate's starting place at z = 2.
    for (int i = 0; i < 40; ++i) {
        holder.transform().translate({0, 0, 0.1f});
        step();
    }
    EXPECT_GT(crate.transform().position().z, 3.0f) << "shoved ahead of the runner";
}

TEST_F(CharacterControllerTest, ItsOwnMoveIsStoppedByBodies) {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject& crate = box("Crate", {0, 0.5f, 1.0f}, {1, 1, 1});
    body(crate, 50);
    // Lets the heavy crate come to rest before the hero is created and walks into it.
    step(20);
    CharacterController& cc = character({0, 0, 0});
    cc.move({0, 0, 2});
    // The crate's near face is at z = 0.5, and the capsule's radius of 0.3 keeps the centre at
    // 0.2.
    EXPECT_NEAR(cc.transform().position().z, 0.5f - 0.3f, 0.05f);
}

/// A character standing still on the road repeats the same move every frame, and is answered
/// from its last move while nothing near it changes: each change below must still drop it.
struct StandingChange {
    const char* name;
    // A plain function pointer, so the lambdas in the list of changes cannot capture anything.
    void (*apply)(SceneObject& road);
};

class StandingCharacterTest : public CharacterControllerTest,
                              public testing::WithParamInterface<StandingChange> {};

TEST_P(StandingCharacterTest, FallsOnceTheRoadUnderItChanges) {
    SceneObject& floor = road(0, 4, 8, 4);
    SceneObject& far = box("Far", {30, 0, 0}, {1, 1, 1});
    CharacterController& cc = character({0, 0.2f, 2});
    for (int i = 0; i < 40; ++i)
        fall(cc);
    ASSERT_TRUE(cc.isGrounded());
    const float standing = cc.transform().position().y;
    // Something out of reach changing is no reason to move.
    for (int i = 0; i < 5; ++i) {
        far.transform().translate({0, 0.1f, 0});
        fall(cc);
    }
    ASSERT_TRUE(cc.isGrounded());
    // Compared exactly: while only the far box changes, the height must not differ by even a
    // rounding error.
    ASSERT_EQ(cc.transform().position().y, standing);

    GetParam().apply(floor);
    step();
    // Ten frames of free fall cover about 0.4 m, well past the 0.1 that the check asks for.
    for (int i = 0; i < 10; ++i)
        fall(cc);
    EXPECT_LT(cc.transform().position().y, standing - 0.1f) << GetParam().name;
}

/// The road's triangles a metre lower, its bounds unchanged (one sliver stays at the old height
/// at the far end).
void lowerTriangles(SceneObject& road) {
    // The first four corners are the lowered road. The last three form the sliver, between z =
    // 7.99 and 8 and far from the hero at z = 2, so it cannot hold the hero up.
    const std::vector<Vec3> vertices{{-2, -1, 0}, {2, -1, 0}, {-2, -1, 8},   {2, -1, 8},
                                     {-2, 0, 8},  {2, 0, 8},  {-2, 0, 7.99f}};
    const std::vector<std::uint32_t> indices{0, 2, 1, 1, 2, 3, 4, 5, 6};
    road.getComponent<MeshCollider>()->setTriangles(vertices, indices);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, StandingCharacterTest,
    testing::Values(StandingChange{"moved_down",
                                   [](SceneObject& r) {
                                       r.transform().translate({0, -1, 0});
                                   }},
                    StandingChange{"switched_off", [](SceneObject& r) { r.setActive(false); }},
                    StandingChange{"triangles_replaced_in_place", lowerTriangles},
                    StandingChange{
                        "turned_into_a_trigger",
                        [](SceneObject& r) { r.getComponent<MeshCollider>()->setIsTrigger(true); }}),
    [](const testing::TestParamInfo<StandingChange>& change) { return std::string(change.param.name); });

} // namespace
} // namespace wm
