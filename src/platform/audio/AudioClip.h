#pragma once
/// AudioClip: decoded sound data, signed 16-bit samples interleaved by channel.

#include <cstdint>
#include <vector>

namespace wm {

struct AudioClip {
    int sampleRate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;

    /// Frames (one sample per channel) in the clip.
    std::size_t frameCount() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    /// Length in seconds.
    float durationSeconds() const {
        return sampleRate > 0 ? float(double(frameCount()) / double(sampleRate)) : 0.0f;
    }
};

} // namespace wm
