#pragma once
/// Reading a built-in JSON resource ("Config/BuildSetting") onto a mapped type.

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonMapping.h"

#include <optional>
#include <string>
#include <string_view>

namespace wm {

/// Maps the resource at `path` onto `out`. A missing resource logs "<path> load fail", a resource
/// that does not map logs the reason; both leave `out` unchanged and return false.
template <json::Mapped T> bool readResourceRecord(std::string_view path, T& out) {
    const std::optional<std::string> text = AssetDatabase::instance().loadResourceText(path);
    if (!text) {
        log::error("{} load fail", path);
        return false;
    }
    std::string error;
    if (!json::fromJsonText(*text, out, error)) {
        log::error("{}: {}", path, error);
        return false;
    }
    return true;
}

} // namespace wm
