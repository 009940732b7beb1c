#pragma once
/// Vector comparisons for tests, component by component so a failure names the axis.

#include "platform/math/Math.h"

#include <gtest/gtest.h>

namespace wm::test {

inline void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f,
                       const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

} // namespace wm::test
