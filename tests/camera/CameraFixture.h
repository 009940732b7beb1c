#pragma once
/// A main scene as far as the camera director sees it: a camera, a rig that drives it, a hero
/// with its camera target, and the director, with a fresh data folder for the level number.

#include "camera/CameraMgr.h"
#include "core/GameDataMgr.h"
#include "data/DataTestFixture.h"
#include "data/PlayerData.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace wendmoor::test {

constexpr float kFrame = 1.0f / 30.0f;

inline void expectNear(const wm::Vec3& actual, const wm::Vec3& expected, const char* what = "",
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraSceneTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        engine.makeCurrent();
        GameDataMgr::Instance().gameStage = GameStage::Preparing;
        camera = &engine.createObject("Main Camera").addComponent<wm::Camera>();
        rig = &engine.createObject("CM vcam").addComponent<wm::VirtualCamera>();
        hero = &engine.createObject("Hero");
        follower = &engine.createObject("Follwer");
        director = &CameraMgr::Instance();
    }
    void TearDown() override {
        GameDataMgr::Instance().gameStage = GameStage::Loading;
        DataFolderTest::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    void runSeconds(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    void atLevel(int level, GameStage stage) {
        PlayerData::Instance().curGameLv(level);
        GameDataMgr::Instance().gameStage = stage;
    }

    wm::Engine engine;
    wm::Camera* camera = nullptr;
    wm::VirtualCamera* rig = nullptr;
    wm::SceneObject* hero = nullptr;
    wm::SceneObject* follower = nullptr;
    CameraMgr* director = nullptr;
};

} // namespace wendmoor::test
