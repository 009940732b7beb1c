#include "host/AdManager.h"

namespace wendmoor {

AdManager& AdManager::Instance() {
    static AdManager instance;
    return instance;
}

void AdManager::ShowAD(ADSpot, std::function<void(bool)> callback, bool) {
    if (callback) callback(false);
}

ADInterface& ADInterface::Instance() {
    static ADInterface instance;
    return instance;
}

} // namespace wendmoor
