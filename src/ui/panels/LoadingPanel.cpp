#include "ui/panels/LoadingPanel.h"

#include "data/BuildSetting.h"
#include "data/ResourcesMgr.h"
#include "host/CollectInfoEvent.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/CompanyInfo.h"
#include "ui/PanelRules.h"

namespace wendmoor {

LoadingPanel* LoadingPanel::Instance = nullptr;

void showCompanyInfo(wm::Text* label, wm::SceneObject* logo, const std::string& path) {
    const std::string text = ResourcesMgr::Instance().LoadText(path);
    const std::optional<CompanyInfoParam> entry = CompanyInfo::entryInUse(text, path);
    if (!entry) return; // logged: the text stays as authored
    if (label) {
        label->object().setActive(BuildSetting::Instance().showCompanyInfo);
        label->setText(CompanyInfo::text(*entry));
    }
    if (logo) logo->setActive(CompanyInfo::showsLogo(*entry));
}

void LoadingPanel::awake() {
    Instance = this;
    object().setActive(true);
    Show();
}

void LoadingPanel::onDestroy() {
    BuildSetting::Instance().IsShowCopyrightEvent.remove(copyrightToken_);
    copyrightToken_ = 0;
    // Cleared only while it still points here, so a panel that woke later keeps its registration
    // when this older one is destroyed.
    if (Instance == this) Instance = nullptr;
}

void LoadingPanel::Show() {
    object().setActive(true);
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::FirstPlayGameAndLoadAllUIPanel, {});
    showCompanyInfo(companyInfoText.get(), logoImgGO.get(), filePath);
    BuildSetting& build = BuildSetting::Instance();
    // Show can run repeatedly, through awake and then Init; dropping the previous token first
    // keeps a single handler, which captures this and therefore must not outlive the panel.
    build.IsShowCopyrightEvent.remove(copyrightToken_);
    copyrightToken_ = build.IsShowCopyrightEvent.add([this](bool show) { ShowCopyrightEvent(show); });
    if (wm::Text* tips = healthTipsTxt.get()) tips->object().setActive(build.showHealthTip);
}

void LoadingPanel::ShowCopyrightEvent(bool show) {
    if (wm::Text* label = companyInfoText.get()) label->object().setActive(show);
}

void LoadingPanel::SetProgress(float value) {
    if (wm::Slider* slider = loadingSlider.get()) slider->setValue(value);
    if (wm::Text* label = processPercentText.get()) label->setText(panel_rules::progressPercentText(value));
}

void LoadingPanel::Hide() {
    BuildSetting::Instance().IsShowCopyrightEvent.remove(copyrightToken_);
    copyrightToken_ = 0;
    object().setActive(false);
}

} // namespace wendmoor
