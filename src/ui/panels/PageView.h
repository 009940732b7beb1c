#pragma once
/// PageView: a horizontal pager on a scroll view. Its content holds one child per page, laid
/// side by side one view wide; a drag that ends snaps to the nearest page, and a row of
/// indicator toggles shows (and chooses) the page. The shop and the element collection use it.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>
#include <vector>

namespace wm {
class RectTransform;
class ScrollRect;
class SceneObject;
class Toggle;
} // namespace wm

namespace wendmoor {

class PageView : public wm::Component, public wm::BeginDragHandler, public wm::EndDragHandler {
public:
    /// The scroll view on the same object (found on first use).
    wm::Ref<wm::ScrollRect> scrollRect;
    /// The content area; its children are the pages.
    wm::Ref<wm::RectTransform> content;
    std::vector<wm::Ref<wm::SceneObject>> pageList;
    /// The normalized horizontal position of each page.
    std::vector<float> posList;
    /// Holder of the indicator toggles, one child per page.
    wm::Ref<wm::SceneObject> indexTr;
    std::vector<wm::Ref<wm::Toggle>> toggleList;
    int currentPageIndex = -1;
    float targethorizontal = 0;
    bool isDrag = false;
    bool stopMove = true;
    /// Snap speed: the snap completes after 1 / dragSpeed seconds.
    float dragSpeed = 4;
    /// How far the drag's own movement is carried past where the finger let go.
    float sensitivity = 0;
    /// Seconds since the snap began.
    float startTime = 0;
    float startDragHorizontal = 0;
    std::function<void(int)> OnPageChanged;

    /// Shows the first `pageCount` pages and their indicators, sizes the content to them and
    /// moves to page 0.
    void Init(int pageCount);
    /// Jumps to a page at once; an index outside the pages is ignored.
    void pageTo(int index);
    /// Turns the indicator of a page on.
    void GetIndex(int index);
    /// The page a normalized position snaps to: the nearest, the lower one on a tie.
    int nearestPage(float position) const;

    void update() override;
    void onBeginDrag(wm::PointerEventData& data) override;
    void onEndDrag(wm::PointerEventData& data) override;

private:
    wm::ScrollRect* scroll();
    float position();
    void setPosition(float x);
    void setPage(int index);
    bool togglesBound_ = false;
};

/// Places an item cell in a page's grid: slot 0 top left, row by row, `columns` wide, cells of
/// `cell` size `gap` apart, the whole grid centred in the page.
void placeInGrid(wm::RectTransform& item, int slot, int columns, int rows, float cellW, float cellH,
                 float gapX, float gapY);

} // namespace wendmoor
