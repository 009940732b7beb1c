/*
 * Builds a scene with one section for each kind of interface control and shows it in a window or
 * saves it as a picture. The Gallery owns the engine, the scene and the canvas mesh; its
 * constructor lays out everything, after which step advances the engine and draw fills a draw list
 * from the result. Both ways of running share that order: at least one step, then draw, then
 * render. The draw list borrows the gallery's mesh, so the gallery has to outlive the rendering.
 */
#include "UiGallery.h"

#include "Multisampling.h"
#include "Window.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasBatcher.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

namespace wendmoor::desktop {
namespace {

using wm::Vec2;

/// Builds the gallery's canvas in code: one section per kind of control, top to bottom.
class Gallery {
public:
    Gallery() {
        engine_.makeCurrent();
        engine_.createObject("EventSystem").addComponent<wm::EventSystem>();
        wm::SceneObject& root = engine_.createObject("Gallery");
        root.addComponent<wm::Canvas>();
        root.addComponent<wm::CanvasScaler>();
        root.addComponent<wm::GraphicRaycaster>();
        // Set before build, because the sections hang their objects on it.
        root_ = &root;
        build();
    }

    wm::Engine& engine() { return engine_; }

    // Advances the gallery by one frame for a target of this size. The size is stored before the
    // engine's frame runs, so that the frame works with the current one.
    void step(int width, int height) {
        wm::SystemInfo& s = wm::SystemInfo::current();
        s.screenWidth = width;
        s.screenHeight = height;
        // The pressed button is held by a finger of its own, as a player would hold it.
        if (!pressing_ && pressedButton_) {
            // Sent once, on the first step, and never lifted, so the button stays held. Touch 9
            // keeps clear of touch 0, which MouseTouch uses for the mouse.
            engine_.input().touchDown(9, pressedButton_->screenRect().center());
            pressing_ = true;
        }
        // A fixed step instead of measured time, so a given number of frames always covers the
        // same time: 30 frames make one second.
        engine_.frame(1.0f / 30.0f);
    }

    // Rebuilds the mesh from the scene's present state. The list keeps only a pointer to mesh_, so
    // it has to be rendered before the next draw changes the mesh.
    void draw(wm::gl::DrawList& list) {
        list.clear();
        list.clearColor = {0.18f, 0.2f, 0.3f, 1};
        batcher_.build(engine_, mesh_);
        list.canvas = &mesh_;
    }

private:
    // Creates a child of fixed size. Both anchors are the same point, so `position` is an offset
    // from that point of the parent: with {0.5, 1} it counts from the middle of the top edge, and
    // going down takes a negative y.
    wm::RectTransform& rect(wm::SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                            Vec2 size) {
        wm::SceneObject& o = engine_.createObject(name, &parent);
        auto& rt = o.addComponent<wm::RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }
    // A child that covers its parent; the zeros are only placeholders until the stretch.
    wm::RectTransform& fill(wm::SceneObject& parent, const std::string& name) {
        auto& rt = rect(parent, name, {0, 0}, {0, 0}, {0, 0});
        rt.stretchToParent();
        return rt;
    }
    // Takes the bare sprite name and wraps it in the atlas reference, so callers must not pass the
    // full form.
    wm::Image& image(wm::SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                     Vec2 position, Vec2 size, wm::ImageType type = wm::ImageType::Simple) {
        auto& img = rect(parent, name, anchor, position, size).object().addComponent<wm::Image>();
        img.setSprite("GameUISprites[" + sprite + "]");
        img.type = type;
        return img;
    }
    // Text spread over the whole parent, so `align` places it within the parent's rectangle. It
    // takes no raycasts, which leaves a press on a button's label to the button below.
    wm::Text& label(wm::SceneObject& parent, const std::string& name, const std::string& text, float size,
                    wm::TextAnchor align = wm::TextAnchor::MiddleCenter) {
        auto& t = fill(parent, name).object().addComponent<wm::Text>();
        t.text = text;
        t.fontSize = size;
        t.alignment = align;
        t.raycastTarget = false;
        return t;
    }
    /// A section heading at `y` below the top.
    void heading(float y, const std::string& text) {
        auto& rt = rect(*root_, "Heading", {0.5f, 1}, {0, -y}, {1000, 60});
        label(rt.object(), "Text", text, 36, wm::TextAnchor::MiddleLeft).setColor({1, 0.93f, 0.78f, 1});
    }
    // The image and the button share one object, with the label as its child. Position counts from
    // the top middle of `parent`, so the same call works on the root and inside a panel.
    wm::Button& button(wm::SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 at,
                       const std::string& text) {
        auto& img = image(parent, name, sprite, {0.5f, 1}, at, {300, 120}, wm::ImageType::Sliced);
        label(img.object(), "Label", text, 44).setColor({1, 1, 1, 1});
        return img.object().addComponent<wm::Button>();
    }

    // Each number is a section's distance below the top, set by hand. Nothing flows: a section
    // that grows needs the later numbers raised. The sliders at 350, for example, place their last
    // bar at 550, just above the toggles at 590.
    void build() {
        auto& title = rect(*root_, "Title", {0.5f, 1}, {0, -70}, {1000, 100});
        label(title.object(), "Text", "<b>界面画廊</b> UI Gallery", 64);
        buttons(150);
        sliders(350);
        toggles(590);
        elements(720);
        scrollList(1010);
        texts(1440);
    }

    void buttons(float y) {
        heading(y, "按钮 Buttons: normal, pressed, disabled");
        button(*root_, "Normal", "UI_Button_Green", {-340, -y - 110}, "开始");
        // The rectangle is kept, not the button, because step needs its place on the screen to put
        // the finger there.
        pressedButton_ = button(*root_, "Pressed", "UI_Button_Yellow", {0, -y - 110}, "按下")
                             .object()
                             .getComponent<wm::RectTransform>();
        button(*root_, "Disabled", "UI_Button_Blue", {340, -y - 110}, "禁用").interactable = false;
    }

    void sliders(float y) {
        heading(y, "滑块 Sliders: 0, 0.35, 1");
        // Both ends of the range and a value between them.
        const float values[] = {0, 0.35f, 1};
        for (int i = 0; i < 3; ++i) {
            auto& back = image(*root_, fmt::format("Slider{}", i), "UI_Bar_Back", {0.5f, 1},
                               {0, -y - 80 - 60.0f * i}, {800, 40}, wm::ImageType::Sliced);
            // The fill and the handle each get an area as wide as the bar, so both are placed
            // against the same full length.
            auto& area = fill(back.object(), "FillArea");
            auto& fillRect = fill(area.object(), "Fill");
            fillRect.object().addComponent<wm::Image>().setSprite("GameUISprites[UI_Bar_Fill_Green]");
            fillRect.object().getComponent<wm::Image>()->type = wm::ImageType::Sliced;
            auto& handleArea = fill(back.object(), "HandleArea");
            auto& handle =
                image(handleArea.object(), "Handle", "UI_Slider_Handle", {0, 0.5f}, {0, 0}, {64, 64});
            auto& slider = back.object().addComponent<wm::Slider>();
            slider.fillRect = &fillRect;
            slider.handleRect = handle.rectTransform();
            // Set once both rectangles are attached, so the value has something to move.
            slider.setValue(values[i]);
        }
    }

    void toggles(float y) {
        heading(y, "开关 Toggles: on, off");
        for (int i = 0; i < 2; ++i) {
            auto& back = image(*root_, fmt::format("Toggle{}", i), "UI_Toggle_Off", {0.5f, 1},
                               {-200 + 400.0f * i, -y - 90}, {144, 72}, wm::ImageType::Sliced);
            // Lies over the off picture at the same size. As the toggle's graphic it is what shows
            // the on state, and the off picture needs no switching.
            auto& on = image(back.object(), "On", "UI_Toggle_On", {0.5f, 0.5f}, {0, 0}, {144, 72},
                             wm::ImageType::Sliced);
            auto& knob = image(back.object(), "Knob", "UI_Toggle_Knob", {0.5f, 0.5f}, {0, 0}, {64, 64});
            auto& toggle = back.object().addComponent<wm::Toggle>();
            toggle.graphic = &on;
            wm::RectTransform* knobRect = knob.rectTransform();
            // Captures the pointer by value, since the toggle keeps the function after this loop
            // pass has ended. The track is 144 wide, so 36 either way centres the knob in one of
            // its halves.
            auto place = [knobRect](bool isOn) { knobRect->anchoredPosition.x = isOn ? 36 : -36; };
            toggle.onValueChanged.add(place);
            // Setting the state this way skips the listeners, so the knob has to be placed by hand
            // on the next line.
            toggle.setIsOnWithoutNotify(i == 0);
            place(i == 0);
            label(rect(*root_, "Caption", {0.5f, 1}, {-200 + 400.0f * i + 170, -y - 90}, {160, 60}).object(),
                  "Text", i == 0 ? "开 On" : "关 Off", 36, wm::TextAnchor::MiddleLeft);
        }
    }

    void elements(float y) {
        heading(y, "元素 Elements, radial fills 0 … 1");
        const char* types[] = {"Fire", "Ice",   "Water", "Thunder", "Wind",  "Earth",
                               "Wood", "Light", "Dark",  "Poison",  "Metal", "Lava"};
        for (int i = 0; i < 12; ++i) {
            // Steps of 82 for pictures 76 wide leave gaps of 6, and the twelve run from -450 to
            // 452, roughly centred.
            const float x = -450 + 82.0f * i;
            image(*root_, types[i], std::string("UI_Elements_") + types[i], {0.5f, 1}, {x + 0, -y - 90},
                  {76, 76});
        }
        const float fills[] = {0, 0.25f, 0.5f, 0.75f, 1};
        for (int i = 0; i < 5; ++i) {
            const Vec2 at{-400 + 200.0f * i, -y - 200};
            // A darkened picture of the same size under each radial one, so the unfilled part can
            // be seen, even at 0.
            image(*root_, "Back", "UI_Elements_Dark", {0.5f, 1}, at, {110, 110})
                .setColor({0.3f, 0.3f, 0.4f, 1});
            auto& f = image(*root_, fmt::format("Radial{}", i), "UI_Elements_Light", {0.5f, 1}, at,
                            {110, 110}, wm::ImageType::Filled);
            f.fillMethod = wm::FillMethod::Radial360;
            f.fillOrigin = 2;
            f.fillAmount = fills[i];
        }
    }

    void scrollList(float y) {
        heading(y, "列表 A scrolled list, faded group");
        auto& view = image(*root_, "List", "UI_Panel_Inner", {0.5f, 1}, {-260, -y - 230}, {460, 340},
                           wm::ImageType::Sliced);
        // Cuts the rows off at the panel's edge, as the content is much taller than the view.
        view.object().addComponent<wm::RectMask2D>();
        auto& content = rect(view.object(), "Content", {0, 1}, {0, 0}, {0, 900});
        // Moving one anchor to the right edge makes the content follow the view's width, and its
        // width of 0 now means no difference from it. The pivot on the top edge lets its 900 units
        // hang down from there.
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        for (int i = 0; i < 9; ++i) {
            // Rows are 90 high and 100 apart, starting 10 down, so the ninth ends at 810 + 90 =
            // 900, exactly the content's height. A change in the number of rows needs a new height
            // there.
            auto& row =
                rect(content.object(), fmt::format("Row{}", i), {0, 1}, {0, -100.0f * i - 10}, {-20, 90});
            // Widens the row with the content, which turns the width of -20 into 20 units less
            // than the content.
            row.anchorMax = {1, 1};
            row.pivot = {0.5f, 1};
            row.object().addComponent<wm::Image>().setSprite("GameUISprites[UI_Button_Grey]");
            row.object().getComponent<wm::Image>()->type = wm::ImageType::Sliced;
            label(row.object(), "Text", fmt::format("第 {} 行  Row {}", i + 1, i + 1), 36);
        }
        auto& scroll = view.object().addComponent<wm::ScrollRect>();
        scroll.content = &content;
        scroll.horizontal = false;
        // Needs the content attached first. 900 units in a view of 340 leave 560 to scroll, so 0.6
        // rests between the two ends.
        scroll.setVerticalNormalizedPosition(0.6f);

        auto& faded = image(*root_, "Faded", "UI_Panel_Bg", {0.5f, 1}, {260, -y - 230}, {460, 340},
                            wm::ImageType::Sliced);
        // One group on the panel fades it together with the button and the jewel below it, which
        // keep their own colours.
        faded.object().addComponent<wm::CanvasGroup>().alpha = 0.45f;
        button(faded.object(), "Btn", "UI_Button_Red", {0, -120}, "半透明");
        image(faded.object(), "Jewel", "UI_Jewel", {0.5f, 1}, {0, -260}, {96, 96});
    }

    void texts(float y) {
        auto& block = rect(*root_, "Texts", {0.5f, 1}, {0, -y}, {1000, 460});
        block.pivot = {0.5f, 1};
        const float sizes[] = {24, 32, 40, 56, 72};
        float top = 0;
        for (float size : sizes) {
            // Each line gets 1.4 times its text size as height and is placed half of that below
            // the running top. Size 24 takes 33.6 units and sits at 16.8.
            auto& line =
                rect(block.object(), "Line", {0.5f, 1}, {0, -top - size * 0.7f}, {1000, size * 1.4f});
            label(line.object(), "Text", fmt::format("{}: 关卡 12 点击开始 Level", static_cast<int>(size)),
                  size, wm::TextAnchor::MiddleLeft);
            top += size * 1.4f;
        }
        // The five lines add up to 1.4 × 224 = 313.6 units, so this one sits at about 354 and fits
        // in the block's 460.
        auto& rich = rect(block.object(), "Rich", {0.5f, 1}, {0, -top - 40}, {1000, 80});
        // Mixes colour, bold and size tags in one string; text outside the size tag keeps the 40
        // given here.
        label(
            rich.object(), "Text",
            "<color=#FF6A5A>红色 Red</color> <b>粗体 Bold</b> <size=56>大</size>小 <color=#7EE07A>绿</color>",
            40, wm::TextAnchor::MiddleLeft);
    }

    // Declared first, so it is destroyed after the members below. root_ and pressedButton_ point
    // into its scene and own nothing.
    wm::Engine engine_;
    wm::SceneObject* root_ = nullptr;
    wm::RectTransform* pressedButton_ = nullptr;
    bool pressing_ = false;
    wm::CanvasBatcher batcher_;
    wm::CanvasMesh mesh_;
};

// Renders one picture without a window and returns the exit code. The context is created before
// the renderer and, being declared earlier, also outlives it.
int runOffscreen(const GalleryRun& run) {
    std::string error;
    auto context = wm::gl::OffscreenContext::create(run.width, run.height, kDefaultMultisamples, error);
    if (!context) {
        wm::log::error("no offscreen OpenGL ES 3 context: {}", error);
        // A missing context has its own code, so a caller can tell it from the failures that
        // return 1.
        return 77;
    }
    wm::gl::Renderer renderer;
    if (!renderer.initialize()) return 1;
    Gallery gallery;
    wm::gl::DrawList list;
    // At least one step, even for 0 frames, so the engine has run before anything is drawn. Only
    // the state after the last step reaches the picture.
    for (int i = 0; i < std::max(run.frames, 1); ++i)
        gallery.step(context->width(), context->height());
    gallery.draw(list);
    context->bind();
    renderer.render(list, context->width(), context->height());
    return wm::gl::writePng(run.screenshot, context->readPixels()) ? 0 : 1;
}

// The gallery comes before the window because the window is opened with its input, and so the
// input is still there when the window is destroyed.
int runWindowed(const GalleryRun& run) {
    Gallery gallery;
    Window window;
    std::string error;
    if (!window.open(run.width, run.height, kDefaultMultisamples, "Wendmoor UI gallery",
                     gallery.engine().input(), error)) {
        wm::log::error("{}", error);
        return 1;
    }
    // Created only after the window has opened, since its set-up needs the window's OpenGL
    // context.
    wm::gl::Renderer renderer;
    if (!renderer.initialize()) return 1;
    wm::gl::DrawList list;
    // A frame count of 0 or less runs until the window is closed; otherwise whichever comes first
    // ends the loop.
    for (int frame = 0; !window.shouldClose() && (run.frames <= 0 || frame < run.frames); ++frame) {
        window.pollEvents();
        int width = 0, height = 0;
        // Asked every frame, so a resized window is laid out at its new size straight away.
        window.framebufferSize(width, height);
        gallery.step(width, height);
        gallery.draw(list);
        // Makes the window itself the target, whatever framebuffer was bound before.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.render(list, width, height);
        window.swapBuffers();
    }
    return 0;
}

} // namespace

int runUiGallery(const GalleryRun& run) {
    return run.screenshot.empty() ? runWindowed(run) : runOffscreen(run);
}

} // namespace wendmoor::desktop
