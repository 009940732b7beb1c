/*
 * Plain arithmetic with no state: UIMgr passes in the counts, times and screen values and acts on
 * the results.
 */
#include "ui/PanelRules.h"

#include <fmt/format.h>

namespace wendmoor::panel_rules {

namespace {
constexpr double kMinimumRun = 3;
constexpr double kLateWait = -0.4;
constexpr double kEarlyMargin = 0.5;
constexpr float kWideRatio = 1.7777778f;
constexpr int kNotchMinWidth = 720;
constexpr float kNotch = 50;
} // namespace

// Four panels all loaded give 4 / 5 = 0.8; UIMgr sets the final 1 itself. The casts prevent
// integer division.
float loadingProgress(int loaded, int listLength) {
    return static_cast<float>(loaded) / static_cast<float>(listLength + 1);
}

std::string progressPercentText(float value) {
    return fmt::format("{:.2f}%", static_cast<double>(value) * 100.0);
}

// At 1 s the wait is 2 - 0.5 = 1.5; at 2.8 s it is -0.3; at 4 s it is -0.4.
double loadingFinalWait(double elapsed) {
    const double remaining = kMinimumRun - elapsed;
    return remaining < 0 ? kLateWait : remaining - kEarlyMargin;
}

float notchEstimate(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 0;
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return ratio > kWideRatio && screenWidth > kNotchMinWidth ? kNotch : 0;
}

float topInset(int screenWidth, int screenHeight, float safeAreaMinY) {
    return safeAreaMinY < 1 ? notchEstimate(screenWidth, screenHeight) : safeAreaMinY;
}

} // namespace wendmoor::panel_rules
