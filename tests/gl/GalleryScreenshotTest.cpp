// Golden screenshots of the interface gallery: the desktop app draws every control offscreen at
// the two phone shapes the game is laid out for.

#include "gl/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace wm::gl::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

class GalleryScreenshot : public ::testing::TestWithParam<Shape> {};

// Runs the desktop app as a child process, reads back the PNG it wrote and compares that with the
// golden of the same name.
TEST_P(GalleryScreenshot, MatchesItsGolden) {
    const Shape& shape = GetParam();
    const std::filesystem::path folder = std::filesystem::path(WM_BINARY_DIR) / "gallery-shots";
    const std::filesystem::path shot = folder / fmt::format("{}.png", shape.name);
    std::filesystem::create_directories(folder);
    // A picture left by an earlier run would otherwise be compared if this run wrote none.
    std::filesystem::remove(shot);
    const std::string command = fmt::format(
        "'{}' --ui-gallery --width {} --height {} --frames 3 --screenshot '{}' > '{}' 2>&1", WM_DESKTOP_BIN,
        shape.width, shape.height, shot.string(), (folder / fmt::format("{}.log", shape.name)).string());
    const int status = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS means something only after a normal exit,
    // so this comes first.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    // Exit code 77 is how the app reports that it has no context; any other non-zero code fails
    // the test.
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no offscreen OpenGL ES 3 context";
    ASSERT_EQ(WEXITSTATUS(status), 0) << command;
    const auto image = readPng(shot.string());
    ASSERT_TRUE(image);
    expectMatchesGolden(*image, shape.name);
}

// Each name serves as golden, PNG, log and test name, so it must be unique and hold only letters,
// digits and underscores.
const Shape kShapes[] = {{"ui_gallery_1080x1920", 1080, 1920}, {"ui_gallery_1080x2400", 1080, 2400}};

INSTANTIATE_TEST_SUITE_P(Phones, GalleryScreenshot, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::string(p.param.name); });

} // namespace
} // namespace wm::gl::test
