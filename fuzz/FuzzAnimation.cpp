// Animation clips and controllers on any bytes. The first byte picks which document the rest
// is; a clip that reads is also sampled across its length.

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wm::log::setEcho(false);
    wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const nlohmann::json doc = nlohmann::json::parse(data + 1, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    std::string error;
    if (data[0] & 1) {
        (void)wm::AnimatorController::fromJson(doc, "Fuzz", error);
        return 0;
    }
    const std::shared_ptr<wm::AnimationClip> clip = wm::AnimationClip::fromJson(doc, "Fuzz", error);
    if (!clip) return 0;
    for (const wm::TransformCurve& curve : clip->curves()) {
        for (int i = 0; i <= 8; ++i) {
            const float time = clip->length() * static_cast<float>(i) / 8.0f;
            (void)curve.sampleVector(time);
            (void)curve.sampleRotation(time);
        }
    }
    return 0;
}
