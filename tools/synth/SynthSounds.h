#pragma once
/// The game's sounds and music, synthesised from code: every call gives the same samples.

#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

namespace wm::synth {

/// Sample rate of every clip we make.
inline constexpr int kSampleRate = 22050;

struct NamedClip {
    /// File name without extension: the clip key is "Audio/<name>".
    std::string name;
    AudioClip clip;
};

/// Every sound effect and the background music, in a fixed order.
std::vector<NamedClip> synthesiseAll();

} // namespace wm::synth
