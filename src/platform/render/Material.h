#pragma once
/// Material: how a surface is drawn — a colour, textures by asset key and named float
/// properties (for example "_Control", the element-skin fill). Data only; the renderer reads it.

#include "platform/math/Math.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace wm {

struct Material {
    std::string name;
    /// Shading model the renderer picks ("lit", "unlit", "skin", …).
    std::string shader = "lit";
    Color color;
    /// Texture slot name ("_MainTex", …) → texture asset key.
    std::map<std::string, std::string> textures;
    std::map<std::string, float> floats;

    float getFloat(const std::string& property, float fallback = 0) const {
        auto it = floats.find(property);
        return it == floats.end() ? fallback : it->second;
    }
    void setFloat(const std::string& property, float value) { floats[property] = value; }
    bool hasFloat(const std::string& property) const { return floats.count(property) != 0; }

    /// Reads {"name", "shader", "color", "textures": {slot: key}, "floats": {name: value}}.
    static std::shared_ptr<Material> fromJson(const nlohmann::json& doc, const std::string& key,
                                              std::string& error);
};

} // namespace wm
