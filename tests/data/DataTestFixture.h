#pragma once
/// A fresh data folder per test (under the build folder) and, when a test needs its own tables,
/// a small content folder beside it. Points the data folder and the content root there and
/// restores the shipped content afterwards.

#include "data/BuildSetting.h"
#include "data/CharData.h"
#include "data/ElementData.h"
#include "data/GameConfigData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace wendmoor::test {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(WM_BINARY_DIR) / "test-data" / info->test_suite_name() / info->name();
        fs::remove_all(root_);
        fs::create_directories(dataDir());
        wm::setDataDir(dataDir());
        wm::AssetDatabase::instance().setContentRoot(fs::path(WM_SOURCE_DIR) / "content");
        wm::SystemInfo::reset();
    }
    void TearDown() override {
        wm::AssetDatabase::instance().setContentRoot(fs::path(WM_SOURCE_DIR) / "content");
        wm::DataFolder::clearOverride();
        wm::SystemInfo::reset();
    }

    fs::path dataDir() const { return root_ / "data"; }
    fs::path dataFile(const std::string& name) const { return dataDir() / name; }

    /// The text of a file in the data folder ("" when missing).
    std::string readData(const std::string& name) const {
        return wm::readFileText(dataFile(name)).value_or("");
    }
    /// Writes a file into the data folder directly, bypassing the store (as another writer would).
    void writeData(const std::string& name, const std::string& text) const {
        std::ofstream(dataFile(name), std::ios::binary | std::ios::trunc) << text;
    }

    /// Switches to a content folder of this test holding only `files` (resource path → text),
    /// e.g. {"Data/CSV/CharData.csv", "..."}.
    void useContent(const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path content = root_ / "content";
        fs::remove_all(content);
        fs::create_directories(content / "resources");
        std::ofstream(content / "catalog.json") << R"({ "assets": {} })";
        for (const auto& [path, text] : files) {
            const fs::path file = content / "resources" / path;
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << text;
        }
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(content));
    }

    /// The names of the files in the data folder.
    std::vector<std::string> dataFiles() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(dataDir()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path root_;
};

/// A fresh data folder and the shipped tables (6 characters, 12 elements), loaded anew, with the
/// build and tuning settings as shipped: what the progress record is opened against.
class ProgressFolderTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        BuildSetting::Release();
        GameConfigData::Release();
        GameConfigData::Instance() = GameConfigData{}; // the tuning of a newly created asset
        CharData::Instance().Reload();
        ElementData::Instance().Reload();
    }
    void TearDown() override {
        BuildSetting::Release();
        DataFolderTest::TearDown();
    }
};

} // namespace wendmoor::test
