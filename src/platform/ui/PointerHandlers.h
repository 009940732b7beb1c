#pragma once
/// The pointer callbacks a component takes by deriving from the matching interface. The event
/// system finds the handler on the touched object or the nearest of its parents that has one,
/// and calls every active, enabled component there that implements it.

namespace wm {

struct PointerEventData;

class PointerDownHandler {
public:
    virtual void onPointerDown(PointerEventData& data) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    /// Sent to the object that took the press, wherever the finger lifts.
    virtual void onPointerUp(PointerEventData& data) = 0;

protected:
    ~PointerUpHandler() = default;
};

class PointerClickHandler {
public:
    /// The finger lifted over the object it came down on, and no drag began.
    virtual void onPointerClick(PointerEventData& data) = 0;

protected:
    ~PointerClickHandler() = default;
};

class InitializePotentialDragHandler {
public:
    /// The finger came down on a draggable object; may clear data.useDragThreshold.
    virtual void onInitializePotentialDrag(PointerEventData& data) = 0;

protected:
    ~InitializePotentialDragHandler() = default;
};

class BeginDragHandler {
public:
    virtual void onBeginDrag(PointerEventData& data) = 0;

protected:
    ~BeginDragHandler() = default;
};

class DragHandler {
public:
    /// Every frame the finger moved while dragging. Implementing this makes an object draggable.
    virtual void onDrag(PointerEventData& data) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void onEndDrag(PointerEventData& data) = 0;

protected:
    ~EndDragHandler() = default;
};

} // namespace wm
