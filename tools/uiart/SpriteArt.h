#pragma once
/// SpriteArt: one sprite of an atlas, its size, slicing border and the recipe that paints it.

#include "Picture.h"

#include <functional>
#include <string>
#include <vector>

namespace wendmoor::uiart {

struct SpriteArt {
    std::string name;
    int width = 0, height = 0;
    /// Left, bottom, right, top pixels a sliced image keeps (all 0 for plain sprites).
    wm::Vec4 border{0, 0, 0, 0};
    std::function<void(Picture&)> paint;
};

/// The twelve element badges, "UI_Elements_<type>".
void addElementIcons(std::vector<SpriteArt>& out);
/// Buttons, bars, panels, toggles, marks, badges, level markers and icons.
void addControlSprites(std::vector<SpriteArt>& out);
/// The character portraits "UI_Char_<n>".
void addPortraits(std::vector<SpriteArt>& out);
/// The hats "UI_Hat_<n>".
void addHats(std::vector<SpriteArt>& out);

} // namespace wendmoor::uiart
