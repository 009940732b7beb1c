#pragma once
/// CharItem: one character cell of the shop. It shows the character's portrait and one of four
/// overlays for its state: hidden until its unlock level, locked (unlocked by a rewarded
/// advert), unlocked (a tap takes it into use), or in use.

#include "data/CharState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

#include <string>

namespace wm {
class Image;
class SceneObject;
} // namespace wm

namespace wendmoor {

class CharItem : public wm::Component {
public:
    std::string charId;
    CharState charState = CharState::Hide;
    wm::Ref<wm::Image> charIconImg;
    wm::Ref<wm::SceneObject> selectedContainerGO;
    wm::Ref<wm::SceneObject> unlockContainerGO;
    wm::Ref<wm::SceneObject> lockContainerGO;
    wm::Ref<wm::SceneObject> hideContainerGO;

    void Init(const std::string& id);
    void Refresh() { Init(charId); }
    void CharItemBtnOnClick();

    void awake() override;
    void onDestroy() override;

    /// Its advert request has not been answered yet.
    bool waitingForAdvert() const { return _isClickAd; }

private:
    void SelectCharIdChange(const std::string& id);
    void CurCharIdChange(const std::string& id);
    void unsubscribe();

    bool _isClickAd = false;
    bool bound_ = false;
    wm::EventToken curToken_ = 0, selectToken_ = 0;
    bool subscribed_ = false;
};

} // namespace wendmoor
