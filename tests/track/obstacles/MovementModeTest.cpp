/*
 * Meets trap holes, trampolines, landings and breakable walls in each movement mode and checks
 * that flying changes the outcome. Results are read from the physics scene, from the hits recorded
 * by the base fixture, and from the stage steps and game stage driven by a switched-off stage
 * controller. The mode loops reuse one engine, so a pass sets the movement mode before it builds
 * its obstacle, resets the records it checks and destroys the obstacle at the end.
 */
#include "ObstacleScene.h"
#include "stage/GameMgr.h"
#include "stage/StepLog.h"
#include "track/obstacles/ChunkCtrl.h"
#include "track/obstacles/JumpTrigger.h"
#include "track/obstacles/Trampoline.h"
#include "track/obstacles/TrapHoleCtrl.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace wendmoor {
namespace {

// flies is the expected answer, kept beside the mode so that the checks do not work it out the way
// the tested code does.
struct Mode {
    const char* name;
    PlayerMoveType type;
    bool flies;
};
const Mode kModes[] = {
    {"Run", PlayerMoveType::Run, false},
    {"HardRun", PlayerMoveType::HardRun, false},
    {"Fly", PlayerMoveType::Fly, true},
};

/// Obstacles that a flyer is exempt from, met in each locomotion mode. A stage controller is
/// in the scene (switched off, so only its transitions run) and its steps are recorded.
class MovementModeTest : public test::ObstacleScene {
protected:
    void SetUp() override {
        ObstacleScene::SetUp();
        // Recording starts before the controller exists, so no step of it can be missed.
        stepLog.emplace(steps);
        GameMgr& mgr = engine.createObject("GameMgr").addComponent<GameMgr>();
        mgr.setEnabled(false);
    }
    void TearDown() override {
        // Ends the recording before the base fixture takes its own state down.
        stepLog.reset();
        ObstacleScene::TearDown();
    }
    bool ranPlayerDead() const {
        return std::find(steps.begin(), steps.end(), StageStep::PlayerDead) != steps.end();
    }
    /// Carries the runner through z = 0 along the road.
    void runThroughOrigin() {
        // Steps of 0.25 are shorter than the 0.5 depth of a gate, so the runner overlaps it for
        // several frames and cannot jump across. At y = 0.9 its 1.8 tall box stands exactly on the
        // road.
        for (float z = -3; z <= 3; z += 0.25f) {
            placeRunner({0, 0.9f, z});
            frames(1);
        }
    }
    /// A trigger box across the road at z = 0.
    wm::SceneObject& gate(const std::string& name) {
        wm::SceneObject& o = engine.createObject(name);
        auto& box = o.addComponent<wm::BoxCollider>();
        box.setSize({4, 2, 0.5f});
        box.setCenter({0, 1, 0});
        box.setIsTrigger(true);
        return o;
    }

    // Declared before stepLog, which writes into it, so that it is destroyed after it.
    std::vector<StageStep> steps;
    std::optional<test::StepLog> stepLog;
};

TEST_F(MovementModeTest, TrapHolesHoldOnlyAFlyer) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        GameDataMgr::Instance().playerMoveType = m.type;
        wm::SceneObject& hole = engine.createObject("TrapHole");
        // The box is 1 high and centred at -0.5, so its top is level with the road at 0.
        hole.transform().setPosition({0, -0.5f, 0});
        auto& box = hole.addComponent<wm::BoxCollider>();
        box.setSize({4, 1, 4});
        box.setIsTrigger(true);
        hole.addComponent<TrapHoleCtrl>();
        wm::SceneObject& faller = engine.createObject("Faller");
        faller.transform().setPosition({0, 1, 0});
        faller.addComponent<wm::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        faller.addComponent<wm::Rigidbody>();

        seconds(2);
        // For a flyer the trigger is turned into a solid box. The faller, 0.5 high, then comes to
        // rest with its centre at 0.25; in the other modes nothing holds it.
        EXPECT_EQ(box.isTrigger(), !m.flies);
        if (m.flies) {
            EXPECT_NEAR(faller.transform().position().y, 0.25f, 0.05f) << "walks over the hole";
        } else {
            EXPECT_LT(faller.transform().position().y, -2) << "drops through";
        }
        engine.destroy(hole);
        engine.destroy(faller);
        frames(1);
    }
}

TEST_F(MovementModeTest, TrampolinesAndLandingsLeaveAFlyerAlone) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        GameDataMgr::Instance().playerMoveType = m.type;
        hits.clear();
        wm::SceneObject& pad = gate("Trampoline");
        pad.addComponent<Trampoline>().power = 7;
        wm::SceneObject& landing = gate("Landing");
        // Lies 2 m behind the pad but still on the runner's way to z = 3, so one pass crosses
        // both.
        landing.transform().setPosition({0, 0, 2});
        landing.addComponent<JumpTrigger>();
        runThroughOrigin();
        // A single entry shows that the pad reports one hit for the whole crossing and that the
        // landing reports none.
        EXPECT_EQ(hits, m.flies ? std::vector<std::string>{} : std::vector<std::string>{"Trampoline"});
        engine.destroy(pad);
        engine.destroy(landing);
        frames(1);
    }
}

/// A wall at z = 0: the intact wall, and two pieces under the chunk root.
class ChunkWallTest : public MovementModeTest {
protected:
    ChunkCtrl& wall(bool withParts = true) {
        wm::SceneObject& o = gate("Wall");
        // Without parts the component has neither an intact wall nor a chunk root to work with.
        if (!withParts) return o.addComponent<ChunkCtrl>();
        engine.beginBatch(); // references first, then creation, as a template is built
        auto* ctrl = &o.addComponent<ChunkCtrl>();
        origin = &engine.createObject("Origin", &o);
        wm::SceneObject& chunkRoot = engine.createObject("Chunks", &o);
        for (float x : {-0.5f, 0.5f}) {
            wm::SceneObject& piece = engine.createObject("Piece", &chunkRoot);
            // The pieces fill z from 0.4 to 0.8. The runner's box reaches only to 0.3 when it
            // stands at z = 0, so it touches the gate and not the pieces.
            piece.transform().setLocalPosition({x, 1, 0.6f});
            piece.addComponent<wm::BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
            pieces.emplace_back(&piece);
        }
        ctrl->originObject = origin;
        ctrl->chunkRoot = &chunkRoot;
        // The pieces must be gathered by the time the batch ends, as tests read colliderList right
        // after this call without running a frame. Outside a batch the component could wake before
        // chunkRoot is set.
        engine.endBatch();
        return *ctrl;
    }

    wm::SceneObject* origin = nullptr;
    // The pieces are destroyed some time after the blast, so they are held by references that turn
    // false instead of by plain pointers.
    std::vector<wm::Ref<wm::SceneObject>> pieces;
};

TEST_F(ChunkWallTest, ANonFlyerEndsItsRunAtTheWallAFlyerBreaksThrough) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        GameDataMgr::Instance().playerMoveType = m.type;
        // A pass without flying leaves the stage at Finish, so it is set back before the next wall
        // is met.
        GameDataMgr::Instance().gameStage = GameStage::Running;
        steps.clear();
        hits.clear();
        pieces.clear();
        ChunkCtrl& ctrl = wall();
        ASSERT_EQ(ctrl.colliderList.size(), 2u);

        // The previous pass left the runner at z = 0, inside the new wall, so it is first moved
        // away to make the contact a fresh one.
        placeRunner({0, 0.9f, -3});
        frames(1);
        placeRunner({0, 0.9f, 0});
        frames(1);
        // The wall breaks in every mode; what flying changes is that no death step runs, the stage
        // stays Running and no hit is reported.
        EXPECT_EQ(ranPlayerDead(), !m.flies);
        EXPECT_EQ(GameDataMgr::Instance().gameStage, m.flies ? GameStage::Running : GameStage::Finish);
        EXPECT_EQ(hits, m.flies ? std::vector<std::string>{} : std::vector<std::string>{"ChunkCtrl"});
        frames(1);
        EXPECT_FALSE(ctrl.originObject) << "the intact wall is gone";

        for (const wm::Ref<wm::SceneObject>& piece : pieces) {
            ASSERT_TRUE(piece);
            // The helper gave the pieces colliders only, so a body found here was added by the
            // explosion.
            const wm::Rigidbody* body = piece->getComponent<wm::Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_FLOAT_EQ(body->mass(), ChunkCtrl::kPieceMass);
            EXPECT_GT(body->velocity().y, 0.5f) << "thrown up by the blast";
        }
        seconds(5);
        EXPECT_FALSE(pieces[0]);
        EXPECT_FALSE(pieces[1]);
        engine.destroy(ctrl.object());
        frames(1);
    }
}

TEST_F(ChunkWallTest, AWallWithoutPiecesStillEndsTheRun) {
    ChunkCtrl& ctrl = wall(false);
    EXPECT_TRUE(ctrl.colliderList.empty());
    // Called directly, with no runner near. The fixture's mode is Run, so the run must end even
    // though there is nothing to throw.
    ctrl.Explode({0, 1, 0});
    EXPECT_TRUE(ranPlayerDead());
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Finish);
}

TEST_F(ChunkWallTest, OnlyActivePiecesAreGatheredAndBodiesAlreadyThereAreKept) {
    wm::SceneObject& o = gate("Wall");
    engine.beginBatch();
    wm::SceneObject& chunkRoot = engine.createObject("Chunks", &o);
    wm::SceneObject& loose = engine.createObject("Loose", &chunkRoot);
    loose.addComponent<wm::BoxCollider>();
    auto& heavy = loose.addComponent<wm::Rigidbody>();
    heavy.setMass(4);
    wm::SceneObject& hidden = engine.createObject("Hidden", &chunkRoot);
    hidden.addComponent<wm::BoxCollider>();
    // Switched off before the batch ends, and so before the pieces are gathered. It is left out of
    // the list and gets no body from the blast.
    hidden.setActive(false);
    ChunkCtrl& ctrl = o.addComponent<ChunkCtrl>();
    ctrl.chunkRoot = &chunkRoot;
    engine.endBatch();
    ASSERT_EQ(ctrl.colliderList.size(), 1u);
    EXPECT_EQ(&ctrl.colliderList[0]->object(), &loose);

    ctrl.Explode({0, 1, 0});
    // The same address and the mass of 4 show that the existing body was neither replaced nor
    // given the mass set on new pieces.
    EXPECT_EQ(loose.getComponent<wm::Rigidbody>(), &heavy);
    EXPECT_FLOAT_EQ(heavy.mass(), 4);
    EXPECT_EQ(hidden.getComponent<wm::Rigidbody>(), nullptr);
}

} // namespace
} // namespace wendmoor
