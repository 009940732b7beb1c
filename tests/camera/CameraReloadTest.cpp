/*
 * Checks what the camera director keeps and what it drops when a scene is loaded again. Tests
 * register a scene builder, load it, and go through startLevel(), which repeats the calls a level
 * start makes. A director belongs to an engine's persistent scene and outlives a load, while a
 * hero, or a rig and camera placed outside its object, goes with the old scene. References to
 * those must then read as null until Init and the new targets fill them in again.
 */
#include "camera/CameraComponents.h"
#include "camera/CameraFixture.h"
#include "platform/render/PrefabFields.h"
#include "platform/scene/ComponentRegistry.h"

#include <vector>

namespace wendmoor::test {
namespace {

using namespace camera_presets;

// Counts in the engine passed in and not in whichever is current, which matters where two engines
// exist at once.
template <class T> std::size_t countAll(const wm::Engine& engine) {
    std::vector<T*> all;
    engine.findAll(all, true);
    return all.size();
}

class CameraReloadTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        engine.makeCurrent();
        // Level 3 before a run leads SetShow to the home framing; a test that wants another one
        // changes the level first.
        PlayerData::Instance().curGameLv(3);
        GameDataMgr::Instance().gameStage = GameStage::Preparing;
    }
    void TearDown() override {
        GameDataMgr::Instance().gameStage = GameStage::Loading;
        DataFolderTest::TearDown();
    }
    void load() {
        engine.loadScene("Wendmoor");
        // The frames let the load and the removal of duplicate objects settle before anything is
        // counted.
        for (int i = 0; i < 2; ++i)
            engine.frame(kFrame);
    }
    /// What one level load asks of the director once the new hero exists.
    void startLevel(CameraMgr& director) {
        // Init comes first so that a rig exists for the framing to reach. The hero is looked up by
        // name each time, because the one from the previous load is gone.
        director.Init();
        wm::SceneObject* hero = engine.findObject("Hero");
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_NE(hero, nullptr);
        director.playerTF = hero;
        director.SetTargets(hero, hero);
        director.SetShow();
    }

    wm::Engine engine;
};

TEST_F(CameraReloadTest, DirectorOfTheFirstLoadSurvivesWithItsRigAndLaterCopiesRemoveThemselves) {
    // The main scene carries a director with the camera and the rig below it.
    engine.registerScene("Wendmoor", [](wm::Engine& e, wm::Scene&) {
        wm::SceneObject& root = e.createObject("CameraMgr");
        CameraMgr& director = root.addComponent<CameraMgr>();
        // Camera and rig are children of the director's object, so they survive a load together
        // with it. The hero is created outside and does not.
        wm::SceneObject& cam = e.createObject("Main Camera", &root);
        cam.addComponent<wm::Camera>();
        wm::SceneObject& vcam = e.createObject("CM vcam", &root);
        director.cameraTF = &cam;
        director.virtualCamera = &vcam.addComponent<wm::VirtualCamera>();
        e.createObject("Hero");
        return true;
    });
    load();
    CameraMgr& first = CameraMgr::Instance();
    ASSERT_NE(first.rig(), nullptr);
    wm::VirtualCamera* firstRig = first.rig();
    EXPECT_TRUE(first.object().scene()->persistent());
    startLevel(first);
    first.SetRun();
    first.PlayerDead();
    // 60 frames are two seconds, enough for the death to switch the rig off before the next load.
    for (int i = 0; i < 60; ++i)
        engine.frame(kFrame);
    EXPECT_FALSE(firstRig->enabled());

    // The builder runs again and makes a second director with its own camera and rig. The copy
    // must remove its whole object, or the counts of cameras and rigs below would be 2.
    load();
    EXPECT_EQ(&CameraMgr::Instance(), &first);
    EXPECT_EQ(countAll<CameraMgr>(engine), 1u);
    EXPECT_EQ(countAll<wm::VirtualCamera>(engine), 1u);
    EXPECT_EQ(countAll<wm::Camera>(engine), 1u);
    EXPECT_EQ(first.rig(), firstRig);
    // The old hero went with the old scene; nothing refers to it any more.
    EXPECT_EQ(first.playerTF.get(), nullptr);
    EXPECT_EQ(first.lookAtTarget.get(), nullptr);
    // Between a load and the new hero the director is still updated, and has to cope with a null
    // target.
    first.UpdateFrame(0.02f);

    startLevel(first);
    EXPECT_TRUE(firstRig->enabled());
    EXPECT_EQ(firstRig->follow.get(), engine.findObject("Hero"));
    expectNear(firstRig->followOffset, kShow.follow, "level 3 starts on the home screen");
}

TEST_F(CameraReloadTest, DirectorOfAnotherEngineDoesNotLetASceneCopyStay) {
    engine.registerScene("Wendmoor", [](wm::Engine& e, wm::Scene&) {
        e.createObject("CameraMgr").addComponent<CameraMgr>();
        return true;
    });
    load();
    CameraMgr& first = CameraMgr::Instance();
    {
        // Instance() answers for the scratch engine without a makeCurrent call, so the outer
        // engine must be made current again before it loads.
        wm::Engine scratch; // as the content checks make one, with the main scene in it
        CameraMgr& other = scratch.createObject("CameraMgr").addComponent<CameraMgr>();
        EXPECT_EQ(&CameraMgr::Instance(), &other);
        engine.makeCurrent();
        // The scratch director is still alive during this load. The scene copy has to give way to
        // the director of its own engine, whichever one was used last.
        load();
        EXPECT_EQ(countAll<CameraMgr>(engine), 1u);
        EXPECT_EQ(&CameraMgr::Instance(), &first);
    }
    // By now the scratch engine is destroyed, and that must not have cleared the first director's
    // place.
    load();
    EXPECT_EQ(countAll<CameraMgr>(engine), 1u);
    EXPECT_EQ(&CameraMgr::Instance(), &first);
}

TEST_F(CameraReloadTest, RigAndCameraOfTheSceneAreFoundAnewAfterEachLoad) {
    // No scene has supplied a director yet, so this call creates one on an object of its own in
    // the persistent scene.
    CameraMgr& director = CameraMgr::Instance();
    EXPECT_EQ(director.object().name(), "(Singleton)CameraMgr");
    EXPECT_TRUE(director.object().scene()->persistent());
    engine.registerScene("Wendmoor", [](wm::Engine& e, wm::Scene&) {
        e.createObject("Main Camera").addComponent<wm::Camera>();
        e.createObject("CM vcam").addComponent<wm::VirtualCamera>();
        e.createObject("Hero");
        return true;
    });
    load();
    startLevel(director);
    wm::VirtualCamera* firstRig = director.rig();
    ASSERT_NE(firstRig, nullptr);
    director.BeginFight();

    load();
    EXPECT_EQ(&CameraMgr::Instance(), &director);
    // This rig belonged to the scene and went with it; the director finds the new one only at the
    // next Init.
    EXPECT_EQ(director.rig(), nullptr);
    EXPECT_EQ(director.cameraTF.get(), nullptr);
    for (int i = 0; i < 45; ++i) // the duel move still runs across the load, with no rig
        engine.frame(kFrame);
    expectNear(director.followOffset(), kFight.follow, "kept framing");

    // Level 1 calls for the early framing, which differs from the duel framing kept so far, so the
    // check shows a fresh write to the new rig.
    PlayerData::Instance().curGameLv(1);
    startLevel(director);
    wm::VirtualCamera* rig = director.rig();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(director.cameraTF.get(), engine.findObject("Main Camera"));
    expectNear(rig->followOffset, kEarlyLevel.follow, "written to the new rig");
    EXPECT_FLOAT_EQ(rig->fieldOfView, 90);
}

TEST_F(CameraReloadTest, ScenesAuthorTheDirectorsFields) {
    wm::ComponentRegistry registry;
    registerCameraComponents(registry);
    wm::SceneObject& root = engine.createObject("Camera Rig");
    engine.createObject("Main Camera", &root).addComponent<wm::Camera>();
    wm::VirtualCamera& rig = engine.createObject("CM vcam", &root).addComponent<wm::VirtualCamera>();
    wm::test::PrefabFields fields(root);
    wm::Component* added = nullptr;
    // The call returns an error text, empty on success, and hands back the new component through
    // the last argument. Object names in the JSON become references to the objects under the root.
    EXPECT_EQ(
        fields.add(registry, "CameraMgr", root,
                   nlohmann::json::parse(
                       R"({"cameraTF": "Main Camera", "virtualCamera": "CM vcam", "rotateRange": 0.4})"),
                   &added),
        "");
    auto* director = dynamic_cast<CameraMgr*>(added);
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->cameraTF.get(), engine.findObject("Main Camera"));
    EXPECT_EQ(director->rig(), &rig);
    EXPECT_FLOAT_EQ(director->rotateRange, 0.4f);
    EXPECT_EQ(&CameraMgr::Instance(), director);
    director->RotateCamera(1.0f);
    // With the authored 0.4 the lean is -(1 - 0.4) * 1 = -0.6; the default of 0.25 would give
    // -0.75, so the check tells them apart.
    expectNear(rig.aimOffset, {-0.6f, 1.5f, 0}, "authored share");
}

} // namespace
} // namespace wendmoor::test
