#include "Palette.h"
#include "SpriteArt.h"

namespace wendmoor::uiart {

void addPortraits(std::vector<SpriteArt>&) {}
void addHats(std::vector<SpriteArt>&) {}

} // namespace wendmoor::uiart
