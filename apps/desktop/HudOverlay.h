#pragma once
/// HudOverlay: the text-free stand-in for the game's interface, drawn by the app as flat
/// rectangles over the frame: the power bar, the player's and the enemy's health bars, the
/// level number as pips and, while the hero waits at the start, a pulsing tap marker. The F3
/// stage strip shows which stage the run is in.

#include "platform/gl/DrawList.h"

namespace wendmoor::desktop {

/// What the overlay shows, read from the game each frame. Maximums of 0 hide their bar.
struct HudState {
    int power = 0;
    int powerMax = 0;
    int playerHp = 0;
    int playerMaxHp = 0;
    int enemyHp = 0;
    int enemyMaxHp = 0;
    /// 1-based; 0 hides the pips.
    int level = 0;
    /// The hero stands ready and a tap starts the run.
    bool waitingForTap = false;
};

/// Stages the strip knows, in the order of a run (an unknown stage lights no cell).
inline constexpr int kStageCount = 5;

/// Appends the overlay for a `width` × `height` target; `seconds` drives the marker's pulse.
void fillHud(const HudState& state, int width, int height, float seconds, wm::gl::DrawList& list);

/// Appends the stage strip under the frame-time graph: one cell per stage, `stage` lit.
void fillStageStrip(int stage, int width, int height, wm::gl::DrawList& list);

/// Level pips: tens as tall pips, then units as short ones (23 → two tall, three short).
struct LevelPips {
    int tens = 0;
    int units = 0;
};
LevelPips levelPips(int level);

/// The filled share of a bar, 0…1 (0 when `max` is not positive).
float barFraction(int value, int max);

} // namespace wendmoor::desktop
