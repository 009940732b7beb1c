#include "data/GameConfigData.h"

#include "platform/storage/ResourceRecord.h"

#include <memory>

namespace wendmoor {
namespace {

std::unique_ptr<GameConfigData>& kept() {
    static std::unique_ptr<GameConfigData> config;
    return config;
}

} // namespace

GameConfigData& GameConfigData::Instance() {
    if (!kept()) {
        kept() = std::make_unique<GameConfigData>();
        wm::readResourceRecord(kPath, *kept());
    }
    return *kept();
}

void GameConfigData::Release() {
    kept().reset();
}

} // namespace wendmoor
