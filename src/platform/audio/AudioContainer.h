#pragma once
/// AudioContainer: the authored configuration of the audio toolkit — named items (a clip, a
/// volume, a pitch, a loop switch and a category) and categories with their volumes.
///
/// JSON form:
///   { "categories": [ { "name": "Music", "volume": 100 }, … ],
///     "items": [ { "name": "Collect", "clip": "Audio/Collect", "category": "Sound",
///                  "volume": 0.8, "pitch": 1, "loop": false }, … ] }
/// Category volumes run from 0 (silent) to 100 (full); item volumes are linear factors.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

struct AudioItemDef {
    std::string name;
    /// Clip key: "Audio/Collect" is the file Audio/Collect.wav in a clip folder.
    std::string clip;
    std::string category;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

struct AudioCategoryDef {
    std::string name;
    float volume = 100;
};

struct AudioContainer {
    /// The loudest a category can be set to.
    static constexpr float kMaxCategoryVolume = 100;

    std::vector<AudioCategoryDef> categories;
    std::vector<AudioItemDef> items;

    const AudioItemDef* item(std::string_view name) const;
    const AudioCategoryDef* category(std::string_view name) const;

    /// Parses and validates the JSON form. Nothing on a problem, and `error` names the
    /// `source` and the offending path (e.g. "Audio/AudioContainer: items[2].category: …").
    static std::optional<AudioContainer> fromJson(const nlohmann::json& doc, std::string_view source,
                                                  std::string& error);
};

} // namespace wm
