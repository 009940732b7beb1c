/*
 * Runs compareWithGolden on small one-colour images and checks both the text it returns and the
 * files it leaves. A golden is written once, then each case compares its image with it in an
 * emptied folder, and a last step names a golden that doesn't exist.
 */
#include "gl/GoldenImage.h"

#include "platform/log/Log.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace wm::gl::test {
namespace {

namespace fs = std::filesystem;

Image flat(int width, int height, std::uint8_t value) {
    // Alpha gets the same value as the colours: flat(4, 4, 100) is 64 bytes of 100.
    return Image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, value)};
}

TEST(GoldenImage, AChangedImageFailsAndLeavesTheNewImageAndItsDifference) {
    const fs::path folder = fs::path(WM_BINARY_DIR) / "golden-image-test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string golden = (folder / "golden.png").string();
    ASSERT_TRUE(writePng(golden, flat(4, 4, 100)));
    const std::string diffs = (folder / "diff").string();

    struct Case {
        const char* what;
        Image actual;
        const char* failure; // "" for a match
        bool diffWritten;
    };
    Image onePixel = flat(4, 4, 100);
    // Byte 21 is the green of pixel 5 (column 1, row 1). It goes from 100 to 120, hence the
    // expected difference of 20.
    onePixel.rgba[4 * 5 + 1] = 120;
    Image slight = flat(4, 4, 100);
    // 103 is exactly 3 away from 100, which pins that a difference equal to the tolerance still
    // matches.
    slight.rgba[0] = 103;
    const Case cases[] = {
        {"same", flat(4, 4, 100), "", false},
        {"within tolerance", slight, "", false},
        {"one pixel changed", onePixel, "1 pixels over tolerance 3, largest difference 20", true},
        {"other size", flat(4, 5, 100), "is 4x4, the new image", false},
    };
    for (const Case& c : cases) {
        // Without this, case.png from an earlier case could satisfy or upset the file checks of
        // the next.
        fs::remove_all(diffs);
        const std::string failure = compareWithGolden(c.actual, golden, diffs, "case", 3);
        if (std::string(c.failure).empty()) {
            EXPECT_EQ(failure, "") << c.what;
            EXPECT_FALSE(fs::exists(fs::path(diffs) / "case.png")) << c.what;
            continue;
        }
        EXPECT_NE(failure.find(c.failure), std::string::npos) << c.what << ": " << failure;
        const auto written = readPng((fs::path(diffs) / "case.png").string());
        ASSERT_TRUE(written.has_value()) << c.what;
        EXPECT_EQ(written->rgba, c.actual.rgba) << c.what;
        EXPECT_EQ(fs::exists(fs::path(diffs) / "case-diff.png"), c.diffWritten) << c.what;
    }

    LogCapture quiet;
    const std::string missing =
        compareWithGolden(flat(2, 2, 1), (folder / "none.png").string(), diffs, "new", 3);
    EXPECT_NE(missing.find("no golden image"), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(diffs) / "new.png"));
}

} // namespace
} // namespace wm::gl::test
