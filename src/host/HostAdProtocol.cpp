/*
 * Gives the simulated host the rules it needs to act out this game's adverts. Kinds arrive as
 * names, and lookOf and closes turn them back into ADType before deciding. HostAdProtocol bundles
 * both functions with the object and method names used for answers.
 */
#include "host/HostAdProtocol.h"

#include "core/ADType.h"
#include "host/ADInterface.h"

namespace wendmoor {
namespace {

wm::AdLook lookOf(std::string_view name) {
    ADType type{};
    // A name that is no ADType gets the default look, as does a kind without a case below.
    if (!TryParse(name, type)) return {};
    switch (type) {
    case ADType::RewardVideoAD:
        // The one kind that sets the third field.
        return {wm::AdLook::Kind::FullScreen, 0, true};
    case ADType::SceneVideoAD:
    case ADType::CPAD:
    case ADType::NativeStartAD:
    case ADType::InsertAD:
    case ADType::NativeAD_L:
    case ADType::SplashStart:
        return {wm::AdLook::Kind::FullScreen, 0};
    case ADType::BannerStartAD:
        return {wm::AdLook::Kind::Strip, 0.08f};
    case ADType::NativeAD_S:
        return {wm::AdLook::Kind::Strip, 0.12f};
    case ADType::NativeAD_M:
        return {wm::AdLook::Kind::Strip, 0.26f};
    default:
        return {};
    }
}

bool closes(std::string_view closeName, std::string_view shownName) {
    ADType close{}, shown{};
    if (!TryParse(closeName, close) || !TryParse(shownName, shown)) return false;
    switch (close) {
    case ADType::NativeAD_L_End:
        // NativeStartAD can be closed by two codes, this one and NativeEndAD; the other shown
        // kinds here have one each.
        return shown == ADType::NativeAD_L || shown == ADType::NativeStartAD;
    case ADType::NativeAD_M_End:
        return shown == ADType::NativeAD_M;
    case ADType::NativeAD_S_End:
        return shown == ADType::NativeAD_S;
    case ADType::BannerEndAD:
        return shown == ADType::BannerStartAD;
    case ADType::NativeEndAD:
        return shown == ADType::NativeStartAD;
    default:
        return false;
    }
}

} // namespace

wm::AdProtocol HostAdProtocol() {
    wm::AdProtocol protocol;
    protocol.lookOf = lookOf;
    protocol.closes = closes;
    protocol.answerObject = ADInterface::kObjectName;
    // These texts must match the names under which ADInterface takes its messages.
    protocol.finishedMethod = "FinishAdvertisement";
    protocol.failedMethod = "FailAdvertisement";
    return protocol;
}

} // namespace wendmoor
