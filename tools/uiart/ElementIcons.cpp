/*
 * Builds the recipes for a set of round element badges. addElementIcons turns each row of
 * kElements into a SpriteArt whose closure calls that row's paint function with its two colours.
 * Each paint function first calls badge to lay the disc, then draws a symbol over it. Later calls
 * cover earlier ones, so statement order is layer order. Nothing is painted until a stored closure
 * is given a Picture.
 */
#include "Palette.h"
#include "SpriteArt.h"

namespace wendmoor::uiart {
namespace {

using namespace palette;
// Middle of the 128 by 128 sprites that addElementIcons asks for. The shapes below also use
// absolute pixels, so a new sprite size means moving them all.
constexpr Vec2 kC{64, 64};

/// A direction on the picture (degrees clockwise from the right, y down).
Vec2 dir(float degrees) {
    return {std::cos(degrees * wm::kDeg2Rad), std::sin(degrees * wm::kDeg2Rad)};
}

// With its outline the disc reaches 52 + 6 = 58 pixels from the centre, which leaves 6 clear
// pixels at the sprite's edge.
void badge(Picture& p, wm::Color fill) {
    p.outlined(circle(kC, 52), fill, kInk);
}

void fire(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    p.outlined(smoothUnite(circle({64, 80}, 22), polygon({{43, 74}, {85, 74}, {70, 22}}), 8), light, kInk);
    p.fill(smoothUnite(circle({64, 86}, 10), polygon({{55, 84}, {73, 84}, {66, 58}}), 5), badgeColor);
}

void ice(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    // A capsule through the centre makes two opposite arms, so 90, 30 and 150 degrees together
    // give six arms 60 degrees apart.
    Sdf flake = capsule(kC - dir(90) * 32.0f, kC + dir(90) * 32.0f, 4);
    for (float a : {30.0f, 150.0f})
        flake = unite(flake, capsule(kC - dir(a) * 32.0f, kC + dir(a) * 32.0f, 4));
    for (int k = 0; k < 6; ++k) {
        const float a = 30.0f + 60.0f * static_cast<float>(k);
        // Two barbs leave each arm 20 pixels out. For k = 0, a is 30 and the point is about (81.3,
        // 74), with barbs heading off at 80 and -20 degrees.
        const Vec2 at = kC + dir(a) * 20.0f;
        flake = unite(flake, capsule(at, at + dir(a + 50) * 10.0f, 3.5f));
        flake = unite(flake, capsule(at, at + dir(a - 50) * 10.0f, 3.5f));
    }
    p.outlined(flake, light, kInk);
}

void water(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    p.outlined(smoothUnite(circle({64, 78}, 24), polygon({{42, 70}, {86, 70}, {64, 24}}), 6), light, kInk);
    p.fill(capsule({52, 74}, {50, 84}, 3.5f), kWhite);
}

void thunder(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    p.outlined(polygon({{72, 20}, {40, 70}, {60, 70}, {52, 108}, {88, 54}, {68, 54}, {80, 20}}), light, kInk);
}

void wind(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    Sdf s = capsule({30, 48}, {80, 48}, 4);
    // The right half of a rim curls up from the line's end: its lowest point is 38 + 10 = 48, the
    // line's own y, and its width 8 is twice the capsule's radius, so the stroke keeps its
    // thickness.
    s = unite(s, intersect(ring({80, 38}, 10, 8), halfPlane({80, 38}, {1, 0})));
    s = unite(s, capsule({24, 66}, {96, 66}, 4));
    s = unite(s, capsule({36, 84}, {72, 84}, 4));
    s = unite(s, intersect(ring({72, 94}, 10, 8), halfPlane({72, 94}, {1, 0})));
    p.outlined(s, light, kInk);
}

void earth(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    const Sdf hills = polygon({{24, 94}, {52, 40}, {68, 64}, {80, 50}, {104, 94}});
    p.outlined(hills, light, kInk);
    // Keeps the part of the hills above y = 56, which whitens both peaks (y 40 and 50).
    // Intersecting with the hills stops the white from spilling over the ink.
    p.fill(intersect(hills, halfPlane({0, 56}, {0, -1})), kWhite);
}

void wood(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    // The overlap of two big circles is a lens along the falling diagonal, about 24 pixels thick,
    // with tips near (39, 39) and (89, 89). The stem starts at (86, 86), inside it, so the two
    // join.
    const Sdf leaf = intersect(circle({98, 30}, 60), circle({30, 98}, 60));
    p.outlined(unite(leaf, capsule({86, 86}, {98, 98}, 4)), light, kInk);
    p.fill(capsule({46, 46}, {82, 82}, 3), kInk);
}

void light(Picture& p, wm::Color badgeColor, wm::Color lightColor) {
    badge(p, badgeColor);
    Sdf sun = circle(kC, 19);
    for (int k = 0; k < 8; ++k) {
        const Vec2 d = dir(45.0f * static_cast<float>(k));
        sun = unite(sun, capsule(kC + d * 30.0f, kC + d * 38.0f, 4));
    }
    p.outlined(sun, lightColor, kInk);
}

void dark(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    p.outlined(subtract(circle({60, 66}, 30), circle({78, 52}, 25)), light, kInk);
    // Outlined in a call of its own, after the moon, so that its ink separates it from the
    // crescent where they overlap.
    p.outlined(polygon({{86, 70}, {90, 80}, {100, 84}, {90, 88}, {86, 98}, {82, 88}, {72, 84}, {82, 80}}),
               light, kInk);
}

void poison(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    const Sdf flask =
        unite(unite(circle({64, 80}, 24), box({64, 48}, {9, 14}, 2)), box({64, 32}, {15, 4}, 3));
    p.outlined(flask, light, kInk);
    p.fill(circle({56, 84}, 6), badgeColor);
    p.fill(circle({72, 76}, 4), badgeColor);
    p.fill(circle({66, 92}, 3), badgeColor);
}

void metal(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    Sdf gear = circle(kC, 26);
    for (int k = 0; k < 8; ++k)
        gear = unite(gear, rotate(box({64, 30}, {7, 9}, 2), kC, 45.0f * static_cast<float>(k)));
    // The hole is cut before outlining, so the ink also grows 6 pixels into it and the badge shows
    // through a circle of radius 10 - 6 = 4.
    p.outlined(subtract(gear, circle(kC, 10)), light, kInk);
}

void lava(Picture& p, wm::Color badgeColor, wm::Color light) {
    badge(p, badgeColor);
    const wm::Color rock = hex("#5A2A1E");
    p.outlined(polygon({{26, 98}, {50, 56}, {78, 56}, {102, 98}}), rock, kInk);
    p.outlined(smoothUnite(smoothUnite(circle({64, 46}, 10), circle({58, 33}, 8), 6), circle({68, 22}, 6), 6),
               light, kInk);
    // Painted last, to cover the plume's ink at the mountain's top edge and join the plume to the
    // stream.
    p.fill(polygon({{56, 56}, {72, 56}, {69, 80}, {62, 70}}), light);
}

struct Element {
    const char* type;
    wm::Color badge, light;
    void (*paint)(Picture&, wm::Color, wm::Color);
};

// Badge colours follow the elements' colours in the world, set for contrast with the ink.
const Element kElements[] = {
    {"Fire", hex("#FF5A2A"), hex("#FFD34D"), fire},   {"Ice", hex("#45C8F5"), hex("#F2FCFF"), ice},
    {"Water", hex("#2E74F2"), hex("#9ED8FF"), water}, {"Thunder", hex("#FFCF26"), hex("#FFFBE6"), thunder},
    {"Wind", hex("#4FD6A0"), hex("#E9FFF6"), wind},   {"Earth", hex("#B0703A"), hex("#E8C48C"), earth},
    {"Wood", hex("#3FB24A"), hex("#BDF58F"), wood},   {"Light", hex("#FFB931"), hex("#FFF6C4"), light},
    {"Dark", hex("#5B2A9E"), hex("#D6B8FF"), dark},   {"Poison", hex("#86C92A"), hex("#E6FF9A"), poison},
    {"Metal", hex("#8C98A8"), hex("#E4E9F0"), metal}, {"Lava", hex("#D8361A"), hex("#FFA21F"), lava},
};

} // namespace

void addElementIcons(std::vector<SpriteArt>& out) {
    for (const Element& e : kElements) {
        out.push_back({std::string("UI_Elements_") + e.type, 128, 128, {0, 0, 0, 0}, [e](Picture& p) {
                           e.paint(p, e.badge, e.light);
                       }});
    }
}

} // namespace wendmoor::uiart
