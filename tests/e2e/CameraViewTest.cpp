// End-to-end, in process: every level template as the home screen and the duel frame it. The
// camera must see the characters: no drawn object of the main scene (the start platform's doors
// and frame) or of the template (the arch, posts, buildings) may stand on the line from the
// camera to their legs, chest or head.

#include "SimSession.h"
#include "camera/CameraMgr.h"
#include "core/GameDataMgr.h"
#include "duel/EnemyCtrl.h"
#include "e2e/SimRun.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "player/PlayerCtrl.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace wendmoor {
namespace {

/// Whether the segment from `a` to `b` passes through the box [lo, hi] (slab test).
bool segmentHitsBox(const wm::Vec3& a, const wm::Vec3& b, const wm::Vec3& lo, const wm::Vec3& hi) {
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        if (std::abs(d) < 1e-7f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - a[axis]) / d, t1 = (hi[axis] - a[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

/// The moments the camera frames the characters from a fixed preset.
enum class Moment {
    /// The home screen of the first level since the app started.
    StartUp,
    /// The home screen after a finished level: the scene loads with the stage still Finish
    /// (the upgrade screen's framing from level 4 on).
    AfterAWin,
    /// The duel, once the camera has moved beside the stands.
    Duel,
};

struct View {
    int level;
    Moment moment;
};

void PrintTo(const View& view, std::ostream* out) {
    const char* names[] = {"at start-up", "after a win", "in the duel"};
    *out << "Level_" << view.level << " " << names[static_cast<int>(view.moment)];
}

class CameraView : public ::testing::TestWithParam<View> {
protected:
    void SetUp() override {
        const View& view = GetParam();
        wm::random::seed(1);
        wm::setDataDir(test::freshDataDir("e2e-camera-view",
                                          fmt::format("{}-{}", view.level, static_cast<int>(view.moment)))
                           .string());
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content"));
        wm::audio_output::setClipFolders({WM_BINARY_DIR "/content-gen"});
        sim::PlayConfig config;
        config.bot = view.moment == Moment::Duel ? sim::BotKind::Good : sim::BotKind::Idle;
        config.startLevel = view.level;
        session = std::make_unique<sim::SimSession>(config);
        ASSERT_TRUE(session->boot());
    }

    void TearDown() override {
        session.reset();
        wm::audio_output::setClipFolders({});
    }

    /// Runs frames until the hero stands ready on the home screen; false when it never does.
    bool runToTheHomeScreen(bool afterAWin) {
        for (int i = 0; i < 30 * 20; ++i) {
            // A reload after a win keeps the stage at Finish until the new hero is made.
            if (afterAWin && PlayerCtrl::Instance && !PlayerCtrl::Instance->charGO.get())
                GameDataMgr::Instance().gameStage = GameStage::Finish;
            session->step();
            PlayerCtrl* player = PlayerCtrl::Instance;
            if (player && player->charGO.get() && GameDataMgr::Instance().gameStage == GameStage::Preparing) {
                session->step(); // the rig places the camera in the late update
                return true;
            }
        }
        return false;
    }

    /// Runs frames until the duel has begun and the camera has settled beside the stands.
    bool runToTheDuel() {
        for (int i = 0; i < 30 * 240; ++i) {
            session->step();
            if (GameDataMgr::Instance().gameStage == GameStage::Fighting) {
                for (int k = 0; k < 15; ++k)
                    session->step();
                return true;
            }
        }
        return false;
    }

    /// Expects no drawn object to stand on the line from the camera to `subject`'s points 0.5, 1.0
    /// and 1.5 m above its feet, other than those under one of `characters` (the subject's own
    /// body, and in the duel the opponent's, whose blows reach over).
    void expectInSight(const wm::SceneObject& subject, const char* who,
                       const std::vector<const wm::SceneObject*>& characters) {
        wm::Camera* camera = session->engine().findFirst<wm::Camera>();
        ASSERT_TRUE(camera);
        const wm::Vec3 eye = camera->transform().position();
        const wm::Vec3 feet = subject.transform().position();
        std::vector<wm::Renderer*> renderers;
        session->engine().findAll(renderers);
        for (const float height : {0.5f, 1.0f, 1.5f}) {
            const wm::Vec3 point = feet + wm::Vec3{0, height, 0};
            for (wm::Renderer* r : renderers) {
                const auto underCharacter = [&](const wm::SceneObject* c) {
                    return &r->object() == c || r->transform().isChildOf(c->transform());
                };
                if (!r->isVisible() || std::any_of(characters.begin(), characters.end(), underCharacter))
                    continue;
                // In the renderer's own space its mesh's box is exact for the built-in shapes.
                const wm::Mat4 toLocal = r->transform().worldToLocalMatrix();
                const wm::Vec3 a{toLocal * wm::Vec4(eye, 1)}, b{toLocal * wm::Vec4(point, 1)};
                const wm::Bounds& box = r->mesh()->bounds;
                EXPECT_FALSE(segmentHitsBox(a, b, box.min, box.max))
                    << r->object().name() << " (under " << r->transform().root().object().name()
                    << ") hides the " << who << "'s point " << height << " m up: camera at (" << eye.x << ", "
                    << eye.y << ", " << eye.z << "), " << who << " at (" << feet.x << ", " << feet.y << ", "
                    << feet.z << ")";
            }
        }
    }

    std::unique_ptr<sim::SimSession> session;
};

TEST_P(CameraView, NothingStandsBetweenTheCameraAndTheCharacters) {
    const Moment moment = GetParam().moment;
    if (moment == Moment::Duel) {
        ASSERT_TRUE(runToTheDuel()) << "the good bot reached the duel";
    } else {
        ASSERT_TRUE(runToTheHomeScreen(moment == Moment::AfterAWin))
            << "the hero was made and the home screen reached";
    }
    ASSERT_TRUE(CameraMgr::Instance().rig() && CameraMgr::Instance().rig()->isLive());
    ASSERT_TRUE(PlayerCtrl::Instance && PlayerCtrl::Instance->charGO.get());
    const wm::SceneObject* hero = PlayerCtrl::Instance->charGO.get();
    if (moment != Moment::Duel) {
        expectInSight(*hero, "hero", {hero});
        return;
    }
    ASSERT_TRUE(EnemyCtrl::Instance && EnemyCtrl::Instance->enemyGO.get());
    const wm::SceneObject* enemy = EnemyCtrl::Instance->enemyGO.get();
    expectInSight(*hero, "hero", {hero, enemy});
    expectInSight(*enemy, "enemy", {hero, enemy});
}

std::vector<View> allTemplates() {
    std::vector<View> views;
    for (int level = 1; level <= 10; ++level) {
        views.push_back({level, Moment::StartUp});
        if (level >= 3) views.push_back({level, Moment::AfterAWin});
        views.push_back({level, Moment::Duel});
    }
    return views;
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, CameraView, ::testing::ValuesIn(allTemplates()));

} // namespace
} // namespace wendmoor
