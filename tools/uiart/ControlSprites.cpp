/*
 * Describes the interface's buttons, panels, bars, marks and icons as shapes computed from
 * distance functions. Small helpers build a shape around a given centre, and the add functions
 * wrap these in paint callbacks together with a name, a size and a border. Nothing is drawn here:
 * a callback runs later, when it is handed a Picture. Coordinates are pixels with y growing
 * downwards, and later fills cover earlier ones, so the order of calls inside a callback matters.
 */
#include "Palette.h"
#include "SpriteArt.h"

namespace wendmoor::uiart {
namespace {

using namespace palette;
using wm::Color;

/// The centre of a sprite's picture.
Vec2 centre(const Picture& p) {
    return {static_cast<float>(p.width()) * 0.5f, static_cast<float>(p.height()) * 0.5f};
}

/// A rounded plate with a darker lip below it, the look of every button.
void plate(Picture& p, Color top, Color lip, float radius) {
    const Vec2 c = centre(p);
    // The inset keeps the ink outline, which grows outwards by kStroke, inside the picture with
    // one pixel to spare.
    const Vec2 half = c - Vec2{kStroke + 1, kStroke + 1};
    p.fill(grow(box(c, half, radius), kStroke), kInk);
    p.fill(box(c, half, radius), lip);
    // Moving the face up by 5 and cutting its half height by 5 keeps its top edge on the lip's top
    // edge and ends it 10 pixels higher, which leaves the lip visible below.
    p.fill(box(c - Vec2{0, 5}, half - Vec2{0, 5}, radius), top);
}

SpriteArt button(const std::string& name, Color top, Color lip) {
    // The callback runs after this function has returned, so it captures the colours by value. The
    // border of 48 on each side leaves a middle of 64 x 16 pixels.
    return {name, 160, 112, {48, 48, 48, 48}, [=](Picture& p) { plate(p, top, lip, 34); }};
}

/// A bar's fill: flat colour with a lighter band along its top.
SpriteArt barFill(const std::string& name, Color fill, Color light) {
    return {name, 64, 40, {18, 18, 18, 18}, [=](Picture& p) {
                p.fill(box({32, 20}, {30, 18}, 16), fill);
                // The band covers y from 7 to 13; intersecting it with the fill's own shape keeps
                // it from spilling over the rounded ends.
                p.fill(intersect(box({32, 20}, {30, 18}, 16), box({32, 10}, {24, 3}, 3)), light);
            }};
}

/// A round icon button: a coloured disc with a light symbol.
SpriteArt roundIcon(const std::string& name, Color disc, const std::function<Sdf(Vec2)>& symbol) {
    // `symbol` is copied into the callback. Callers pass a temporary, so a captured reference
    // would dangle by the time the sprite is painted.
    return {name, 96, 96, {0, 0, 0, 0}, [=](Picture& p) {
                const Vec2 c = centre(p);
                p.outlined(circle(c, 40), disc, kInk);
                p.outlined(symbol(c), kWhite, kInk);
            }};
}

Sdf cross(Vec2 c, float arm, float r) {
    return unite(capsule(c - Vec2{arm, arm}, c + Vec2{arm, arm}, r),
                 capsule(c - Vec2{arm, -arm}, c + Vec2{arm, -arm}, r));
}

// A short and a long stroke that share their lower point, so the joint has no gap. With s = 30
// round (37, 36) the points are (20.5, 37.5), (32.5, 49.5) and (55, 24).
Sdf tick(Vec2 c, float s, float r) {
    return unite(capsule(c + Vec2{-0.55f, 0.05f} * s, c + Vec2{-0.15f, 0.45f} * s, r),
                 capsule(c + Vec2{-0.15f, 0.45f} * s, c + Vec2{0.6f, -0.4f} * s, r));
}

Sdf star(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int k = 0; k < 10; ++k) {
        // Ten corners 36 degrees apart, outer and inner in turn. The first is at -90 degrees,
        // which is straight up because y grows downwards: for centre (32, 34) and outer radius 24
        // it lies at (32, 10).
        const float a = (-90.0f + 36.0f * static_cast<float>(k)) * wm::kDeg2Rad;
        const float r = k % 2 == 0 ? outer : inner;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return polygon(pts);
}

Sdf gear(Vec2 c, float r) {
    Sdf g = circle(c, r);
    // A tooth reaches from r - 2 to r + 10, so it overlaps the disc by 2 pixels and leaves no
    // seam. The hole is cut last, after the teeth are joined on.
    for (int k = 0; k < 8; ++k)
        g = unite(g, rotate(box(c - Vec2{0, r + 4}, {5, 6}, 1.5f), c, 45.0f * static_cast<float>(k)));
    return subtract(g, circle(c, r * 0.4f));
}

Sdf questionMark(Vec2 c, float s) {
    // Joining the upper and right half planes removes only the lower left quarter of the ring. The
    // stem begins near the ring's lowest point, 0.03 s below c, and the dot sits clear beneath it.
    const Sdf hook = intersect(ring(c - Vec2{0, 0.25f * s}, 0.28f * s, 0.16f * s),
                               unite(halfPlane(c - Vec2{0, 0.25f * s}, {0, -1}), halfPlane(c, {1, 0})));
    return unite(unite(hook, capsule(c + Vec2{0.02f * s, 0.03f * s}, c + Vec2{0, 0.2f * s}, 0.08f * s)),
                 circle(c + Vec2{0, 0.42f * s}, 0.1f * s));
}

Sdf lock(Vec2 c, float s) {
    // The arch is cut flat at 0.1 s above c. The legs start at 0.12 s above, so they overlap it,
    // and run down to 0.08 s below, well into the body, whose top is at 0.02 s above. The overlaps
    // make the lock one shape with one outline.
    const Sdf shackle = intersect(ring(c - Vec2{0, 0.12f * s}, 0.24f * s, 0.12f * s),
                                  halfPlane(c - Vec2{0, 0.1f * s}, {0, -1}));
    const Sdf legs = unite(box(c + Vec2{-0.24f * s, -0.02f * s}, {0.06f * s, 0.1f * s}),
                           box(c + Vec2{0.24f * s, -0.02f * s}, {0.06f * s, 0.1f * s}));
    return unite(unite(shackle, legs), box(c + Vec2{0, 0.24f * s}, {0.36f * s, 0.26f * s}, 0.08f * s));
}

void addBasics(std::vector<SpriteArt>& out) {
    // Filled right to the edges with no outline, so stretching it shows no clear margin.
    out.push_back({"UI_White", 16, 16, {6, 6, 6, 6}, [](Picture& p) {
                       p.fill(box({8, 8}, {8, 8}), kWhite);
                   }});
    out.push_back(button("UI_Button_Green", kGreen, kGreenDark));
    out.push_back(button("UI_Button_Yellow", kYellow, kYellowDark));
    out.push_back(button("UI_Button_Blue", kBlue, kBlueDark));
    out.push_back(button("UI_Button_Red", kRed, kRedDark));
    out.push_back(button("UI_Button_Grey", kGrey, kGreyDark));
    out.push_back({"UI_Panel_Bg", 160, 160, {56, 56, 56, 56}, [](Picture& p) {
                       p.outlined(box({80, 80}, {72, 72}, 40), kCream, kInk);
                   }});
    out.push_back({"UI_Panel_Inner", 96, 96, {32, 32, 32, 32}, [](Picture& p) {
                       p.fill(box({48, 48}, {46, 46}, 24), kSand);
                   }});
    out.push_back({"UI_Panel_Header", 160, 96, {48, 40, 48, 40}, [](Picture& p) {
                       plate(p, kYellow, kYellowDark, 30);
                   }});
    out.push_back({"UI_Bar_Back", 64, 40, {18, 18, 18, 18}, [](Picture& p) {
                       p.fill(grow(box({32, 20}, {24, 12}, 10), kStroke), kInk);
                       p.fill(box({32, 20}, {24, 12}, 10), kShade);
                   }});
    out.push_back(
        {"UI_Bar_Frame", 64, 40, {18, 18, 18, 18}, [](Picture& p) {
             // The inside is subtracted rather than painted, so the frame can lie over a bar and
             // leave what is beneath visible. Its box is the same as in UI_Bar_Back, and a change
             // to one needs the same change in the other.
             p.fill(subtract(grow(box({32, 20}, {24, 12}, 10), kStroke), box({32, 20}, {24, 12}, 10)), kInk);
         }});
    out.push_back(barFill("UI_Bar_Fill_Green", kGreen, kGreenLight));
    out.push_back(barFill("UI_Bar_Fill_Red", kRed, kRedLight));
    out.push_back(barFill("UI_Bar_Fill_Blue", kBlue, kBlueLight));
    out.push_back(barFill("UI_Bar_Fill_Yellow", kYellow, kYellowLight));
}

void addMarks(std::vector<SpriteArt>& out) {
    out.push_back(
        {"UI_Jewel", 96, 96, {0, 0, 0, 0}, [](Picture& p) {
             // The gem and both facets are moved up by the same 4 pixels, and the facets meet
             // along the line from (22, 38) to (74, 38); shifting one part alone would break the
             // cut.
             const Sdf gem = polygon({{30, 24}, {66, 24}, {86, 42}, {48, 82}, {10, 42}});
             p.outlined(translate(gem, {0, -4}), kViolet, kInk);
             p.fill(translate(polygon({{30, 24}, {66, 24}, {74, 38}, {22, 38}}), {0, -4}), kVioletLight);
             p.fill(translate(polygon({{22, 38}, {74, 38}, {48, 76}}), {0, -4}), hex("#9A34E0"));
         }});
    out.push_back({"UI_Lock", 96, 96, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(lock({48, 44}, 80), kYellow, kInk);
                       // The keyhole is painted after the lock and spans y from 54 to 76, within
                       // the body, which runs from about 42 to 84.
                       p.fill(unite(circle({48, 60}, 6), box({48, 68}, {3, 8}, 2)), kInk);
                   }});
    out.push_back({"UI_Question", 96, 96, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(questionMark({48, 50}, 80), kWhite, kInk);
                   }});
    out.push_back({"UI_Tick", 96, 96, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(tick({50, 48}, 64, 7), kGreen, kInk);
                   }});
    out.push_back({"UI_Tick_Small", 48, 48, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(tick({25, 24}, 28, 3.5f), kGreen, kInk);
                   }});
    out.push_back({"UI_Cross", 96, 96, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(cross({48, 48}, 22, 7), kRed, kInk);
                   }});
    out.push_back({"UI_Badge_Red", 48, 48, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(circle({24, 24}, 16), kRed, kInk);
                       p.fill(unite(capsule({24, 15}, {24, 25}, 2.5f), circle({24, 32}, 2.5f)), kWhite);
                   }});
    out.push_back({"UI_Badge_Star", 64, 64, {0, 0, 0, 0}, [](Picture& p) {
                       // The centre is 2 pixels below the middle because a star reaches less far
                       // down than up: 24 above, but 24 x cos 36° = 19.4 below. That leaves
                       // margins of 10 and about 10.6.
                       p.outlined(star({32, 34}, 24, 11), kYellow, kInk);
                   }});
    out.push_back({"UI_Badge_Ad", 96, 64, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(box({48, 32}, {38, 24}, 10), kRed, kInk);
                       p.fill(polygon({{40, 20}, {40, 44}, {60, 32}}), kWhite);
                   }});
}

void addLevelMarkers(std::vector<SpriteArt>& out) {
    // The four level markers share one size and disc, so one can replace another without a shift;
    // only colour and symbol differ.
    out.push_back({"UI_Level_Done", 72, 72, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(circle({36, 36}, 26), kGreen, kInk);
                       p.fill(tick({37, 36}, 30, 3.5f), kWhite);
                   }});
    out.push_back({"UI_Level_Current", 72, 72, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(circle({36, 36}, 26), kYellow, kInk);
                       p.fill(circle({36, 36}, 10), kWhite);
                   }});
    out.push_back({"UI_Level_Locked", 72, 72, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(circle({36, 36}, 26), kGrey, kInk);
                       p.fill(lock({36, 34}, 36), kGreyLight);
                   }});
    out.push_back({"UI_Level_Boss", 72, 72, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(circle({36, 36}, 26), kRed, kInk);
                       p.fill(star({36, 37}, 15, 7), kWhite);
                   }});
}

void addToggles(std::vector<SpriteArt>& out) {
    auto track = [](const std::string& name, Color fill) {
        // Radius 28 equals the half height, which makes the ends full half circles. They span 8 to
        // 36 pixels from each side, so they fall just inside the border of 36.
        return SpriteArt{name, 144, 72, {36, 36, 36, 36}, [=](Picture& p) {
                             p.outlined(box({72, 36}, {64, 28}, 28), fill, kInk);
                         }};
    };
    out.push_back(track("UI_Toggle_On", kGreen));
    out.push_back(track("UI_Toggle_Off", kGrey));
    out.push_back({"UI_Toggle_Knob", 64, 64, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(circle({32, 32}, 22), kWhite, kInk);
                   }});
    // A plain disc large enough for rings and radial countdowns drawn at a third of the screen.
    out.push_back({"UI_Disc", 128, 128, {0, 0, 0, 0}, [](Picture& p) {
                       p.fill(circle({64, 64}, 62), kWhite);
                   }});
    out.push_back({"UI_Slider_Handle", 64, 64, {0, 0, 0, 0}, [](Picture& p) {
                       p.outlined(circle({32, 32}, 22), kWhite, kInk);
                       p.fill(circle({32, 32}, 9), kBlue);
                   }});
}

void addIcons(std::vector<SpriteArt>& out) {
    out.push_back(roundIcon("UI_Close", kRed, [](Vec2 c) { return cross(c, 13, 5); }));
    out.push_back(roundIcon("UI_Settings", kBlue, [](Vec2 c) { return gear(c, 16); }));
    out.push_back(roundIcon("UI_Shop", kYellow, [](Vec2 c) {
        // The handle is the upper half of a ring centred on the bag's top edge, at 6 - 14 = -8, so
        // it rises straight from the bag.
        return unite(box(c + Vec2{0, 6}, {18, 14}, 4),
                     intersect(ring(c - Vec2{0, 8}, 10, 6), halfPlane(c - Vec2{0, 8}, {0, -1})));
    }));
    out.push_back(roundIcon("UI_Book", kGreen, [](Vec2 c) {
        // The pages end at -1 and start at +1, and the 2 pixels between them form the spine.
        return unite(box(c + Vec2{-10, 0}, {9, 16}, 2), box(c + Vec2{10, 0}, {9, 16}, 2));
    }));
    out.push_back(roundIcon("UI_Sound", kBlue, [](Vec2 c) {
        // The box overlaps the cone by 3 pixels to join them. The sound wave is only the part of
        // the ring more than 9 pixels right of the centre.
        return unite(unite(box(c + Vec2{-12, 0}, {5, 7}, 1),
                           polygon({c + Vec2{-10, -7}, c + Vec2{2, -16}, c + Vec2{2, 16}, c + Vec2{-10, 7}})),
                     intersect(ring(c + Vec2{2, 0}, 13, 5), halfPlane(c + Vec2{9, 0}, {1, 0})));
    }));
    out.push_back(roundIcon("UI_Vibrate", kViolet, [](Vec2 c) {
        return subtract(box(c, {10, 17}, 4), box(c, {5, 11}, 1));
    }));
    out.push_back(roundIcon("UI_Home", kGreen, [](Vec2 c) {
        // The walls begin at 8 - 11 = -3, one pixel above the roof's base at -2, so both get a
        // single outline.
        return unite(polygon({c + Vec2{-20, -2}, c + Vec2{0, -20}, c + Vec2{20, -2}}),
                     box(c + Vec2{0, 8}, {13, 11}, 2));
    }));
    out.push_back(roundIcon("UI_Play", kGreen, [](Vec2 c) {
        // The triangle reaches 16 to the right but 9 to the left, which puts its centroid within a
        // pixel of the disc's centre.
        return polygon({c + Vec2{-9, -15}, c + Vec2{-9, 15}, c + Vec2{16, 0}});
    }));
    out.push_back(
        {"UI_Arrow", 64, 64, {0, 0, 0, 0}, [](Picture& p) {
             p.outlined(polygon({{18, 10}, {46, 32}, {18, 54}, {18, 42}, {30, 32}, {18, 22}}), kWhite, kInk);
         }});
    out.push_back(
        {"UI_Hand", 96, 96, {0, 0, 0, 0}, [](Picture& p) {
             // The smooth union rounds the corner where the finger meets the palm, where a plain
             // one would leave a crease.
             const Sdf hand = smoothUnite(capsule({42, 22}, {42, 56}, 8), box({52, 68}, {20, 16}, 10), 6);
             p.outlined(hand, kWhite, kInk);
         }});
}

} // namespace

// The order of these calls, and of the sprites within them, decides where buildAtlas places each
// sprite. Names must be unique across the whole atlas, not only within one group, or the build
// fails.
void addControlSprites(std::vector<SpriteArt>& out) {
    addBasics(out);
    addMarks(out);
    addLevelMarkers(out);
    addToggles(out);
    addIcons(out);
}

} // namespace wendmoor::uiart
