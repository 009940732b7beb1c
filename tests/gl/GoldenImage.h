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

} // namespace wm::gl::test
