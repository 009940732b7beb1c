#pragma once
/// UIButtonTween: a button that shrinks to 90 % and darkens to 80 % while pressed and bounces
/// back on release. Its graphics (on its object and its active children) are recorded with
/// their colours when it is created; a graphic whose object carries IgnoreButtonColorTween
/// keeps its colour. A press on a button that is not interactable neither moves nor recolours it.

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenGroup.h"
#include "platform/ui/Button.h"

#include <vector>

namespace wendmoor {

/// One graphic of a button and its colour as recorded on creation.
struct GraphicParam {
    wm::Ref<wm::Graphic> graphic;
    wm::Color originalColor{1, 1, 1, 1};
};

class UIButtonTween : public wm::Button {
public:
    void awake() override;
    void onPointerUp(wm::PointerEventData& data) override;
    void onPointerDown(wm::PointerEventData& data) override;
    void onPointerClick(wm::PointerEventData& data) override;

    /// Kills the press and release scale tweens without completing them.
    void ClearTween();

    const std::vector<GraphicParam>& graphicParams() const { return graphicParams_; }
    const wm::Vec3& oriScale() const { return oriScale_; }

private:
    void tintGraphics(bool pressed);

    std::vector<GraphicParam> graphicParams_;
    wm::Vec3 oriScale_{1, 1, 1};
    wm::TweenGroup tweens_;
};

} // namespace wendmoor
