#pragma once
/// One of the game's screens as it ships: its generated prefab placed by a panel manager on a
/// "Dialog" layer, over a fresh data folder, with the recording host answering adverts and a
/// stage controller that records what the screen asks of it.

#include "core/GameDataMgr.h"
#include "core/StageCalls.h"
#include "data/AdConfigData.h"
#include "data/BuildSetting.h"
#include "data/DataTestFixture.h"
#include "data/PlayerData.h"
#include "data/PlayerSettingData.h"
#include "host/ADInterface.h"
#include "host/AdEventInterface.h"
#include "host/HostAdProtocol.h"
#include "host/PlatformSetting.h"
#include "platform/assets/AssetLoader.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RecordingHost.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerInput.h"
#include "stage/ContentChecks.h"
#include "ui/UIMgr.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace wendmoor::test {

/// Records the stage calls a screen makes, by name.
class RecordingStage final : public StageCalls {
public:
    virtual ~RecordingStage() = default;
    std::vector<std::string> calls;
    void GameReady() override { calls.push_back("GameReady"); }
    void ShowStart() override { calls.push_back("ShowStart"); }
    void ShowEnd() override { calls.push_back("ShowEnd"); }
    void GameStart() override { calls.push_back("GameStart"); }
    void BeginFight() override { calls.push_back("BeginFight"); }
    void PlayerDead() override { calls.push_back("PlayerDead"); }
    void EnemyDead() override { calls.push_back("EnemyDead"); }
    void GamePause() override { calls.push_back("GamePause"); }
    void GameResume() override { calls.push_back("GameResume"); }
    void PlayerReborn() override { calls.push_back("PlayerReborn"); }
    void BeginRestartLv() override { calls.push_back("BeginRestartLv"); }
    void BeginNextLv() override { calls.push_back("BeginNextLv"); }
    /// The calls so far, then forgets them.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

class ScreenFixture : public DataFolderTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        DataFolderTest::SetUp();
        registerContentComponents();
        engine.makeCurrent();
        BuildSetting::Release();
        AdConfigData::Instance().RefreshData();
        host = std::make_shared<wm::RecordingHost>(HostAdProtocol());
        host->setParams("{}");
        wm::HostBridge::setHost(host);
        ADInterface::Instance().Init();
        PlatformSetting::Instance().Init();

        PlayerData& data = PlayerData::Instance();
        data.curGameLv(5);
        data.curJewelCount(0);
        PlayerSettingData::Instance().Reload();
        GameDataMgr::Instance().Reset();
        GameDataMgr::Instance().gameStage = GameStage::Fighting;
        StageCalls::Instance = &stage;

        wm::SceneObject& root = engine.createObject("UIRoot");
        mgr = &root.addComponent<UIMgr>();
        mgr->setEnabled(false); // no loading run: each test places its screen
        wm::SceneObject& layer = engine.createObject("Dialog", &root);
        layer.addComponent<wm::RectTransform>();
        mgr->canvasList.push_back(&layer);
        frames(1);
        host->clearCalls();
    }

    void TearDown() override {
        StageCalls::Instance = nullptr;
        PlayerInput::Instance().IsStop = false;
        wm::HostBridge::setHost(nullptr);
        wm::HostBridge::connect(nullptr);
        AdEventInterface::Instance().adCallBack = nullptr;
        ADInterface::Instance().adFinishCallBack = nullptr;
        BuildSetting::Release();
        DataFolderTest::TearDown();
    }

    /// The screen of `type`, loaded from its prefab, placed and initialised as at start-up.
    template <class Panel> Panel& load(PanelType type) {
        wm::SceneObject* object = wm::AssetLoader::instance().instantiate(engine, panelTypeText(type));
        EXPECT_NE(object, nullptr) << panelTypeText(type);
        mgr->PlaceAndInitPanel(*object, {type, PanelLayerType::Dialog});
        Panel* panel = object->getComponent<Panel>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    /// Frames of 1/30 s, the host's time passing with them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.frame(kFrame);
            host->advanceFrame();
        }
    }
    void run(float seconds) { frames(static_cast<int>(seconds * 30 + 0.5f)); }

    /// A player's tap on a button: its click event, as the event system raises it.
    static void press(const wm::Ref<wm::SceneObject>& object) {
        ASSERT_NE(object.get(), nullptr);
        auto* button = object->getComponent<wm::Button>();
        ASSERT_NE(button, nullptr) << object->name();
        button->onClick.raise();
    }

    /// The spots the host was asked to show adverts at, in order.
    std::vector<std::string> advertsShown() const {
        std::vector<std::string> out;
        for (const auto& call : host->callsNamed("showAd"))
            out.push_back(call.args.at(1));
        return out;
    }
    /// The analytics events sent, by name.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& call : host->callsNamed("SendEvent"))
            out.push_back(call.args.at(0));
        return out;
    }

    static std::string text(const wm::Ref<wm::Text>& label) { return label.get() ? label->text : "<none>"; }
    static bool shown(const wm::SceneObject* object) { return object && object->activeInHierarchy(); }
    static bool shown(const wm::Ref<wm::SceneObject>& object) { return shown(object.get()); }

    wm::Engine engine;
    std::shared_ptr<wm::RecordingHost> host;
    RecordingStage stage;
    UIMgr* mgr = nullptr;
};

} // namespace wendmoor::test
