#include "ui/panels/GameUIPanel.h"

namespace wendmoor {

GameUIPanel& GameUIPanel::Instance() {
    static GameUIPanel instance;
    return instance;
}

} // namespace wendmoor
