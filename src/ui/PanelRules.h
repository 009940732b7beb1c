#pragma once
/// The panel manager's numbers as plain functions: the loading bar, the closing wait of the
/// loading run and the top inset that keeps the interface clear of a notch.

#include <string>

namespace wendmoor::panel_rules {

/// The loading bar after `loaded` of `listLength` panels: loaded / (listLength + 1), so the bar
/// reaches 1 only when the run has finished.
float loadingProgress(int loaded, int listLength);

/// The loading screen's percentage label: value × 100 with two decimals and "%" (0.5 → "50.00%").
std::string progressPercentText(float value);

/// Seconds the loading run still waits once every panel is loaded, `elapsed` seconds after it
/// began: so that the run takes at least about 2.5 s, and no extra wait once it took more than
/// 3 s. Zero or less means "go on in the next frame".
double loadingFinalWait(double elapsed);

/// The notch estimate: 50 on a screen wider than 16:9 (ratio width / height) and wider than
/// 720 pixels, 0 otherwise.
float notchEstimate(int screenWidth, int screenHeight);

/// The inset the top-level layers move down by: the safe area's lower edge when it is 1 pixel
/// or more, the notch estimate otherwise.
float topInset(int screenWidth, int screenHeight, float safeAreaMinY);

} // namespace wendmoor::panel_rules
