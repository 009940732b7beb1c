/*
 * Checks and reads single fields of a JSON object for the animation loaders. The readers share one
 * contract: an absent optional field succeeds and leaves the caller's default in place, while a
 * wrong type fails with a message. Callers run checkFields first, since the readers themselves do
 * not notice unknown fields.
 */
#include "platform/anim/AnimJson.h"

#include <algorithm>

namespace wm::animjson {

bool checkFields(const nlohmann::json& obj, std::initializer_list<std::string_view> known,
                 std::string& error) {
    if (!obj.is_object()) {
        error = "expected a JSON object";
        return false;
    }
    for (const auto& item : obj.items()) {
        // Stops at the first unknown field, so a file with several typos reports them one at a
        // time.
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            error = "unknown field \"" + item.key() + "\"";
            return false;
        }
    }
    return true;
}

bool readNumber(const nlohmann::json& obj, const char* field, float& out, std::string& error) {
    auto it = obj.find(field);
    if (it == obj.end()) return true;
    if (!it->is_number()) {
        error = std::string(field) + ": expected a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

bool readBool(const nlohmann::json& obj, const char* field, bool& out, std::string& error) {
    auto it = obj.find(field);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) {
        error = std::string(field) + ": expected true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool readText(const nlohmann::json& obj, const char* field, std::string& out, std::string& error) {
    auto it = obj.find(field);
    if (it == obj.end()) return true;
    if (!it->is_string()) {
        error = std::string(field) + ": expected a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool readName(const nlohmann::json& obj, const char* field, std::string& out, std::string& error) {
    // Presence is tested here because readText counts an absent field as success.
    if (!obj.contains(field)) {
        error = std::string(field) + ": missing";
        return false;
    }
    if (!readText(obj, field, out, error)) return false;
    if (out.empty()) {
        error = std::string(field) + ": must not be empty";
        return false;
    }
    return true;
}

bool readList(const nlohmann::json& obj, const char* field, const nlohmann::json*& list, std::string& error) {
    // Cleared first, so that after success nullptr means absent, while an empty list still gives a
    // pointer.
    list = nullptr;
    auto it = obj.find(field);
    if (it == obj.end()) return true;
    if (!it->is_array()) {
        error = std::string(field) + ": expected a list";
        return false;
    }
    // Points into `obj` without copying, so it is valid only while that document lives unchanged.
    list = &*it;
    return true;
}

} // namespace wm::animjson
