#pragma once
/// The panels the game asks for, recorded through a panel manager that loads nothing: for
/// tests of code that opens screens without the screens themselves.

#include "platform/scene/Engine.h"
#include "ui/UIMgr.h"

#include <vector>

namespace wendmoor::test {

class PanelRequests {
public:
    explicit PanelRequests(wm::Engine& engine) {
        UIMgr& mgr = engine.createObject("UIRoot").addComponent<UIMgr>();
        mgr.setEnabled(false); // no loading run
        token_ = UIMgr::panelAsked.add([this](PanelType type, bool) { asked_.push_back(type); });
    }
    ~PanelRequests() { UIMgr::panelAsked.remove(token_); }
    PanelRequests(const PanelRequests&) = delete;
    PanelRequests& operator=(const PanelRequests&) = delete;

    /// The panels asked for since the last call, in order.
    std::vector<PanelType> take() {
        std::vector<PanelType> out;
        out.swap(asked_);
        return out;
    }

private:
    std::vector<PanelType> asked_;
    wm::EventToken token_ = 0;
};

} // namespace wendmoor::test
