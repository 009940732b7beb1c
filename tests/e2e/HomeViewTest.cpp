// End-to-end, in process: every level template as the home screen frames it. The camera must see
// the waiting hero: no drawn object of the main scene (the start platform's doors and frame) or
// of the template may stand on the line from the camera to the hero's legs, chest or head.

#include "SimSession.h"
#include "camera/CameraMgr.h"
#include "core/GameDataMgr.h"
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

struct HomeView {
    int level;
    /// The scene loads as after a finished level (the upgrade screen's framing from level 4 on)
    /// rather than as the first level since the app started.
    bool afterAWin;
};

void PrintTo(const HomeView& view, std::ostream* out) {
    *out << "Level_" << view.level << (view.afterAWin ? " after a win" : " at start-up");
}

class HomeViewTest : public ::testing::TestWithParam<HomeView> {
protected:
    void SetUp() override {
        const HomeView& view = GetParam();
        wm::random::seed(1);
        wm::setDataDir(
            test::freshDataDir("e2e-home-view", fmt::format("{}-{}", view.level, view.afterAWin)).string());
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content"));
        wm::audio_output::setClipFolders({WM_BINARY_DIR "/content-gen"});
        sim::PlayConfig config;
        config.bot = sim::BotKind::Idle;
        config.startLevel = view.level;
        session = std::make_unique<sim::SimSession>(config);
        ASSERT_TRUE(session->boot());
    }

    void TearDown() override {
        session.reset();
        wm::audio_output::setClipFolders({});
    }

    /// Runs frames until the hero stands ready on the home screen; nullptr when it never does.
    wm::SceneObject* runToTheHomeScreen(bool afterAWin) {
        for (int i = 0; i < 30 * 20; ++i) {
            // A reload after a win keeps the stage at Finish until the new hero is made.
            if (afterAWin && PlayerCtrl::Instance && !PlayerCtrl::Instance->charGO.get())
                GameDataMgr::Instance().gameStage = GameStage::Finish;
            session->step();
            PlayerCtrl* player = PlayerCtrl::Instance;
            if (player && player->charGO.get() && GameDataMgr::Instance().gameStage == GameStage::Preparing) {
                session->step(); // the rig places the camera in the late update
                return player->charGO.get();
            }
        }
        return nullptr;
    }

    std::unique_ptr<sim::SimSession> session;
};

TEST_P(HomeViewTest, NothingStandsBetweenTheCameraAndTheHero) {
    wm::SceneObject* hero = runToTheHomeScreen(GetParam().afterAWin);
    ASSERT_TRUE(hero) << "the hero was made and the home screen reached";
    wm::Camera* camera = session->engine().findFirst<wm::Camera>();
    ASSERT_TRUE(camera);
    ASSERT_TRUE(CameraMgr::Instance().rig() && CameraMgr::Instance().rig()->isLive());
    const wm::Vec3 eye = camera->transform().position();
    const wm::Vec3 feet = hero->transform().position();

    std::vector<wm::Renderer*> renderers;
    session->engine().findAll(renderers);
    for (const float height : {0.5f, 1.0f, 1.5f}) {
        const wm::Vec3 point = feet + wm::Vec3{0, height, 0};
        for (wm::Renderer* r : renderers) {
            if (!r->isVisible() || r->transform().isChildOf(hero->transform()) || &r->object() == hero)
                continue;
            // In the renderer's own space its mesh's box is exact for the built-in shapes.
            const wm::Mat4 toLocal = r->transform().worldToLocalMatrix();
            const wm::Vec3 a{toLocal * wm::Vec4(eye, 1)}, b{toLocal * wm::Vec4(point, 1)};
            const wm::Bounds& box = r->mesh()->bounds;
            EXPECT_FALSE(segmentHitsBox(a, b, box.min, box.max))
                << r->object().name() << " (under " << r->transform().root().object().name()
                << ") hides the hero's point " << height << " m up: camera at (" << eye.x << ", " << eye.y
                << ", " << eye.z << "), hero at (" << feet.x << ", " << feet.y << ", " << feet.z << ")";
        }
    }
}

std::vector<HomeView> allTemplates() {
    std::vector<HomeView> views;
    for (int level = 1; level <= 10; ++level) {
        views.push_back({level, false});
        if (level >= 3) views.push_back({level, true});
    }
    return views;
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, HomeViewTest, ::testing::ValuesIn(allTemplates()));

} // namespace
} // namespace wendmoor
