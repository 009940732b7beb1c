/*
 * Turns the touches of each frame into press, drag and click calls on scene objects. update first
 * lets go of fingers that are no longer present, then takes each touch through press, move and
 * release, in that order, on one PointerEventData per finger. press stores which objects take the
 * press and the drag; move and release work from those stored objects and not from what is now
 * under the finger, except that a click needs a fresh raycast. The static queries use no pointer
 * state, only the engine's touches and PointerTarget components.
 */
#include "platform/ui/EventSystem.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiRaycast.h"

#include <array>

namespace wm {
namespace {

template <class H> bool hasHandler(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (detail::componentAs<H>(c.get()) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

/// The object itself or its nearest parent with an H, or nullptr.
template <class H> SceneObject* handlerObject(SceneObject* from) {
    for (SceneObject* o = from; o;
         o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
        if (hasHandler<H>(*o)) return o;
    }
    return nullptr;
}

/// Calls `call(H&)` on each active, enabled H of `object`. The handlers are picked before the
/// first call, so one that adds components does not disturb the loop.
template <class H, class Call> void execute(SceneObject* object, Call&& call) {
    if (!object) return;
    std::array<H*, 8> found{};
    std::size_t count = 0;
    for (const auto& c : object->components()) {
        if (count == found.size()) break;
        if (auto* h = detail::componentAs<H>(c.get()); h && c->isActiveAndEnabled()) found[count++] = h;
    }
    for (std::size_t i = 0; i < count; ++i)
        call(*found[i]);
}

} // namespace

std::vector<PointerTarget*> EventSystem::scratch_;

SceneObject* PointerEventData::currentRaycast() const {
    // The raycast runs at most once per move: move clears currentKnown, and the first handler to
    // ask pays for the lookup. Without an engine the stored object is returned as it is.
    if (!currentKnown && engine) {
        const UiHit hit = raycastCanvases(*engine, position);
        current = hit.graphic ? &hit.graphic->object() : nullptr;
        currentKnown = true;
    }
    return current.get();
}

void EventSystem::update() {
    if (engine().findFirst<EventSystem>() != this) return;
    const std::vector<Touch>& touches = engine().input().touches();
    // Fingers that vanished without an end (input reset) are let go.
    for (std::size_t i = 0; i < pointers_.size();) {
        const int id = pointers_[i].fingerId;
        const bool present =
            std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (present) {
            ++i;
            continue;
        }
        release(pointers_[i], true);
        // Erasing shifts the next pointer into slot i, so i advances only when a pointer is kept.
        pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const Touch& t : touches) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&t](const PointerEventData& p) { return p.fingerId == t.fingerId; });
        // A finger not yet tracked is pressed whatever its phase, so one first seen in mid-touch
        // still gets a press before its moves.
        if (t.phase == TouchPhase::Began || it == pointers_.end()) {
            if (it == pointers_.end()) {
                pointers_.emplace_back();
                it = pointers_.end() - 1;
            }
            it->fingerId = t.fingerId;
            press(*it, t.position);
            // A touch that starts and ends within one frame goes on to the release below, so a
            // quick tap can still click.
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
        }
        // The last movement is handled before the release, so the click test and the end of the
        // drag use the final position.
        if (t.position != it->position) move(*it, t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            release(*it, t.phase == TouchPhase::Canceled);
            pointers_.erase(it);
        }
    }
}

void EventSystem::onDisable() {
    for (PointerEventData& p : pointers_)
        release(p, true);
    pointers_.clear();
}

const PointerEventData* EventSystem::pointer(int fingerId) const {
    for (const PointerEventData& p : pointers_) {
        if (p.fingerId == fingerId) return &p;
    }
    return nullptr;
}

SceneObject* EventSystem::raycast(Vec2 position) const {
    const UiHit hit = raycastCanvases(engine(), position);
    return hit.graphic ? &hit.graphic->object() : nullptr;
}

void EventSystem::press(PointerEventData& data, Vec2 position) {
    const int id = data.fingerId;
    data = PointerEventData{};
    data.fingerId = id;
    data.position = data.pressPosition = position;
    data.eligibleForClick = true;
    data.engine = &engine();
    SceneObject* current = raycast(position);
    data.current = data.pointerPressRaycast = current;
    data.currentKnown = true;
    SceneObject* pressed = handlerObject<PointerDownHandler>(current);
    execute<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.onPointerDown(data); });
    // Set after the down calls. An object with only a click handler is remembered here too, so
    // that release can click it.
    data.pointerPress = pressed ? pressed : handlerObject<PointerClickHandler>(current);
    SceneObject* drag = handlerObject<DragHandler>(current);
    data.pointerDrag = drag;
    execute<InitializePotentialDragHandler>(
        drag, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(data); });
}

void EventSystem::move(PointerEventData& data, Vec2 position) {
    // The delta needs the old position, so it is taken before position changes.
    data.delta = position - data.position;
    data.position = position;
    data.currentKnown = false; // found again if a handler asks
    SceneObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        // The distance is from the press point, not from the last position: (100, 100) to (106,
        // 108) is exactly 10, which begins a drag at the default threshold.
        const bool past = glm::length(position - data.pressPosition) >= pixelDragThreshold;
        if (data.useDragThreshold && !past) return;
        execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(data); });
        data.dragging = true;
        data.eligibleForClick = false;
        // Clearing pointerPress keeps release from sending a second pointer up. When the dragged
        // object is also the pressed one, its up waits for the release.
        if (SceneObject* pressed = data.pointerPress.get(); pressed && pressed != drag) {
            execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(data); });
            data.pointerPress.reset();
        }
    }
    execute<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(data); });
}

void EventSystem::release(PointerEventData& data, bool canceled) {
    data.current = raycast(data.position);
    data.currentKnown = true;
    SceneObject* pressed = data.pointerPress.get();
    execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(data); });
    // The click handler is searched for upwards from the graphic now under the finger, so lifting
    // over another child of the same control still clicks. A pressed object without a click
    // handler of its own never matches.
    if (!canceled && pressed && data.eligibleForClick &&
        handlerObject<PointerClickHandler>(data.current.get()) == pressed) {
        execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(data); });
    }
    if (data.dragging) {
        execute<EndDragHandler>(data.pointerDrag.get(), [&](EndDragHandler& h) { h.onEndDrag(data); });
    }
    data.dragging = false;
    data.pointerPress.reset();
    data.pointerDrag.reset();
}

bool EventSystem::isPointerOverGameObject(Engine& engine, int fingerId) {
    for (const Touch& t : engine.input().touches()) {
        if (t.fingerId == fingerId) return isPointOverGameObject(engine, t.position);
    }
    return false;
}

bool EventSystem::isPointOverGameObject(const Engine& engine, Vec2 screenPosition) {
    scratch_.clear();
    engine.findAll(scratch_);
    bool over = false;
    // One hit settles the answer, so the loop stops there; the list is emptied afterwards so that
    // no component pointers stay behind.
    for (const PointerTarget* target : scratch_) {
        if (target->hitTest(screenPosition)) {
            over = true;
            break;
        }
    }
    scratch_.clear();
    return over;
}

} // namespace wm
