/*
 * Drives the character unlock panel through the running game: opening it for a character, waiting
 * for its close button, dragging its model, and asking for an advert. Each test goes through
 * openFor, then alternates simulated time with taps and checks the panel, the player data and the
 * host's recorded calls. The recording host stands in for the advert service, so a test chooses
 * how a request ends, or ends it by hand with a bridge message.
 */
#include "data/CharData.h"
#include "host/ADInterface.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/LayerTable.h"
#include "ui/ScreensFixture.h"
#include "ui/panels/GameUnlockPanel.h"
#include "ui/panels/UIRotateMode.h"
#include "ui/panels/UiShowModel.h"

#include <gmock/gmock.h>

namespace wendmoor::test {
namespace {

constexpr const char* kGet = "Dialog/GameUnlockPanel/Window/Get";
constexpr const char* kClose = "Dialog/GameUnlockPanel/Close";

class UnlockPanel : public ScreensFixture {
protected:
    // Boots the game and hands the panel its character id before showing it, so the id is in place
    // when the panel opens. The callback sets *closed when the panel closes and keeps the raw
    // pointer, so the flag must outlive the panel's run; without a pointer, closing goes
    // unrecorded.
    GameUnlockPanel& openFor(const std::string& id, bool* closed = nullptr) {
        boot();
        auto& unlock = panel<GameUnlockPanel>(PanelType::GameUnlockPanel);
        unlock.InitData(id);
        UIMgr::Instance->ShowPanel(PanelType::GameUnlockPanel, [closed] {
            if (closed) *closed = true;
        });
        return unlock;
    }
    int freeGets() const {
        int n = 0;
        // The host records every advert request under one name, so the second argument tells this
        // panel's requests from others. The size check keeps a call with fewer arguments from
        // being indexed past its end.
        for (const wm::RecordingHost::Call& c : host->callsNamed("showAd"))
            n += c.args.size() > 1 && c.args[1] == "FreeGet" ? 1 : 0;
        return n;
    }
};

TEST_F(UnlockPanel, TheCloseButtonAppearsAfterTwoPointThreeSeconds) {
    bool closed = false;
    GameUnlockPanel& unlock = openFor("3", &closed);
    run(2.2f);
    EXPECT_FALSE(shown(unlock.closeBtnGO.get()));
    EXPECT_FALSE(touch.tapControl(engine, kClose));
    // The two waits straddle the delay: at 2.2 s the button must still be hidden and refuse the
    // tap, at 2.4 s it must be there.
    run(0.2f);
    EXPECT_TRUE(shown(unlock.closeBtnGO.get()));
    ASSERT_TRUE(tap(kClose));
    run(0.6f);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(PlayerData::Instance().GetCharUnlockState("3")) << "closing leaves it for the shop";
    EXPECT_EQ(UIMgr::Instance->CurPanelType(), PanelType::GameUIPanel);
    EXPECT_EQ(unlock.uiShowModel->model.get(), nullptr) << "the model is gone with the panel";
}

TEST_F(UnlockPanel, TheCharacterStandsAsAModelOnlyThePanelsCameraSees) {
    GameUnlockPanel& unlock = openFor("2");
    run(0.6f);
    UiShowModel& show = *unlock.uiShowModel;
    wm::SceneObject* model = show.model.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), CharData::Instance().GetPrefabName("2"));
    EXPECT_EQ(model->transform().parent(), &show.modelParent->transform());
    EXPECT_FLOAT_EQ(model->transform().localScale().x, 3);
    wm::SceneObject& pelvis = model->transform().find("Bip001/Bip001 Pelvis")->object();
    EXPECT_TRUE(pelvis.activeSelf()) << "the body parts hang on the bones";
    for (const wm::Rigidbody* body : pelvis.getComponentsInChildren<wm::Rigidbody>(true))
        EXPECT_FALSE(body->enabled()) << "no ragdoll in a panel";
    EXPECT_FALSE(model->transform().find("ElementSkin")->object().activeSelf());
    const int layer = wm::LayerTable::global().nameToLayer("UI");
    EXPECT_EQ(model->layer(), layer);
    EXPECT_FALSE(model->compareTag("Player")) << "not the level's player";
    // The loop below would pass without checking anything if the list were empty, so that is ruled
    // out first.
    ASSERT_FALSE(show.renderers.empty());
    for (const wm::Ref<wm::SkinnedMeshRenderer>& r : show.renderers) {
        EXPECT_FALSE(r->castShadows);
        EXPECT_EQ(r->object().layer(), layer);
    }
    const wm::Camera* camera = engine.findObject("ModelCamera")->getComponent<wm::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->rendersToTexture());
    EXPECT_TRUE(wm::LayerTable::contains(camera->cullingMask, layer));

    // A drag across the picture turns the model about the vertical, by the whole distance so far.
    const wm::Quat before = show.modelParent->transform().localRotation();
    const wm::UiRect picture = uiRectOf(engine, "Dialog/GameUnlockPanel/Window/Model").value();
    drag(picture.center(), picture.center() + wm::Vec2(120, 0), 6);
    const wm::Quat after = show.modelParent->transform().localRotation();
    EXPECT_GT(std::abs(glm::dot(before, after) - 1.0f), 1e-4f) << "turned";
    // The rotation from before to after is after times the inverse of before. Its axis may point
    // up or down depending on the direction of the turn, so only the size of y is compared with 1.
    const wm::Vec3 axis = glm::axis(after * glm::inverse(before));
    EXPECT_NEAR(std::abs(axis.y), 1.0f, 1e-3f);
}

TEST_F(UnlockPanel, AFailedAdvertKeepsThePanelOpenAndTheButtonUsable) {
    bool closed = false;
    GameUnlockPanel& unlock = openFor("3", &closed);
    run(0.6f);
    // A failed advert must end the waiting state without unlocking anything, otherwise the second
    // half of this test could not tap the button again.
    host->setAdAnswer(wm::AdAnswer::Fail);
    ASSERT_TRUE(tap(kGet));
    waitForAdvert();
    EXPECT_FALSE(unlock.waitingForAdvert());
    EXPECT_FALSE(closed);
    EXPECT_TRUE(unlock.object().activeSelf());
    EXPECT_FALSE(PlayerData::Instance().GetCharUnlockState("3"));

    // With no answer from the host the request stays pending. The second tap still lands on the
    // button but sends nothing, so the count is one failed request plus this one, 2 rather than 3.
    host->setAdAnswer(wm::AdAnswer::Never);
    ASSERT_TRUE(tap(kGet));
    ASSERT_TRUE(tap(kGet));
    EXPECT_EQ(freeGets(), 2) << "a pending request ignores further taps";
    // Delivers the success message that the silent host withheld; the time after it lets the panel
    // close.
    wm::HostBridge::sendMessage("ADInterface", "FinishAdvertisement", "");
    run(0.8f);
    EXPECT_TRUE(closed);
    PlayerData& data = PlayerData::Instance();
    EXPECT_TRUE(data.GetCharUnlockState("3"));
    EXPECT_EQ(data.curCharId(), "3") << "taken into use at once";
    EXPECT_EQ(data.selectCharId(), "3");
    EXPECT_FALSE(ADInterface::Instance().canLoopBanner);
}

} // namespace
} // namespace wendmoor::test
