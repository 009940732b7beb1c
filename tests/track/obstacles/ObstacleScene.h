#pragma once
/// A small road scene for the obstacle tests: an engine, ground boxes, straight paths, and a
/// runner (the player's spline follower, tagged "Player", carried by a kinematic body) that
/// the tests place by hand. Records every obstacle hit.

#include "core/GameDataMgr.h"
#include "data/DataTestFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "player/PlayerCtrl.h"
#include "track/obstacles/ObstacleHit.h"

#include <cmath>
#include <string>
#include <vector>

namespace wendmoor::test {

class ObstacleScene : public DataFolderTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        DataFolderTest::SetUp();
        engine.makeCurrent();
        GameDataMgr& data = GameDataMgr::Instance();
        data.playerMoveType = PlayerMoveType::Run;
        data.gameStage = GameStage::Running;
        data.playerLvNum(0);
        hitToken = ObstacleHit::obstacleHit.add([this](const std::string& type) { hits.push_back(type); });

        runner = &engine.createObject("Runner");
        runner->setTag("Player");
        runner->setLayer(wm::LayerTable::global().nameToLayer("Player"));
        runnerBox = &runner->addComponent<wm::BoxCollider>();
        runnerBox->setSize({0.6f, 1.8f, 0.6f});
        runner->addComponent<wm::Rigidbody>().setIsKinematic(true);
        auto& follower = runner->addComponent<wm::SplineFollower>();
        follower.follow = false;
        placeRunner({0, 0, -200});

        player = &engine.createObject("Player").addComponent<PlayerCtrl>();
        PlayerCtrl::Instance = player;
        player->playerSF = &follower;
    }
    void TearDown() override {
        ObstacleHit::obstacleHit.remove(hitToken);
        PlayerCtrl::Instance = nullptr;
        GameDataMgr::Instance().playerMoveType = PlayerMoveType::Run;
        GameDataMgr::Instance().playerLvNum(0);
        DataFolderTest::TearDown();
    }

    void placeRunner(const wm::Vec3& position) { runner->transform().setPosition(position); }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    /// A solid box tagged "Ground" on the layer "Ground" whose top is at `top`.
    wm::SceneObject& ground(float top, float zFrom, float zTo, const std::string& tag = "Ground") {
        wm::SceneObject& o = engine.createObject("Ground");
        o.setTag(tag);
        o.setLayer(wm::LayerTable::global().nameToLayer("Ground"));
        o.transform().setPosition({0, top - 0.5f, (zFrom + zTo) / 2});
        o.addComponent<wm::BoxCollider>().setSize({20, 1, zTo - zFrom});
        return o;
    }

    /// A straight path from `from` to `to`.
    wm::SplineComputer& path(const wm::Vec3& from, const wm::Vec3& to) {
        auto& spline = engine.createObject("Path").addComponent<wm::SplineComputer>();
        spline.setPoints({from, glm::mix(from, to, 0.5f), to});
        return spline;
    }

    /// An obstacle object riding `spline` at `speed` with a child "Root".
    wm::SceneObject& rider(const std::string& name, wm::SplineComputer& spline, float speed) {
        wm::SceneObject& o = engine.createObject(name);
        auto& follower = o.addComponent<wm::SplineFollower>();
        follower.spline = &spline;
        follower.followSpeed = speed;
        engine.createObject("Root", &o);
        return o;
    }

    /// Degrees between two orientations.
    static float degreesBetween(const wm::Quat& a, const wm::Quat& b) {
        const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
        return 2 * std::acos(d) * wm::kRad2Deg;
    }

    wm::Engine engine;
    wm::SceneObject* runner = nullptr;
    wm::BoxCollider* runnerBox = nullptr;
    PlayerCtrl* player = nullptr;
    std::vector<std::string> hits;
    wm::EventToken hitToken = 0;
};

} // namespace wendmoor::test
