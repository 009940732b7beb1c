#pragma once
/// UiFixture: an engine with a screen of a chosen size, an event system, and helpers that
/// build canvases and elements in code and touch them through the input as a finger would.

#include "platform/scene/Engine.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTouch.h"

#include <gtest/gtest.h>
#include <string>

namespace wm::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setScreen(1080, 1920);
        engine.makeCurrent();
        engine.createObject("EventSystem").addComponent<EventSystem>();
    }
    void TearDown() override { SystemInfo::reset(); }

    static void setScreen(int width, int height) {
        SystemInfo::current().screenWidth = width;
        SystemInfo::current().screenHeight = height;
    }

    /// A canvas scaled from 1080 × 1920 that takes touches.
    Canvas& canvas(const std::string& name, int sortingOrder = 0, float match = 0) {
        SceneObject& o = engine.createObject(name);
        Canvas& c = o.addComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        o.addComponent<CanvasScaler>().matchWidthOrHeight = match;
        o.addComponent<GraphicRaycaster>();
        return c;
    }
    /// An element under `parent` with anchors, position and size.
    RectTransform& element(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 position = {0, 0}, Vec2 size = {0, 0}) {
        SceneObject& o = engine.createObject(name, &parent);
        RectTransform& rt = o.addComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }
    /// A centred element of `size` at `position` with a flat image.
    Image& box(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        return element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)
            .object()
            .addComponent<Image>();
    }

    /// One frame with this frame's scripted touches.
    void frame() {
        touch.step(engine.input());
        engine.frame(1.0f / 30.0f);
    }
    /// Frames until the scripted touches are done, then one more.
    void play() {
        while (!touch.idle())
            frame();
        frame();
    }

    Engine engine;
    UiTouch touch;
};

} // namespace wm::test
