/*
 * Sets up the services the boot scene needs, shows the company details and moves on to the main
 * scene after a short wait.
 */
#include "stage/StartSenceMgr.h"

#include "data/BuildSetting.h"
#include "data/ResourcesMgr.h"
#include "host/AdManager.h"
#include "host/PlatformSetting.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/panels/LoadingPanel.h"

namespace wendmoor {

void StartSenceMgr::start() {
    ResourcesMgr::Instance().Init();
    ADInterface::Instance().Init();
    startRoutine("LoadMainScene", LoadMainScene());
    PlatformSetting::Instance().Init();
    if (wm::SceneObject* copyright = copyrightTextOG.get())
        copyright->setActive(BuildSetting::Instance().showCompanyInfo);
    showCompanyInfo(companyInfoText.get(), logoImgGO.get(), filePath);
}

wm::Routine StartSenceMgr::LoadMainScene() {
    // The wait lets start() finish its remaining set-up and show the company information before
    // the scene is replaced.
    co_await wm::waitSeconds(0.5f);
    ResourcesMgr::Instance().LoadScene("Wendmoor", false);
}

} // namespace wendmoor
