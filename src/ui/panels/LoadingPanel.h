#pragma once
/// LoadingPanel: the loading screen of the main scene while the panel manager loads the
/// panels — a bar with its percentage, the company information (which the host may switch on
/// and off while it shows) and the health tips of builds that ask for them.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

#include <string>

namespace wm {
class Slider;
class Text;
} // namespace wm

namespace wendmoor {

class LoadingPanel : public wm::Component {
public:
    static LoadingPanel* Instance;
    static constexpr const char* filePath = "Data/Json/CompanyInfo";

    wm::Ref<wm::Slider> loadingSlider;
    wm::Ref<wm::Text> healthTipsTxt;
    wm::Ref<wm::Text> processPercentText;
    wm::Ref<wm::Text> companyInfoText;
    wm::Ref<wm::SceneObject> logoImgGO;

    /// On creation: Instance, then Show().
    void awake() override;
    void onDestroy() override;

    void Init() { Show(); }
    void Show();
    /// The bar at `value` (0…1) and its percentage ("33.30%").
    void SetProgress(float value);
    void Hide();
    void ShowCopyrightEvent(bool show);

private:
    wm::EventToken copyrightToken_ = 0;
};

/// Fills a label and a logo with the company information of the built-in resource, shown or
/// hidden as the build asks. Shared by the boot and the loading screens.
void showCompanyInfo(wm::Text* label, wm::SceneObject* logo, const std::string& path);

} // namespace wendmoor
