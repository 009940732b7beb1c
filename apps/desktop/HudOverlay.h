#pragma once
/// HudOverlay: the stand-in for the game's interface, drawn by the app over the frame: the
/// power bar with "power/ceiling", the player's and the enemy's health bars with their values,
/// the level ("关卡 N") and, while the hero waits at the start, a pulsing tap marker with
/// "点击开始". Without a font the texts are left out and the level shows as pips. The F3 stage
/// strip shows which stage the run is in.

#include "platform/gl/DrawList.h"
#include "platform/gl/FontAtlas.h"

#include <memory>
#include <optional>
#include <string>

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

/// The overlay's texts: one font, its few glyphs baked for the size of the target.
class HudText {
public:
    /// Every character the overlay writes.
    static constexpr const char* kCharacters = "关卡点击开始0123456789/-";
    /// The atlas is baked at this many units high (the level's size; other texts scale it down).
    static constexpr float kBakedUnits = 26;

    /// Reads the font; false, with one logged line, when it cannot (no text is drawn then).
    bool load(const std::string& fontPath);
    bool loaded() const { return font_ != nullptr; }
    /// The glyphs for a target `width` pixels wide, baked again when the width changes the
    /// layout's scale; null without a font.
    const wm::gl::FontAtlas* atlasFor(int width);

private:
    std::shared_ptr<const wm::gl::FontFile> font_;
    std::optional<wm::gl::FontAtlas> atlas_;
    float bakedUnit_ = 0;
};

/// The first CJK font of the system's font folders found, "" when there is none.
std::string defaultHudFont();

/// Appends the overlay for a `width` × `height` target; `seconds` drives the marker's pulse.
/// Texts come from `text` when it has a font.
void fillHud(const HudState& state, int width, int height, float seconds, wm::gl::DrawList& list,
             HudText* text = nullptr);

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
