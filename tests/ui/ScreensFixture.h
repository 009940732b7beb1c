#pragma once
/// The interface as the game ships it: the "UIRoot" prefab with its canvases and the panel
/// manager, whose loading run loads every listed panel and opens the HUD, over a fresh progress
/// record and the recording host. Taps and drags go through the engine's input as a finger's.

#include "core/GameDataMgr.h"
#include "data/DataTestFixture.h"
#include "data/PlayerData.h"
#include "host/ADInterface.h"
#include "host/AdEventInterface.h"
#include "host/HostAdProtocol.h"
#include "host/PlatformSetting.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioOutput.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RecordingHost.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiTouch.h"
#include "stage/ContentChecks.h"
#include "ui/UIMgr.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace wendmoor::test {

class ScreensFixture : public DataFolderTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        DataFolderTest::SetUp();
        registerContentComponents();
        engine.makeCurrent();
        BuildSetting::Release();
        host = std::make_shared<wm::RecordingHost>(HostAdProtocol());
        host->setParams("{}");
        wm::HostBridge::setHost(host);
        ADInterface::Instance().Init();
        PlatformSetting::Instance().Init();
        GameDataMgr::Instance().gameStage = GameStage::Preparing;
        wm::audio_output::setClipFolders({WM_BINARY_DIR "/content-gen"}); // the click sounds
    }
    void TearDown() override {
        wm::HostBridge::setHost(nullptr);
        wm::HostBridge::connect(nullptr);
        AdEventInterface::Instance().adCallBack = nullptr;
        BuildSetting::Release();
        wm::audio_output::setClipFolders({});
        DataFolderTest::TearDown();
    }

    /// Builds the interface and runs its loading run to the HUD.
    void boot() {
        ASSERT_NE(wm::AssetLoader::instance().instantiate(engine, "UIRoot"), nullptr);
        for (int i = 0; i < 400 && !(UIMgr::Instance && UIMgr::Instance->loadingFinished()); ++i)
            frame();
        ASSERT_TRUE(UIMgr::Instance && UIMgr::Instance->loadingFinished());
        run(0.6f);
    }

    /// Opens a panel through the manager and waits out its opening.
    void open(PanelType type) {
        UIMgr::Instance->ShowPanel(type);
        run(0.6f);
    }

    template <class T> T& panel(PanelType type) {
        BasePanel* p = UIMgr::Instance ? UIMgr::Instance->panel(type) : nullptr;
        T* t = dynamic_cast<T*>(p);
        EXPECT_NE(t, nullptr) << panelTypeText(type);
        return *t;
    }

    void frame() {
        touch.step(engine.input());
        engine.frame(kFrame);
        host->advanceFrame();
    }
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            frame();
    }
    /// Taps the control at `path` (under the "UI" layer) and lets the tap land.
    bool tap(const std::string& path) {
        if (!touch.tapControl(engine, path)) return false;
        run(0.1f);
        return true;
    }
    /// A finger dragged across the screen over `frames` frames, then lifted.
    void drag(wm::Vec2 from, wm::Vec2 to, int frames = 10) {
        touch.drag(from, to, frames);
        while (!touch.idle())
            frame();
    }
    /// Lets the advert the host is showing run to its answer (a declining player closes it
    /// after a while).
    void waitForAdvert() { run(float(host->rewardFrames() * 3 + 3) * kFrame); }

    static bool shown(const wm::SceneObject* object) { return object && object->activeInHierarchy(); }

    wm::Engine engine;
    std::shared_ptr<wm::RecordingHost> host;
    wm::UiTouch touch;
};

} // namespace wendmoor::test
