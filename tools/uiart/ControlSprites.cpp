#include "Palette.h"
#include "SpriteArt.h"

namespace wendmoor::uiart {

void addControlSprites(std::vector<SpriteArt>&) {}

} // namespace wendmoor::uiart
