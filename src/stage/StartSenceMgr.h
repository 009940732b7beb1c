#pragma once
/// StartSenceMgr: runs the boot scene. On its first frame it initialises the asset service, the
/// advert scheduler and the host settings bridge and shows the company information and the
/// logo, and half a second later loads the main scene.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace wm {
class Text;
}

namespace wendmoor {

class StartSenceMgr : public wm::Component {
public:
    void start() override;

    /// The copyright text object (shown exactly when the build setting asks for it).
    wm::Ref<wm::SceneObject> copyrightTextOG;
    /// The company-information label and the logo.
    wm::Ref<wm::Text> companyInfoText;
    wm::Ref<wm::SceneObject> logoImgGO;
    static constexpr const char* filePath = "Data/Json/CompanyInfo";

private:
    wm::Routine LoadMainScene();
};

} // namespace wendmoor
