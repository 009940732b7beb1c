#pragma once
/// Small readers shared by the clip and controller formats: optional fields with defaults, and
/// a check that an object holds no field the format does not know (a typo would otherwise be
/// silently ignored). Each returns false with a message naming the field.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace wm::animjson {

/// False when `obj` is not an object or holds a field outside `known`.
bool checkFields(const nlohmann::json& obj, std::initializer_list<std::string_view> known,
                 std::string& error);
/// Reads an optional number field; `out` keeps its value when the field is absent.
bool readNumber(const nlohmann::json& obj, const char* field, float& out, std::string& error);
/// Reads an optional true/false field.
bool readBool(const nlohmann::json& obj, const char* field, bool& out, std::string& error);
/// Reads an optional text field.
bool readText(const nlohmann::json& obj, const char* field, std::string& out, std::string& error);
/// Reads a field that must be present and hold a non-empty text.
bool readName(const nlohmann::json& obj, const char* field, std::string& out, std::string& error);
/// Reads an optional list field; `list` points at it, or at nullptr when absent.
bool readList(const nlohmann::json& obj, const char* field, const nlohmann::json*& list, std::string& error);

} // namespace wm::animjson
