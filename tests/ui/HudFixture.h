#pragma once
/// The HUD as the game ships it: the generated "GameUIPanel" prefab instantiated in a test
/// engine and initialised as the panel manager does, over a fresh progress record.

#include "core/GameDataMgr.h"
#include "data/DataTestFixture.h"
#include "data/PlayerData.h"
#include "platform/assets/AssetLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "stage/ContentChecks.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/IdlePanel.h"
#include "ui/panels/UpgradeBtnItem.h"

#include <gtest/gtest.h>
#include <string>

namespace wendmoor::test {

class HudFixture : public DataFolderTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        DataFolderTest::SetUp();
        registerContentComponents();
        engine.makeCurrent();
        PlayerData& data = PlayerData::Instance();
        data.curGameLv(1);
        data.curJewelCount(0);
        data.hpSkillLv(0);
        data.damageSkillLv(0);
        for (std::size_t k = 0; k < data.playerData.playerInfo.elementList.size(); ++k)
            data.playerData.playerInfo.elementList[k].isUnlock = k < 2;
        GameDataMgr::Instance().curLvElementID.clear();
        GameDataMgr::Instance().gameStage = GameStage::Preparing;
    }

    /// Loads and initialises the HUD at `level` and opens it.
    GameUIPanel& hudAt(int level) {
        PlayerData::Instance().curGameLv(level);
        wm::SceneObject* object = wm::AssetLoader::instance().instantiate(engine, "GameUIPanel");
        EXPECT_NE(object, nullptr);
        GameUIPanel* hud = object ? object->getComponent<GameUIPanel>() : nullptr;
        EXPECT_NE(hud, nullptr);
        hud->Init();
        hud->Show();
        run(0.5f);
        return *hud;
    }

    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.frame(kFrame);
    }

    static std::string text(const wm::Ref<wm::Text>& label) { return label.get() ? label->text : "<none>"; }
    static bool shown(const wm::SceneObject* object) { return object && object->activeInHierarchy(); }

    wm::Engine engine;
};

} // namespace wendmoor::test
