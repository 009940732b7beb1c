/*
 * Reads the audio configuration from JSON and looks up its entries by name. Small readers check
 * one object each and leave a short reason, to which fromJson adds the source and the list
 * position. Categories are read before items because each item must name a category that already
 * exists. The first problem ends the read, and nothing of the partial result is returned.
 */
#include "platform/audio/AudioContainer.h"

#include <fmt/format.h>

namespace wm {
namespace {

using nlohmann::json;

/// Reads an optional field; false (with `why`) when it has the wrong type.
template <class T> bool optionalField(const json& obj, const char* key, T& out, std::string& why) {
    // A missing key is a success that leaves out untouched, so the defaults in the definition
    // structs apply. Whole numbers are accepted for float fields.
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if constexpr (std::is_same_v<T, bool>) {
        // The comma operator stores the reason first and then returns false; the same form is used
        // for the other failures.
        if (!it->is_boolean()) return why = fmt::format("{}: expected true or false", key), false;
    } else if constexpr (std::is_same_v<T, float>) {
        if (!it->is_number()) return why = fmt::format("{}: expected a number", key), false;
    } else {
        if (!it->is_string()) return why = fmt::format("{}: expected a text", key), false;
    }
    out = it->get<T>();
    return true;
}

bool requiredText(const json& obj, const char* key, std::string& out, std::string& why) {
    // Checked here because optionalField would report a missing key as success.
    if (!obj.contains(key)) return why = fmt::format("{}: missing", key), false;
    if (!optionalField(obj, key, out, why)) return false;
    if (out.empty()) return why = fmt::format("{}: empty", key), false;
    return true;
}

bool readCategory(const json& obj, AudioCategoryDef& out, std::string& why) {
    if (!obj.is_object()) return why = "expected an object", false;
    if (!requiredText(obj, "name", out.name, why) || !optionalField(obj, "volume", out.volume, why))
        return false;
    if (out.volume < 0 || out.volume > AudioContainer::kMaxCategoryVolume)
        return why = fmt::format("volume: {} is outside 0…100", out.volume), false;
    return true;
}

bool readItem(const json& obj, const AudioContainer& c, AudioItemDef& out, std::string& why) {
    if (!obj.is_object()) return why = "expected an object", false;
    if (!requiredText(obj, "name", out.name, why) || !requiredText(obj, "clip", out.clip, why) ||
        !requiredText(obj, "category", out.category, why) || !optionalField(obj, "volume", out.volume, why) ||
        !optionalField(obj, "pitch", out.pitch, why) || !optionalField(obj, "loop", out.loop, why))
        return false;
    // The key is later joined to a clip folder. A leading slash would replace that folder and ".."
    // could climb out of it. The test is plain text search, so a name such as "a..b" is refused
    // too. Calling front() needs the non-empty text that requiredText has ensured.
    if (out.clip.front() == '/' || out.clip.find("..") != std::string::npos ||
        out.clip.find('\\') != std::string::npos)
        return why =
                   fmt::format("clip: must be a relative key inside the clip folders, not \"{}\"", out.clip),
               false;
    if (!c.category(out.category))
        return why = fmt::format("category: no category \"{}\"", out.category), false;
    // Only the lower end is limited: an item volume above 1 is accepted, unlike a category volume,
    // which has a maximum.
    if (out.volume < 0) return why = fmt::format("volume: {} is negative", out.volume), false;
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(out.pitch > 0)) return why = fmt::format("pitch: {} is not positive", out.pitch), false;
    return true;
}

} // namespace

// A linear search giving the first match. The pointer leads into the items vector, so adding items
// may leave it dangling.
const AudioItemDef* AudioContainer::item(std::string_view name) const {
    for (const auto& i : items)
        if (i.name == name) return &i;
    return nullptr;
}

const AudioCategoryDef* AudioContainer::category(std::string_view name) const {
    for (const auto& c : categories)
        if (c.name == name) return &c;
    return nullptr;
}

std::optional<AudioContainer> AudioContainer::fromJson(const json& doc, std::string_view source,
                                                       std::string& error) {
    // Joins the parts from outside in: source "Main", path "items[2]" and reason "pitch: 0 is not
    // positive" become "Main: items[2]: pitch: 0 is not positive".
    auto fail = [&](std::string_view path, const std::string& why) {
        error =
            path.empty() ? fmt::format("{}: {}", source, why) : fmt::format("{}: {}: {}", source, path, why);
        return std::nullopt;
    };
    if (!doc.is_object()) return fail("", "expected an object");
    const auto cats = doc.find("categories");
    const auto items = doc.find("items");
    if (cats == doc.end() || !cats->is_array()) return fail("categories", "expected a list");
    if (items == doc.end() || !items->is_array()) return fail("items", "expected a list");
    AudioContainer c;
    std::string why;
    for (std::size_t i = 0; i < cats->size(); ++i) {
        AudioCategoryDef def;
        const std::string path = fmt::format("categories[{}]", i);
        if (!readCategory((*cats)[i], def, why)) return fail(path, why);
        // Names are the only handle on an entry, and a lookup returns the first match, so a second
        // one of the same name could never be reached.
        if (c.category(def.name)) return fail(path, fmt::format("name: \"{}\" appears twice", def.name));
        c.categories.push_back(std::move(def));
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        AudioItemDef def;
        const std::string path = fmt::format("items[{}]", i);
        if (!readItem((*items)[i], c, def, why)) return fail(path, why);
        if (c.item(def.name)) return fail(path, fmt::format("name: \"{}\" appears twice", def.name));
        c.items.push_back(std::move(def));
    }
    return c;
}

} // namespace wm
