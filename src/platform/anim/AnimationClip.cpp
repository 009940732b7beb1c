/*
 * Builds clips, either from code through addCurve and addEvent or from JSON through fromJson. The
 * loader creates the clip with its final length first, because the curve and event readers check
 * their times against it, then fills it item by item. A reader that fails leaves its message in
 * `error`, and each level above puts its list position in front. A half-filled clip is dropped by
 * fromJson and does not reach the caller.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/AnimJson.h"

#include <algorithm>
#include <fmt/format.h>

namespace wm {
namespace {

using nlohmann::json;

std::string at(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

bool readKeyValue(const json& value, CurveProperty property, Vec4& out, std::string& error) {
    // A rotation is given as four quaternion numbers; the other properties, Euler angles included,
    // take three.
    const std::size_t count = property == CurveProperty::LocalRotation ? 4 : 3;
    const bool ok = value.is_array() && value.size() == count &&
                    std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); });
    if (!ok) {
        error = "value: expected a list of " + std::to_string(count) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i)
        out[static_cast<int>(i)] = value[i].get<float>();
    return true;
}

bool readKey(const json& doc, CurveProperty property, float length, TransformCurve& curve,
             std::string& error) {
    if (!animjson::checkFields(doc, {"time", "value"}, error)) return false;
    // Both must be tested here: readNumber would accept a missing time as 0, and indexing a const
    // JSON object with a missing key is undefined.
    if (!doc.contains("time") || !doc.contains("value")) {
        error = "a key needs \"time\" and \"value\"";
        return false;
    }
    float time = 0;
    Vec4 value{0, 0, 0, 0};
    if (!animjson::readNumber(doc, "time", time, error) ||
        !readKeyValue(doc["value"], property, value, error)) {
        return false;
    }
    if (time < 0 || time > length) {
        error = fmt::format("time {} is outside the clip (0…{})", time, length);
        return false;
    }
    // Equal times pass, so two keys may share a moment; only a step back in time is refused.
    if (!curve.keys().empty() && time < curve.keys().back().time) {
        error = "keys must come in time order";
        return false;
    }
    if (property == CurveProperty::LocalRotation) {
        // The file lists x, y, z, w, but Quat takes w first: [0, 0, 0, 1] becomes Quat(1, 0, 0,
        // 0).
        curve.key(time, Quat(value.w, value.x, value.y, value.z));
    } else {
        curve.key(time, Vec3(value));
    }
    return true;
}

bool readCurve(const json& doc, AnimationClip& clip, std::string& error) {
    if (!animjson::checkFields(doc, {"path", "property", "interpolation", "keys"}, error)) return false;
    std::string path;
    std::string propertyName;
    // readText leaves this default in place when the field is absent.
    std::string interpolationName = "linear";
    if (!animjson::readText(doc, "path", path, error) ||
        !animjson::readName(doc, "property", propertyName, error) ||
        !animjson::readText(doc, "interpolation", interpolationName, error)) {
        return false;
    }
    const std::optional<CurveInterpolation> interpolation = parseCurveInterpolation(interpolationName);
    if (!interpolation) {
        error = "interpolation: \"" + interpolationName + "\" is not one of linear, smooth";
        return false;
    }
    const std::optional<CurveProperty> property = parseCurveProperty(propertyName);
    if (!property) {
        error = "property: \"" + propertyName +
                "\" is not one of localPosition, localEulerAngles, localRotation, localScale";
        return false;
    }
    const json* keys = nullptr;
    if (!animjson::readList(doc, "keys", keys, error)) return false;
    if (!keys || keys->empty()) {
        error = "keys: a curve needs at least one key";
        return false;
    }
    // The curve joins the clip before its keys are read, so a bad key leaves it partly filled. The
    // reference holds through the loop because readKey adds no further curve.
    TransformCurve& curve = clip.addCurve(std::move(path), *property);
    curve.setInterpolation(*interpolation);
    for (std::size_t i = 0; i < keys->size(); ++i) {
        if (!readKey((*keys)[i], *property, clip.length(), curve, error)) {
            // Together with the prefix from readItems this gives, for example, "curves[1]:
            // keys[2]: value: expected a list of 3 numbers".
            error = at("keys", i) + ": " + error;
            return false;
        }
    }
    return true;
}

bool readEvent(const json& doc, AnimationClip& clip, std::string& error) {
    if (!animjson::checkFields(doc, {"time", "function", "argument"}, error)) return false;
    float time = 0;
    std::string function;
    std::string argument;
    if (!animjson::readNumber(doc, "time", time, error) ||
        !animjson::readName(doc, "function", function, error) ||
        !animjson::readText(doc, "argument", argument, error)) {
        return false;
    }
    // Both ends are allowed, so an event may sit exactly on the start or the end of the clip.
    if (time < 0 || time > clip.length()) {
        error = fmt::format("time {} is outside the clip (0…{})", time, clip.length());
        return false;
    }
    clip.addEvent(time, std::move(function), std::move(argument));
    return true;
}

// Shared loop for curves and events. An absent list counts as empty, and the first failing item
// ends the load.
template <class ReadItem>
bool readItems(const json& doc, const char* field, AnimationClip& clip, std::string& error,
               ReadItem readItem) {
    const json* list = nullptr;
    if (!animjson::readList(doc, field, list, error)) return false;
    if (!list) return true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!readItem((*list)[i], clip, error)) {
            error = at(field, i) + ": " + error;
            return false;
        }
    }
    return true;
}

} // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), loop_(loop) {
    setLength(length);
}

void AnimationClip::setLength(float seconds) {
    // Raises short lengths instead of failing: 0 becomes 0.001. Code that divides by the length
    // relies on it staying above zero. Keys and events already added are not adjusted.
    length_ = std::max(seconds, kMinLength);
}

TransformCurve& AnimationClip::addCurve(std::string path, CurveProperty property) {
    return curves_.emplace_back(std::move(path), property);
}

void AnimationClip::addEvent(float time, std::string function, std::string argument) {
    AnimationEvent event{std::max(time, 0.0f), std::move(function), std::move(argument)};
    // upper_bound finds the place after events of equal time, so a new event at 0.4 goes behind an
    // existing one at 0.4. Animator::fireEvents needs this order, because it stops at the first
    // event past its end.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& doc, const std::string& key,
                                                       std::string& error) {
    if (!animjson::checkFields(doc, {"length", "loop", "curves", "events"}, error)) {
        error = "clip: " + error;
        return nullptr;
    }
    float length = 0;
    bool loop = false;
    // The length has no default, so it is tested before readNumber, which would let its absence
    // pass.
    if (!doc.contains("length")) {
        error = "length: missing (seconds, above 0)";
        return nullptr;
    }
    if (!animjson::readNumber(doc, "length", length, error) ||
        !animjson::readBool(doc, "loop", loop, error)) {
        return nullptr;
    }
    // Content is held to a stricter rule than code: a length of 0.0005 is refused here, where
    // setLength would raise it to the minimum.
    if (!(length >= kMinLength)) {
        error = fmt::format("length: must be at least {} seconds", kMinLength);
        return nullptr;
    }
    // The asset key becomes the clip's name.
    auto clip = std::make_shared<AnimationClip>(key, length, loop);
    if (!readItems(doc, "curves", *clip, error, readCurve) ||
        !readItems(doc, "events", *clip, error, readEvent)) {
        return nullptr;
    }
    return clip;
}

} // namespace wm
