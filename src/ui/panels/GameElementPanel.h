#pragma once
/// GameElementPanel: the element collection, opened from the HUD's element button: a paged
/// grid of every element showing which are owned, which one is being unlocked with its progress,
/// and which are still behind a question mark.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

#include <vector>

namespace wm {
class Button;
class RectTransform;
} // namespace wm

namespace wendmoor {

class ElementItem;
class PageView;

class GameElementPanel : public BasePanel {
public:
    static GameElementPanel* Instance;

    wm::Ref<wm::RectTransform> elementItemContentRT;
    wm::Ref<PageView> elementPageView;
    wm::Ref<wm::Button> closeBtn;
    std::vector<wm::Ref<ElementItem>> _elementItemsList;

    void Init() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;

    /// Re-initialises every cell.
    void RefreshPage();
    void CloseBtnOnClick();

private:
    wm::EventToken refreshToken_ = 0;
    bool subscribed_ = false;
};

} // namespace wendmoor
