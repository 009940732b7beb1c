/*
 * Turns slash-separated object paths into on-screen rectangles and plays scripted touches into the
 * engine's input. The path lookup supplies the rectangle, and the rectangle's centre supplies the
 * raycast that decides whether a control may be tapped. Taps and drags append to one first-in,
 * first-out queue and step() reports one entry per call, so gestures queued together play one
 * after another, even with different finger ids.
 */
#include "platform/ui/UiTouch.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"

namespace wm {

SceneObject* findUiObject(const Engine& engine, std::string_view path) {
    const std::size_t slash = path.find('/');
    // Without a slash, substr takes the whole path and the root is the answer; "UI/Panel/Btn"
    // looks up "UI", then "Panel/Btn" below it.
    SceneObject* root = engine.findObject(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().find(path.substr(slash + 1));
    return t && t->object().activeInHierarchy() ? &t->object() : nullptr;
}

std::optional<UiRect> uiRectOf(const Engine& engine, std::string_view path) {
    const SceneObject* o = findUiObject(engine, path);
    const RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rt) return std::nullopt;
    return rt->screenRect();
}

bool uiTappable(const Engine& engine, std::string_view path) {
    const SceneObject* o = findUiObject(engine, path);
    const std::optional<UiRect> r = uiRectOf(engine, path);
    if (!o || !r) return false;
    const UiHit hit = raycastCanvases(engine, r->center());
    // A label or icon inside the control may be the graphic that is hit, so descendants count as
    // the control itself.
    return hit.graphic &&
           (hit.graphic->object().transform().isChildOf(o->transform()) || &hit.graphic->object() == o);
}

void UiTouch::tap(Vec2 screen, int fingerId) {
    queue_.push_back({Kind::Down, fingerId, screen});
    queue_.push_back({Kind::Up, fingerId, screen});
}

bool UiTouch::tapControl(const Engine& engine, std::string_view path, int fingerId) {
    if (!uiTappable(engine, path)) return false;
    tap(uiRectOf(engine, path)->center(), fingerId);
    return true;
}

void UiTouch::drag(Vec2 from, Vec2 to, int frames, int fingerId) {
    queue_.push_back({Kind::Down, fingerId, from});
    // At least one move keeps the division below away from zero; four frames from x 0 to 100 give
    // 25, 50, 75 and 100.
    const int n = std::max(1, frames);
    for (int i = 1; i <= n; ++i)
        queue_.push_back({Kind::Move, fingerId, from + (to - from) * (static_cast<float>(i) / n)});
    queue_.push_back({Kind::Up, fingerId, to});
}

void UiTouch::step(Input& input) {
    if (queue_.empty()) return;
    const Step s = queue_.front();
    queue_.pop_front();
    switch (s.kind) {
    case Kind::Down:
        input.touchDown(s.fingerId, s.position);
        break;
    case Kind::Move:
        input.touchMove(s.fingerId, s.position);
        break;
    case Kind::Up:
        input.touchUp(s.fingerId, s.position);
        break;
    }
}

} // namespace wm
