#pragma once
/// A panel manager over one canvas with a layer named "UI", and panels made in code: for tests
/// of the stack, the open and close animations and the pointer switch, without loading content.

#include "data/DataTestFixture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "ui/BasePanel.h"
#include "ui/UIMgr.h"
#include "ui/UIPanelTween.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace wendmoor::test {

/// A panel that counts its resumes.
class CountingPanel : public BasePanel {
public:
    int resumes = 0;
    void Resume() override { ++resumes; }
};

/// How a test panel animates.
enum class PanelMotion { None, Fade, Placement };

class PanelFixture : public DataFolderTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        DataFolderTest::SetUp();
        engine.makeCurrent();
        wm::SceneObject& root = engine.createObject("UIRoot");
        mgr = &root.addComponent<UIMgr>();
        mgr->setEnabled(false); // no loading run: panels are made by the tests
        wm::SceneObject& canvas = engine.createObject("UICanvas", &root);
        canvas.addComponent<wm::Canvas>();
        raycaster = &canvas.addComponent<wm::GraphicRaycaster>();
        layer = &engine.createObject("UI", &canvas);
        layer->addComponent<wm::RectTransform>();
        mgr->canvasList.push_back(layer);
    }

    /// A registered panel of `type` with the given motion.
    CountingPanel& panel(PanelType type, PanelMotion motion = PanelMotion::Fade,
                         FadeTween fade = FadeTween::Both) {
        wm::SceneObject& object = engine.createObject(panelTypeText(type));
        object.setActive(false);
        object.addComponent<wm::RectTransform>();
        if (motion != PanelMotion::None) {
            UIPanelTween& tween = object.addComponent<UIPanelTween>();
            tween.TweenEnabled = motion == PanelMotion::Placement;
            tween.fadeTween = fade;
        }
        CountingPanel& p = object.addComponent<CountingPanel>();
        object.setActive(true);
        mgr->PlaceAndInitPanel(object, {type, PanelLayerType::UI});
        return p;
    }

    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.frame(kFrame);
    }

    bool pointerInput() const { return raycaster->enabled(); }

    wm::Engine engine;
    UIMgr* mgr = nullptr;
    wm::GraphicRaycaster* raycaster = nullptr;
    wm::SceneObject* layer = nullptr;
};

} // namespace wendmoor::test
