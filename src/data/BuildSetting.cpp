/*
 * Keeps one lazily loaded settings object and raises its change events on request.
 */
#include "data/BuildSetting.h"

#include "platform/storage/ResourceRecord.h"

#include <memory>

namespace wendmoor {
namespace {

std::unique_ptr<BuildSetting>& kept() {
    static std::unique_ptr<BuildSetting> settings;
    return settings;
}

} // namespace

BuildSetting& BuildSetting::Instance() {
    if (!kept()) {
        // Stored before the read, so the member defaults remain when the resource cannot be read.
        kept() = std::make_unique<BuildSetting>();
        wm::readResourceRecord(kPath, *kept());
    }
    return *kept();
}

void BuildSetting::Release() {
    // Destroys the object with its event listeners; references from Instance() must not be used
    // afterwards.
    kept().reset();
}

void BuildSetting::EventChange() {
    IsShowCopyrightEvent.raise(showCompanyInfo);
}

void BuildSetting::AdChannelChange() {
    adChannelEvent.raise();
}

} // namespace wendmoor
