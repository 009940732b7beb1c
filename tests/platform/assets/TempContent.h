#pragma once
/// TempContent: a content folder in a fresh temporary directory, written file by file, that
/// the global asset database points at while it lives (the repository's content afterwards).

#include "platform/assets/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace wm::test {

class TempContent {
public:
    TempContent() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() /
                ("wm-content-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_);
    }
    ~TempContent() {
        AssetDatabase::instance().setContentRoot(std::filesystem::path(WM_SOURCE_DIR) / "content");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    /// A keyed asset: its file under assets/ and its catalog entry.
    TempContent& asset(const std::string& key, const std::string& file, const nlohmann::json& doc) {
        write("assets/" + file, doc.dump(2));
        catalog_[key] = "assets/" + file;
        return *this;
    }
    /// Writes catalog.json and points the global database here.
    AssetDatabase& install() const {
        nlohmann::json assets = nlohmann::json::object();
        for (const auto& [k, v] : catalog_)
            assets[k] = v;
        write("catalog.json", nlohmann::json{{"assets", assets}}.dump(2));
        AssetDatabase::instance().setContentRoot(root_);
        return AssetDatabase::instance();
    }
    /// Copies a whole content folder here (catalog included) and points the database here.
    AssetDatabase& copyFrom(const std::filesystem::path& content) const {
        std::filesystem::copy(content, root_, std::filesystem::copy_options::recursive);
        AssetDatabase::instance().setContentRoot(root_);
        return AssetDatabase::instance();
    }

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> catalog_;
};

} // namespace wm::test
