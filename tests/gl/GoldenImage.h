#pragma once
/// Golden-image checks: a rendered image against tests/gl/golden/<name>.png.
/// A mismatch fails the test and leaves <name>.png (the new image) and <name>-diff.png in
/// <build>/gl-diff/. With WM_UPDATE_GOLDEN=1 in the environment the golden file is rewritten.

#include "platform/gl/Image.h"

#include <string>

namespace wm::gl::test {

/// Largest channel difference a pixel may have and still match.
inline constexpr int kGoldenTolerance = 6;

void expectMatchesGolden(const Image& actual, const std::string& name, int tolerance = kGoldenTolerance);

/// The comparison itself: "" when `actual` matches the PNG at `goldenPath`, otherwise what
/// differs, with the new image and the difference map written into `diffFolder` as
/// <name>.png and <name>-diff.png.
std::string compareWithGolden(const Image& actual, const std::string& goldenPath,
                              const std::string& diffFolder, const std::string& name, int tolerance);

} // namespace wm::gl::test
