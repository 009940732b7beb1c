/*
 * Checks a rendered image against a stored PNG and reports a mismatch as a test failure.
 * expectMatchesGolden picks the golden path, then either overwrites that file or passes the image
 * to compareWithGolden. That function only returns text, empty for a match, and records no failure
 * itself, so a test can call it on images that are meant to differ.
 */
#include "gl/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <iostream>

namespace wm::gl::test {

std::string compareWithGolden(const Image& actual, const std::string& goldenPath,
                              const std::string& diffFolder, const std::string& name, int tolerance) {
    std::filesystem::create_directories(diffFolder);
    const std::string fresh = (std::filesystem::path(diffFolder) / (name + ".png")).string();
    // An absent golden counts as a failure and is not created here, so a new test can't pass by
    // accepting its own first picture.
    if (!std::filesystem::exists(goldenPath)) {
        writePng(fresh, actual);
        return fmt::format("no golden image {}; the new image is {} (look at it, then copy it there or run "
                           "with WM_UPDATE_GOLDEN=1)",
                           goldenPath, fresh);
    }
    const std::optional<Image> expected = readPng(goldenPath);
    if (!expected) return fmt::format("cannot read the golden image {}", goldenPath);
    const ImageDifference difference = compareImages(*expected, actual, tolerance);
    if (difference.sameSize && difference.pixelsOver == 0) return {};
    writePng(fresh, actual);
    // Images of unequal size return before the map is written, so this case leaves the new image
    // without a -diff.png.
    if (!difference.sameSize)
        return fmt::format("{} is {}x{}, the new image {} is {}x{}", goldenPath, expected->width,
                           expected->height, fresh, actual.width, actual.height);
    const std::string diff = (std::filesystem::path(diffFolder) / (name + "-diff.png")).string();
    writePng(diff, difference.map);
    return fmt::format(
        "{} differs from {}: {} pixels over tolerance {}, largest difference {}; new image {}, "
        "difference {}",
        name, goldenPath, difference.pixelsOver, tolerance, difference.largestDelta, fresh, diff);
}

void expectMatchesGolden(const Image& actual, const std::string& name, int tolerance) {
    const std::string golden = std::string(WM_SOURCE_DIR) + "/tests/gl/golden/" + name + ".png";
    const char* update = std::getenv("WM_UPDATE_GOLDEN");
    // Just the exact value "1" rewrites; "0" or "true" still compares.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(writePng(golden, actual)) << golden;
        std::cout << "rewrote " << golden << "\n";
        return;
    }
    const std::string failure =
        compareWithGolden(actual, golden, std::string(WM_BINARY_DIR) + "/gl-diff", name, tolerance);
    if (!failure.empty()) ADD_FAILURE() << failure;
}

} // namespace wm::gl::test
