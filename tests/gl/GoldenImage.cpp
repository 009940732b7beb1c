#include "gl/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

namespace wm::gl::test {

void expectMatchesGolden(const Image& actual, const std::string& name, int tolerance) {
    const std::string golden = std::string(WM_SOURCE_DIR) + "/tests/gl/golden/" + name + ".png";
    const char* update = std::getenv("WM_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(writePng(golden, actual)) << golden;
        std::cout << "rewrote " << golden << "\n";
        return;
    }
    const std::filesystem::path diffFolder = std::filesystem::path(WM_BINARY_DIR) / "gl-diff";
    std::filesystem::create_directories(diffFolder);
    const std::string fresh = (diffFolder / (name + ".png")).string();
    if (!std::filesystem::exists(golden)) {
        writePng(fresh, actual);
        ADD_FAILURE() << "no golden image " << golden << "; the new image is " << fresh
                      << " (look at it, then copy it there or run with WM_UPDATE_GOLDEN=1)";
        return;
    }
    const std::optional<Image> expected = readPng(golden);
    ASSERT_TRUE(expected.has_value()) << golden;
    const ImageDifference difference = compareImages(*expected, actual, tolerance);
    if (difference.sameSize && difference.pixelsOver == 0) return;
    writePng(fresh, actual);
    const std::string diff = (diffFolder / (name + "-diff.png")).string();
    if (difference.sameSize) writePng(diff, difference.map);
    ADD_FAILURE() << name << " differs from " << golden << ": "
                  << (difference.sameSize
                          ? std::to_string(difference.pixelsOver) + " pixels over tolerance " +
                                std::to_string(tolerance) + ", largest difference " +
                                std::to_string(difference.largestDelta)
                          : std::string("the sizes differ"))
                  << "; new image " << fresh
                  << (difference.sameSize ? ", difference " + diff : std::string());
}

} // namespace wm::gl::test
