/*
 * Holds the painting recipes for character portraits and hats, all on 128 by 128 sprites.
 * addPortraits stores closures that hand a row of kPortraits to paintPortrait, which picks the
 * hair shape through hairFor; addHats stores the hat functions themselves. Shapes are stacked from
 * back to front, so the order of calls decides what hides what.
 */
#include "Palette.h"
#include "SpriteArt.h"

namespace wendmoor::uiart {
namespace {

using namespace palette;
using wm::Color;

struct Portrait {
    Color background, hair, eyes;
    /// 0 short, 1 long, 2 spiky, 3 bun, 4 hood, 5 mask.
    int style;
};

// The six characters, in the order of the character table.
const Portrait kPortraits[] = {
    {hex("#FF7A45"), hex("#B8321E"), kInk, 2}, {hex("#4FC3E8"), hex("#1F5E8C"), kInk, 1},
    {hex("#A0703A"), hex("#4A3222"), kInk, 0}, {hex("#BFE6FF"), hex("#E8F6FF"), kInk, 3},
    {hex("#FFD23A"), hex("#6A4CC4"), kInk, 2}, {hex("#5B3A9E"), hex("#241C38"), kWhite, 5},
};

// Returns only the outline of the hair behind the head; paintPortrait covers its middle with the
// face. Style 0 and any unlisted number get the default, a cap cut off below y = 56.
Sdf hairFor(int style) {
    switch (style) {
    case 1:
        return unite(circle({64, 58}, 34), box({64, 80}, {34, 24}, 10));
    case 2:
        return unite(circle({64, 56}, 30),
                     polygon({{30, 56}, {40, 22}, {52, 36}, {64, 16}, {76, 36}, {88, 22}, {98, 56}}));
    case 3:
        return unite(circle({64, 56}, 30), circle({64, 22}, 13));
    case 4:
        return box({64, 60}, {36, 38}, 30);
    case 5:
        return unite(circle({64, 56}, 31), box({64, 44}, {34, 10}, 6));
    default:
        return intersect(circle({64, 60}, 32), halfPlane({64, 56}, {0, -1}));
    }
}

void paintPortrait(Picture& p, const Portrait& c) {
    p.outlined(circle({64, 64}, 56), c.background, kInk);
    p.outlined(hairFor(c.style), c.hair, kInk);
    p.outlined(box({64, 72}, {24, 26}, 20), kSkin, kInk);
    // The fringe over the face.
    if (c.style != 5)
        p.fill(intersect(box({64, 72}, {24, 26}, 20), halfPlane({64, 56}, {0, -1})), c.hair);
    else
        p.fill(intersect(box({64, 72}, {24, 26}, 20), box({64, 86}, {30, 10})), c.hair);
    // The eyes field counts only for style 5; other styles use ink whatever the table says.
    const Color eye = c.style == 5 ? c.eyes : kInk;
    p.fill(capsule({54, 68}, {54, 74}, 3.5f), eye);
    p.fill(capsule({74, 68}, {74, 74}, 3.5f), eye);
}

void noHat(Picture& p) {
    p.outlined(subtract(circle({64, 64}, 40), circle({64, 64}, 28)), kGreyLight, kInk);
    p.outlined(rotate(box({64, 64}, {36, 6}, 3), {64, 64}, 45), kGreyLight, kInk);
}

void strawHat(Picture& p) {
    p.outlined(box({64, 84}, {52, 9}, 9), hex("#F2C462"), kInk);
    p.outlined(box({64, 62}, {28, 22}, 16), hex("#F2C462"), kInk);
    p.fill(box({64, 74}, {28, 5}), kRed);
}

void cowboyHat(Picture& p) {
    // Brim and crown are merged before outlining, so no ink line runs between them, unlike the
    // straw hat, whose parts are outlined separately.
    p.outlined(smoothUnite(box({64, 86}, {52, 8}, 8), box({64, 62}, {26, 24}, 12), 10), hex("#A86A3A"), kInk);
    p.fill(box({64, 74}, {26, 4}), hex("#5A3A22"));
}

void crown(Picture& p) {
    p.outlined(polygon({{24, 92}, {24, 44}, {44, 64}, {64, 34}, {84, 64}, {104, 44}, {104, 92}}), kYellow,
               kInk);
    p.fill(circle({64, 76}, 7), kRed);
    p.fill(circle({40, 80}, 5), kBlue);
    p.fill(circle({88, 80}, 5), kBlue);
}

void topHat(Picture& p) {
    p.outlined(box({64, 92}, {48, 7}, 6), kShade, kInk);
    p.outlined(box({64, 58}, {26, 30}, 5), kShade, kInk);
    p.fill(box({64, 78}, {26, 6}), kRed);
}

void helmet(Picture& p) {
    p.outlined(intersect(circle({64, 80}, 44), halfPlane({64, 84}, {0, -1})), kGreyLight, kInk);
    // The rim spans y 81 to 95 and hides the dome's flat cut at y = 84, so it must follow the
    // dome.
    p.outlined(box({64, 88}, {48, 7}, 5), kGrey, kInk);
    p.fill(box({64, 58}, {5, 22}, 3), kGrey);
}

} // namespace

void addPortraits(std::vector<SpriteArt>& out) {
    for (std::size_t i = 0; i < std::size(kPortraits); ++i) {
        const Portrait c = kPortraits[i];
        // The row number gives the sprite name, starting at 1, so reordering kPortraits renames
        // the sprites. The closure keeps its own copy of the row.
        out.push_back({"UI_Char_" + std::to_string(i + 1), 128, 128, {0, 0, 0, 0}, [c](Picture& p) {
                           paintPortrait(p, c);
                       }});
    }
}

void addHats(std::vector<SpriteArt>& out) {
    // Position sets the name here too: noHat becomes UI_Hat_1 and helmet UI_Hat_6. Add new hats at
    // the end to keep the existing names.
    void (*const hats[])(Picture&) = {noHat, strawHat, cowboyHat, crown, topHat, helmet};
    for (std::size_t i = 0; i < std::size(hats); ++i)
        out.push_back({"UI_Hat_" + std::to_string(i + 1), 128, 128, {0, 0, 0, 0}, hats[i]});
}

} // namespace wendmoor::uiart
