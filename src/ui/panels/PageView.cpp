/*
 * Turns a scroll view into a pager that always rests on whole pages. Init lays out the pages and
 * computes a normalized position for each, and every later move looks its target up in that list.
 * Indicator taps go through pageTo, which jumps at once, while a released drag picks a page in
 * onEndDrag and leaves update to glide there frame by frame. Both routes meet in setPage, which
 * reports the change and lights the indicator. The flags isDrag and stopMove decide whether update
 * may move the view.
 */
#include "ui/panels/PageView.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cmath>

namespace wendmoor {
namespace {

/// The element's own width and height in its units.
wm::Vec2 ownSize(const wm::RectTransform& rt) {
    // With both anchors on one point sizeDelta is the size itself; with stretched anchors it is
    // only a difference from the parent, so the rectangle has to be resolved.
    if (rt.anchorMin == rt.anchorMax) return rt.sizeDelta;
    wm::UiRect rect;
    wm::UiSpace space;
    rt.placement(rect, space);
    return rect.size();
}

} // namespace

wm::ScrollRect* PageView::scroll() {
    if (!scrollRect.get()) scrollRect = object().getComponent<wm::ScrollRect>();
    return scrollRect.get();
}

float PageView::position() {
    wm::ScrollRect* s = scroll();
    return s ? s->horizontalNormalizedPosition() : 0.0f;
}

void PageView::setPosition(float x) {
    if (wm::ScrollRect* s = scroll()) {
        // Any movement still running in the scroll view is stopped first, or it could carry the
        // content away from the position set next.
        s->stopMovement();
        s->setHorizontalNormalizedPosition(x);
    }
}

void PageView::Init(int pageCount) {
    pageCount = std::max(pageCount, 0);
    wm::RectTransform* area = content.get();
    pageList.clear();
    posList.clear();
    const wm::RectTransform* own = object().getComponent<wm::RectTransform>();
    const wm::Vec2 size = own ? ownSize(*own) : wm::Vec2{0, 0};
    if (area) {
        for (wm::Transform* child : area->transform().children()) {
            wm::SceneObject& page = child->object();
            const int index = static_cast<int>(pageList.size());
            // Surplus children are hidden but still listed and placed, so a later Init with a
            // larger count can show them again.
            page.setActive(index < pageCount);
            pageList.emplace_back(&page);
            // Pages side by side, each one view wide.
            if (auto* rt = page.getComponent<wm::RectTransform>()) {
                rt->anchorMin = rt->anchorMax = {0, 0.5f};
                rt->pivot = {0, 0.5f};
                rt->sizeDelta = size;
                rt->anchoredPosition = {size.x * float(index), 0};
            }
        }
        area->anchorMin = area->anchorMax = {0, 0.5f};
        area->pivot = {0, 0.5f};
        // The width follows the page count, not the child count: 3 pages in a view 800 wide give
        // 2400, leaving 1600 to scroll.
        area->sizeDelta = {size.x * float(pageCount), size.y};
        area->anchoredPosition = {0, 0};
    }
    // Positions divide the scroll range evenly: 3 pages give 0, 0.5 and 1. A single page gets 0,
    // which also avoids dividing by zero.
    for (int i = 0; i < pageCount; ++i)
        posList.push_back(pageCount > 1 ? float(i) / float(pageCount - 1) : 0.0f);

    toggleList.clear();
    if (wm::SceneObject* holder = indexTr.get()) {
        int k = 0;
        for (wm::Transform* child : holder->transform().children()) {
            wm::SceneObject& dot = child->object();
            dot.setActive(k < pageCount);
            wm::Toggle* toggle = dot.getComponent<wm::Toggle>();
            toggleList.emplace_back(toggle);
            // Handlers are added on the first pass only, since Init may run again and would
            // otherwise stack them. Hidden toggles are bound too, so all of the holder's toggles
            // should exist by the first Init.
            if (toggle && !togglesBound_) {
                toggle->onValueChanged.add([this, k](bool on) {
                    if (on) pageTo(k);
                });
            }
            ++k;
        }
        togglesBound_ = true;
    }
    stopMove = true;
    isDrag = false;
    if (!posList.empty()) pageTo(0);
}

void PageView::setPage(int index) {
    // The callback fires only on a real change, yet the indicators are refreshed regardless, so a
    // repeated Init restores them even when page 0 was already current.
    if (index != currentPageIndex) {
        currentPageIndex = index;
        if (OnPageChanged) OnPageChanged(index);
    }
    GetIndex(index);
}

void PageView::pageTo(int index) {
    if (index < 0 || index >= static_cast<int>(posList.size())) return;
    stopMove = true;
    // With one page there is no scroll range: the view stays where it is.
    if (posList.size() > 1) setPosition(posList[index]);
    setPage(index);
}

void PageView::GetIndex(int index) {
    if (index < 0 || index >= static_cast<int>(toggleList.size())) return;
    // Set silently because a notification would re-enter pageTo through the bound handler and
    // replace the glide after a drag with a jump.
    if (wm::Toggle* toggle = toggleList[index].get()) toggle->setIsOnWithoutNotify(true);
    for (int k = 0; k < static_cast<int>(toggleList.size()); ++k) {
        if (k == index) continue;
        if (wm::Toggle* other = toggleList[k].get()) other->setIsOnWithoutNotify(false);
    }
}

int PageView::nearestPage(float projected) const {
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; i < static_cast<int>(posList.size()); ++i) {
        const float d = std::fabs(posList[i] - projected);
        // Strictly nearer only: on a tie the lower page stays.
        if (d < bestDistance - 1e-6f) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void PageView::onBeginDrag(wm::PointerEventData&) {
    isDrag = true;
    startDragHorizontal = position();
}

void PageView::onEndDrag(wm::PointerEventData&) {
    if (posList.empty()) {
        isDrag = false;
        return;
    }
    const float p = position();
    // Carries the drag onward in its own direction. With pages at 0, 0.5 and 1, a drag from 0 to
    // 0.2 at sensitivity 0.5 projects to 0.3 and picks page 1; at sensitivity 0 it falls back to
    // page 0.
    const float projected = std::clamp(p + (p - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    const int page = nearestPage(projected);
    setPage(page);
    targethorizontal = posList[page];
    isDrag = false;
    stopMove = false;
    startTime = 0;
    if (wm::ScrollRect* s = scroll()) s->stopMovement();
}

void PageView::update() {
    if (isDrag || stopMove) return;
    startTime += engine().clock().deltaTime;
    const float t = std::min(startTime * dragSpeed, 1.0f);
    // Blends from the current position, not from where the snap began, so the steps build on each
    // other. From 0.4 towards 0.5 at dragSpeed 4 with 0.1 s frames, t is 0.4, 0.8, then 1, giving
    // 0.44, 0.488 and 0.5.
    if (posList.size() > 1) setPosition(position() + (targethorizontal - position()) * t);
    if (t >= 1) stopMove = true;
}

void placeInGrid(wm::RectTransform& item, int slot, int columns, int rows, float cellW, float cellH,
                 float gapX, float gapY) {
    // Needs columns above zero. For 2 by 3 cells of 380 with gaps 40 and 36 the grid is 800 by
    // 1212, so slot 0 is centred at (-210, 416) and slot 3, column 1 of row 1, at (210, 0).
    const int column = slot % columns, row = slot / columns;
    const float width = cellW * float(columns) + gapX * float(columns - 1);
    const float height = cellH * float(rows) + gapY * float(rows - 1);
    item.anchorMin = item.anchorMax = {0.5f, 0.5f};
    item.pivot = {0.5f, 0.5f};
    item.sizeDelta = {cellW, cellH};
    item.anchoredPosition = {-width / 2 + cellW / 2 + float(column) * (cellW + gapX),
                             height / 2 - cellH / 2 - float(row) * (cellH + gapY)};
}

} // namespace wendmoor
