/*
 * Turns a LevelPlan into one picture. The plan's points become marks with margins; the marks give
 * the z range, which is cut into equal columns, and the width of each column, and from these the
 * canvas is sized. MapPainter then paints the whole plan once per column, clipped to that column's
 * rectangle, so no shape has to be split at a cut. The header, scale bar and legend go around the
 * map, and the legend calls the same symbol functions as the map. Ground points are metres with y
 * forward, picture points are pixels with y downwards, and Column converts between them.
 */
#include "LevelPreview.h"

#include "track/TrackRules.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace wendmoor::preview {

namespace {

const wm::Color kPaper = hexColor("#F4F1EA");
const wm::Color kGrass = hexColor("#DCE6CC");
const wm::Color kInk = hexColor("#23262B");
const wm::Color kMuted = hexColor("#5E636B");
const wm::Color kRoadEdge = hexColor("#C9D1DC");
const wm::Color kLane = hexColor("#FFFFFFB0");
const wm::Color kCrystal = hexColor("#2FC6F5");
const wm::Color kPill = hexColor("#FF5FA8");
const wm::Color kBarrel = hexColor("#A0522D");
const wm::Color kChest = hexColor("#E3A82B");
const wm::Color kGood = hexColor("#1F9D45");
const wm::Color kBad = hexColor("#D7332F");
const wm::Color kWall = hexColor("#8C8276");
const wm::Color kHole = hexColor("#17171B");
const wm::Color kTrampoline = hexColor("#7A4DE0");
const wm::Color kWheel = hexColor("#E9B949");
const wm::Color kRocket = hexColor("#EE5A24");
const wm::Color kStart = hexColor("#2E7BFF");
const wm::Color kWhite{1, 1, 1, 1};
const wm::Color kBlack{0, 0, 0, 1};

// Layout sizes in pixels. The header's two text lines have baselines at 38 and 62, inside its 70.
// Below the map, the scale bar ends at 26 and its numbers stand at 40, inside the footer's 44.
constexpr float kMargin = 16;
constexpr float kHeader = 70;
constexpr float kFooter = 44;
constexpr float kGap = 14;
constexpr float kLegendWidth = 250;
/// Metres of ground shown around everything the template holds.
constexpr float kPad = 3;
/// Metres between two distance ticks, and between two labelled ones.
constexpr float kTick = 10;
constexpr float kLabelEvery = 50;

wm::Color withAlpha(wm::Color c, float a) {
    c.a = a;
    return c;
}

// Turns by 90 degrees and keeps the length. On the ground it takes right (1, 0) to forward (0, 1);
// in pixels, where y points down, it takes up (0, -1) to right (1, 0).
wm::Vec2 perpendicular(wm::Vec2 v) {
    return {-v.y, v.x};
}

// The symbols, shared by the map and its legend. Sizes are pixels.

void drawCrystal(Canvas& c, wm::Vec2 at, float r) {
    c.fillPolygon({at + wm::Vec2(0, -r), at + wm::Vec2(r * 0.75f, 0), at + wm::Vec2(0, r),
                   at + wm::Vec2(-r * 0.75f, 0)},
                  kCrystal);
}

void drawPill(Canvas& c, wm::Vec2 at, float r) {
    c.fillCircle(at, r, kPill);
    c.fillRect(at.x - r, at.y - r * 0.15f, at.x + r, at.y + r * 0.15f, kWhite);
}

// The larger ink square goes first, so that one pixel of it stays visible as an outline.
void drawBox(Canvas& c, wm::Vec2 at, float r, wm::Color fill) {
    c.fillRect(at.x - r - 1, at.y - r - 1, at.x + r + 1, at.y + r + 1, kInk);
    c.fillRect(at.x - r, at.y - r, at.x + r, at.y + r, fill);
}

void drawRoller(Canvas& c, wm::Vec2 at, float r) {
    c.fillCircle(at, r + 1, kInk);
    c.fillCircle(at, r, kBarrel);
    c.fillCircle(at, r * 0.4f, kInk);
}

// `heading` must be a unit vector in pixels, since the shape is scaled along it. The third corner
// lies only half a radius behind the centre, which notches the tail.
void drawRocket(Canvas& c, wm::Vec2 at, wm::Vec2 heading, float r) {
    const wm::Vec2 side = perpendicular(heading);
    c.fillPolygon({at + heading * r * 1.3f, at - heading * r + side * r * 0.8f, at - heading * r * 0.5f,
                   at - heading * r - side * r * 0.8f},
                  kRocket);
}

// `tip` is the foremost point, not the centre: the body reaches `size` pixels back from it and is
// 1.2 times `size` wide at its base.
void drawArrowHead(Canvas& c, wm::Vec2 tip, wm::Vec2 heading, float size, wm::Color color) {
    const wm::Vec2 side = perpendicular(heading);
    c.fillPolygon({tip, tip - heading * size + side * size * 0.6f, tip - heading * size - side * size * 0.6f},
                  color);
}

void drawStand(Canvas& c, wm::Vec2 at, float r, wm::Color color, std::string_view letter) {
    c.fillCircle(at, r + 1, kWhite);
    c.fillCircle(at, r, color);
    c.text(letter, at.x, at.y + r * 0.45f, r * 1.3f, kWhite, Align::Centre);
}

/// A gate: the element icon ringed in green (a picked element) or red (the wrong one).
void drawGate(Canvas& c, const PreviewStyle& style, const std::string& type, bool correct, wm::Vec2 at,
              float r) {
    // Drawn first and 2.5 pixels larger than the icon; what the icon leaves uncovered is the ring.
    c.fillCircle(at, r + 2.5f, correct ? kGood : kBad);
    // An icon function in the style takes precedence. Without one the disc gets its colour from
    // elementColor, or white if that is unset too.
    if (style.icon)
        style.icon(c, type, at, r);
    else
        defaultElementIcon(c, style.elementColor ? style.elementColor(type) : kWhite, type, at, r);
}

/// Every ground point the picture must show, with the margin it needs around it.
struct Mark {
    Ground at;
    float margin;
    /// Along z, when it differs (the road's side margin is only sideways).
    float zMargin = -1;
    // A negative zMargin means "not given", so 0 remains a usable margin along z.
    float alongZ() const { return zMargin < 0 ? margin : zMargin; }
};

// What the map draws away from the road needs a mark here, or its column may be too narrow and
// clip it. A 4 m road asks for 2 + 2.5 = 4.5 m on each side of its centre, but just 1 m along z.
std::vector<Mark> marksOf(const LevelPlan& plan) {
    std::vector<Mark> marks;
    for (const RoadPoint& p : plan.road)
        marks.push_back(
            {p.centre, plan.roadWidth / 2 + 2.5f, 1}); // the distance labels stand beside the road
    for (const PlanItem& i : plan.items)
        marks.push_back({i.at, i.radius});
    for (const PlanGate& g : plan.gates)
        marks.push_back({g.at, 1});
    for (const PlanArea& a : plan.areas)
        for (Ground g : a.corners)
            marks.push_back({g, 0});
    for (const PlanWheel& w : plan.wheels)
        marks.push_back({w.at, w.radius});
    for (const PlanMover& m : plan.movers) {
        marks.push_back({m.body, 1});
        for (Ground g : m.path)
            marks.push_back({g, 0});
    }
    for (const std::optional<Ground>& g : {plan.start, plan.finish, plan.playerStand, plan.enemyStand})
        if (g) marks.push_back({*g, 1});
    return marks;
}

/// The ground a stretch of world z needs: x from `minX` to `maxX`, with the pad around it.
struct Extent {
    // Starts inside out, so that the first mark replaces all four limits. If no mark falls in the
    // stretch, minX stays above maxX, which drawPreview tests for.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};

// A mark counts when it overlaps the stretch with its margin: one at z 66 with a margin of 1
// widens the columns on both sides of a cut at 66.3. The pad is added to x alone; z ends at the
// marks' own margins.
Extent extentOf(const std::vector<Mark>& marks, float fromZ, float toZ) {
    Extent e;
    for (const Mark& m : marks) {
        if (m.at.y + m.alongZ() < fromZ || m.at.y - m.alongZ() > toZ) continue;
        e.minX = std::min(e.minX, m.at.x - m.margin);
        e.maxX = std::max(e.maxX, m.at.x + m.margin);
        e.minZ = std::min(e.minZ, m.at.y - m.alongZ());
        e.maxZ = std::max(e.maxZ, m.at.y + m.alongZ());
    }
    e.minX -= kPad;
    e.maxX += kPad;
    return e;
}

/// One column of the map: a stretch of world z drawn into a rectangle of the picture.
struct Column {
    float left, top, width, height;
    float minX, topZ, scale;
    // z is flipped, because forward is up in the picture. With left 16, top 70, minX -7.5, topZ 80
    // and 8 pixels per metre, the ground point (0, 0) lands at (16 + 60, 70 + 640) = (76, 710).
    wm::Vec2 at(Ground g) const { return {left + (g.x - minX) * scale, top + (topZ - g.y) * scale}; }
};

class MapPainter {
public:
    // Keeps references, so the canvas, the plan and the style must outlive the painter.
    MapPainter(Canvas& canvas, const LevelPlan& plan, const PreviewStyle& style)
        : c_(canvas), plan_(plan), style_(style), s_(style.pixelsPerMetre) {}

    void column(const Column& col) {
        // px() converts through col_, so it has to be set before anything is drawn.
        col_ = col;
        c_.clip(col.left, col.top, col.left + col.width, col.top + col.height);
        c_.fillRect(col.left, col.top, col.left + col.width, col.top + col.height, kGrass);
        // Later layers cover earlier ones: obstacles lie on the road, and the gates come last so
        // that no other symbol hides their element.
        road();
        areas();
        distances();
        finishAndStart();
        movers();
        wheels();
        items();
        gates();
        // The clip must not outlast the column: the scale bar and the legend are drawn outside it.
        c_.noClip();
    }

private:
    wm::Vec2 px(Ground g) const { return col_.at(g); }
    // For lengths, where px() is for points. Both must use one scale; drawPreview fills
    // Column::scale from the same pixelsPerMetre.
    float metres(float m) const { return m * s_; }

    /// A line beside the road's centre, `offset` metres to the right.
    std::vector<wm::Vec2> alongRoad(float offset) const {
        std::vector<wm::Vec2> line;
        for (const RoadPoint& p : plan_.road)
            line.push_back(px(p.centre + p.right * offset));
        return line;
    }

    void road() {
        const float half = plan_.roadWidth / 2;
        // The outline runs up the left edge and back down the right one, hence the reversed
        // insert. Two road points give L0, L1, R1, R0; without the reversal the polygon would
        // cross itself.
        std::vector<wm::Vec2> strip = alongRoad(-half);
        const std::vector<wm::Vec2> right = alongRoad(half);
        strip.insert(strip.end(), right.rbegin(), right.rend());
        c_.fillPolygon(strip, plan_.roadColor);
        c_.polyline(alongRoad(-half), 1.5f, kRoadEdge);
        c_.polyline(alongRoad(half), 1.5f, kRoadEdge);
        // Draws the inner boundaries only, so a single lane gets none. For a 4 m road with 4 lanes
        // the offsets are -1, 0 and 1.
        for (int k = 1; k < plan_.lanes; ++k)
            c_.polyline(alongRoad(-half + plan_.roadWidth * float(k) / float(plan_.lanes)), 1.2f, kLane,
                        metres(1.5f));
    }

    void areas() {
        for (const PlanArea& a : plan_.areas) {
            std::vector<wm::Vec2> corners;
            for (Ground g : a.corners)
                corners.push_back(px(g));
            switch (a.kind) {
            case PlanArea::Kind::Hole:
                c_.fillPolygon(corners, kHole);
                break;
            case PlanArea::Kind::Wall:
                c_.fillPolygon(corners, kWall);
                // The outline is an open line until the first corner is repeated. The fill above
                // takes the corners without the repeat. This needs an area with at least one
                // corner.
                corners.push_back(corners.front());
                c_.polyline(corners, 1.5f, kInk);
                break;
            case PlanArea::Kind::Trampoline: {
                c_.fillPolygon(corners, kTrampoline);
                // The average of the corners, in pixels. The speed is written half a road width
                // and 4 pixels to its right, which is beside the road for a trampoline centred on
                // a straight stretch.
                wm::Vec2 centre{0, 0};
                for (wm::Vec2 p : corners)
                    centre += p / float(corners.size());
                c_.text(fmt::format("↑{:g}", a.power), centre.x + metres(plan_.roadWidth / 2) + 4,
                        centre.y + 4, 11, kTrampoline);
                break;
            }
            case PlanArea::Kind::Landing:
                corners.push_back(corners.front());
                c_.polyline(corners, 1.2f, kTrampoline, 3);
                break;
            }
        }
    }

    void distances() {
        const float half = plan_.roadWidth / 2;
        // The next distance due for a tick. Its tick goes to the first road point at or past it,
        // and the label shows the round distance: a point at 50.3 m is labelled 50.
        float next = kTick;
        for (std::size_t i = 1; i < plan_.road.size(); ++i) {
            const RoadPoint& p = plan_.road[i];
            if (p.distance < next) continue;
            const bool labelled = std::fmod(next, kLabelEvery) < 0.5f;
            const wm::Vec2 edge = px(p.centre - p.right * half);
            const wm::Vec2 out = px(p.centre - p.right * (half + (labelled ? 0.9f : 0.5f)));
            c_.line(edge, out, labelled ? 1.5f : 1.0f, kMuted);
            if (labelled) {
                // Right-aligned, so that longer numbers grow away from the road, into the side
                // margin that marksOf reserves.
                const wm::Vec2 label = px(p.centre - p.right * (half + 1.1f));
                c_.text(fmt::format("{:.0f}", next), label.x, label.y + 4, 11, kMuted, Align::Right);
            }
            next += kTick;
        }
    }

    void finishAndStart() {
        if (plan_.finish) {
            const Ground across = plan_.finishRight * (plan_.finishWidth / 2);
            // For finishRight (1, 0) this is (0, -0.45), pointing back towards the start. Row 0
            // multiplies it by -1 and so lies 0.45 m beyond the line, row 1 by 1 and lies in front
            // of it.
            const Ground ahead = perpendicular(plan_.finishRight) * -0.45f;
            constexpr int kChecks = 8;
            for (int row = 0; row < 2; ++row)
                for (int k = 0; k < kChecks; ++k) {
                    // The checks divide -1 to 1 across the line: k = 0 runs from -1 to -0.75,
                    // which is 0.5 m of a 4 m line.
                    const float u0 = float(k) / kChecks * 2 - 1, u1 = float(k + 1) / kChecks * 2 - 1;
                    const Ground back = *plan_.finish + ahead * float(row * 2 - 1);
                    c_.fillPolygon({px(back + across * u0), px(back + across * u1),
                                    px(*plan_.finish + across * u1), px(*plan_.finish + across * u0)},
                                   (k + row) % 2 ? kBlack : kWhite);
                }
        }
        // The lower limit keeps the letters legible: at 8 pixels per metre 0.6 m would be 4.8
        // pixels, so 6 is used.
        const float r = std::max(metres(0.6f), 6.0f);
        if (plan_.playerStand) drawStand(c_, px(*plan_.playerStand), r, kStart, "H");
        if (plan_.enemyStand) drawStand(c_, px(*plan_.enemyStand), r, kBad, "E");
        if (plan_.start) {
            const wm::Vec2 at = px(*plan_.start);
            // The tip is 1.4 r above the start point and the base 0.8 r below it, so the arrow
            // covers the point. It points up the picture whichever way the road turns.
            drawArrowHead(c_, at + wm::Vec2(0, -r * 1.4f), {0, -1}, r * 2.2f, kStart);
        }
    }

    void movers() {
        for (const PlanMover& m : plan_.movers) {
            const wm::Color color = m.kind == PlanMover::Kind::Rocket ? kRocket : kBarrel;
            std::vector<wm::Vec2> path;
            for (Ground g : m.path)
                path.push_back(px(g));
            c_.polyline(path, 1.5f, withAlpha(color, 0.85f), 5);
            // Worked out from pixel points, so the flip of z is already in it. Up is the fallback
            // for a path with no direction.
            wm::Vec2 heading{0, -1};
            if (path.size() >= 2) {
                const wm::Vec2 end = path.back(), before = path[path.size() - 2];
                // A zero-length segment is skipped, because normalising it would divide by zero;
                // the previous heading then stays.
                if (glm::length(end - before) > 0) heading = glm::normalize(end - before);
                drawArrowHead(c_, end, heading, 8, color);
                // The arrow head used the last segment. The body waits before the path is
                // travelled, so the rocket is turned along the first one.
                const wm::Vec2 first = path[1] - path[0];
                if (glm::length(first) > 0) heading = glm::normalize(first);
            }
            const float r = std::max(metres(0.45f), 4.5f);
            if (m.kind == PlanMover::Kind::Rocket)
                drawRocket(c_, px(m.body), heading, r * 1.3f);
            else
                drawRoller(c_, px(m.body), r);
        }
    }

    void wheels() {
        for (const PlanWheel& w : plan_.wheels) {
            c_.strokeCircle(px(w.at), metres(w.radius), 2, kWheel);
            for (int k = 0; k < w.riders; ++k) {
                // Spreads the riders evenly, starting at the right of the hub. With 4 riders, k =
                // 1 gives a quarter turn and lies below it, as y points down.
                const float a = wm::kPi * 2 * float(k) / float(std::max(w.riders, 1));
                drawCrystal(c_, px(w.at) + wm::Vec2(std::cos(a), std::sin(a)) * metres(w.radius), 4);
            }
        }
    }

    void items() {
        for (const PlanItem& i : plan_.items) {
            // Follows the trigger's size down to a limit: a 0.3 m radius at 8 pixels per metre
            // would be 2.4 pixels, so 3.5 is used.
            const float r = std::max(metres(i.radius), 3.5f);
            switch (i.kind) {
            case PlanItem::Kind::Crystal:
                drawCrystal(c_, px(i.at), r);
                break;
            case PlanItem::Kind::Pill:
                drawPill(c_, px(i.at), r * 0.8f);
                break;
            case PlanItem::Kind::Barrel:
                drawBox(c_, px(i.at), r * 0.8f, kBarrel);
                break;
            case PlanItem::Kind::Chest:
                drawBox(c_, px(i.at), r * 0.8f, kChest);
                break;
            }
        }
    }

    void gates() {
        const float r = std::max(metres(0.6f), 6.5f);
        for (const PlanGate& g : plan_.gates)
            drawGate(c_, style_, g.elementType, g.correct, px(g.at), r);
    }

    Canvas& c_;
    const LevelPlan& plan_;
    const PreviewStyle& style_;
    float s_;
    Column col_{};
};

void drawHeader(Canvas& c, const LevelPlan& plan) {
    c.text(plan.name, kMargin, kMargin + 22, 26, kInk);
    std::string picks;
    for (const std::string& type : plan.picks)
        picks += (picks.empty() ? "" : " + ") + type;
    // A plan without a finish leaves this part out, since its finishDistance would mean nothing.
    const std::string finish = plan.finish ? fmt::format(", finish at {:.0f} m", plan.finishDistance) : "";
    c.text(fmt::format(
               "road {:.0f} m{} · {} correct gates (power ceiling {}) · gates as filled for the picks {}, "
               "the wrong element {}",
               plan.roadLength, finish, plan.correctSlots, powerCeiling(plan.correctSlots), picks,
               plan.wrongElement),
           kMargin, kMargin + 46, 13, kMuted);
}

void drawScaleBar(Canvas& c, float left, float baseline, float scale) {
    // 0 … 20 m in 5 m cells, alternately dark and light.
    constexpr int kCells = 4;
    constexpr float kCell = 5;
    for (int k = 0; k < kCells; ++k) {
        const float x0 = left + float(k) * kCell * scale, x1 = x0 + kCell * scale;
        c.fillRect(x0, baseline - 8, x1, baseline, kInk);
        // Odd cells are hollowed out one pixel inside their edge, so the light ones keep an ink
        // border on the paper.
        if (k % 2) c.fillRect(x0 + 1, baseline - 7, x1 - 1, baseline - 1, kPaper);
    }
    // Numbers stand at every second cell edge: 0, 10 and 20.
    for (int k = 0; k <= kCells; k += 2)
        c.text(fmt::format("{:g}", float(k) * kCell), left + float(k) * kCell * scale, baseline + 14, 11,
               kInk, Align::Centre);
    c.text("m", left + kCells * kCell * scale + 10, baseline + 14, 11, kInk);
}

void drawLegend(Canvas& c, const PreviewStyle& style, const LevelPlan& plan, float left, float top) {
    float y = top + 10;
    const float x = left + 18, textX = left + 40;
    // Places one symbol and its label, then moves y down by 22 through the captured reference, so
    // the order of the calls is the order of the list.
    auto row = [&](const char* label, const std::function<void(wm::Vec2)>& symbol) {
        symbol({x, y});
        c.text(label, textX, y + 4, 12, kInk);
        y += 22;
    };
    c.text("Legend", left, y - 12 + 16, 14, kInk);
    y += 24;
    // The guard is needed because front() on an empty vector is undefined.
    const std::string first = plan.picks.empty() ? "" : plan.picks.front();
    row("gate of a picked element", [&](wm::Vec2 p) { drawGate(c, style, first, true, p, 6.5f); });
    row("gate of the wrong element",
        [&](wm::Vec2 p) { drawGate(c, style, plan.wrongElement, false, p, 6.5f); });
    row("crystal", [&](wm::Vec2 p) { drawCrystal(c, p, 6); });
    row("pill", [&](wm::Vec2 p) { drawPill(c, p, 5); });
    row("barrel", [&](wm::Vec2 p) { drawBox(c, p, 5, kBarrel); });
    row("chest", [&](wm::Vec2 p) { drawBox(c, p, 5, kChest); });
    row("rolling barrel, its path", [&](wm::Vec2 p) {
        c.polyline({p + wm::Vec2(-12, 0), p + wm::Vec2(12, 0)}, 1.5f, kBarrel, 5);
        drawRoller(c, p, 5);
    });
    row("rocket, its path", [&](wm::Vec2 p) {
        c.polyline({p + wm::Vec2(-12, 0), p + wm::Vec2(12, 0)}, 1.5f, kRocket, 5);
        drawRocket(c, p, {1, 0}, 6);
    });
    row("wall", [&](wm::Vec2 p) { drawBox(c, p, 5, kWall); });
    row("trap hole", [&](wm::Vec2 p) { c.fillRect(p.x - 8, p.y - 5, p.x + 8, p.y + 5, kHole); });
    row("trampoline (launch speed)",
        [&](wm::Vec2 p) { c.fillRect(p.x - 8, p.y - 4, p.x + 8, p.y + 4, kTrampoline); });
    row("landing trigger", [&](wm::Vec2 p) {
        c.polyline({p + wm::Vec2(-8, -4), p + wm::Vec2(8, -4), p + wm::Vec2(8, 4), p + wm::Vec2(-8, 4),
                    p + wm::Vec2(-8, -4)},
                   1.2f, kTrampoline, 3);
    });
    row("roulette with its crystals", [&](wm::Vec2 p) {
        c.strokeCircle(p, 7, 2, kWheel);
        drawCrystal(c, p + wm::Vec2(7, 0), 3.5f);
        drawCrystal(c, p - wm::Vec2(7, 0), 3.5f);
    });
    row("start", [&](wm::Vec2 p) { drawArrowHead(c, p + wm::Vec2(0, -7), {0, -1}, 13, kStart); });
    row("finish line", [&](wm::Vec2 p) {
        for (int k = 0; k < 6; ++k)
            for (int r = 0; r < 2; ++r)
                c.fillRect(p.x - 12 + float(k) * 4, p.y - 4 + float(r) * 4, p.x - 8 + float(k) * 4,
                           p.y + float(r) * 4, (k + r) % 2 ? kBlack : kWhite);
    });
    row("duel stands: hero, enemy", [&](wm::Vec2 p) {
        drawStand(c, p + wm::Vec2(-6, 0), 6, kStart, "H");
        drawStand(c, p + wm::Vec2(8, 0), 6, kBad, "E");
    });
    row("metres along the road",
        [&](wm::Vec2 p) { c.text("50", p.x + 6, p.y + 4, 11, kMuted, Align::Right); });
    // The 17 rows end at top + 34 + 17 * 22 = 408, and the last line of text has its baseline at
    // 430. This has to stay within legendHeight in drawPreview, so a further row needs 22 pixels
    // more there.
    y += 6;
    c.text("The road runs up each column;", left, y, 12, kMuted);
    c.text("columns follow from left to right.", left, y + 16, 12, kMuted);
}

} // namespace

void defaultElementIcon(Canvas& c, wm::Color color, const std::string& type, wm::Vec2 at, float r) {
    c.fillCircle(at, r, color);
    // Weights the channels by how bright they look, to pick a letter that stands out. (1, 0.9,
    // 0.2) gives 0.85 and a dark letter, (0.2, 0.4, 0.9) gives 0.40 and a white one.
    const float lightness = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f;
    c.text(type.substr(0, 1), at.x, at.y + r * 0.5f, r * 1.45f, lightness > 0.6f ? kInk : kWhite,
           Align::Centre);
}

std::optional<wm::gl::Image> drawPreview(const LevelPlan& plan, const PreviewStyle& style,
                                         std::string& error) {
    // One point has no length, so neither the road strip nor its edges could be drawn.
    if (plan.road.size() < 2) {
        error = fmt::format("{}: no road spline to draw", plan.name);
        return std::nullopt;
    }
    // Checked before the layout, which divides by columnMetres and multiplies sizes by the scale.
    if (style.pixelsPerMetre <= 0 || style.columnMetres <= 0) {
        error = "the scale and the column length must be above 0";
        return std::nullopt;
    }
    const std::vector<Mark> marks = marksOf(plan);
    const Extent all = extentOf(marks, -1e9f, 1e9f);
    const float s = style.pixelsPerMetre;
    // Equal columns no longer than asked for, so that the last one is no stub.
    const int count = std::max(1, int(std::ceil((all.maxZ - all.minZ) / style.columnMetres)));
    // For z from -1 to 201 and 80 m asked for, 202 / 80 rounds up to 3 columns of 67.3 m, each 539
    // pixels high at 8 pixels per metre.
    const float columnMetres = (all.maxZ - all.minZ) / float(count);
    const float columnHeight = std::ceil(columnMetres * s);
    // Each column is as wide as what its stretch of road holds.
    std::vector<Column> columns;
    float x = kMargin;
    for (int k = 0; k < count; ++k) {
        // Column 0 holds the lowest z, so the map reads from bottom left to the right. Here its
        // top would be at -1 + 67.3 = 66.3.
        const float topZ = all.minZ + float(k + 1) * columnMetres;
        Extent e = extentOf(marks, topZ - columnMetres, topZ);
        // No mark in this stretch: the limits are still inside out and would give a negative
        // width, so the column takes the width of the whole plan.
        if (e.minX > e.maxX) e = all;
        const float width = std::ceil((e.maxX - e.minX) * s);
        columns.push_back({x, kHeader, width, columnHeight, e.minX, topZ, s});
        x += width + kGap;
    }
    // Takes off the gap after the last column and the left margin, leaving the columns and the
    // gaps between them.
    const float mapWidth = x - kGap - kMargin;
    const float legendHeight = 440;
    // The three margins stand left of the map, between the map and the legend, and right of the
    // legend.
    const int width = int(kMargin * 3 + mapWidth + kLegendWidth);
    const int height = int(kHeader + std::max(columnHeight, legendHeight) + kFooter);

    Canvas canvas(width, height, kPaper);
    std::string fontError;
    // The font has to be set before drawHeader writes the first text. An empty path skips this
    // step, while a font that fails to load ends the drawing with its error.
    if (!style.fontPath.empty() && !canvas.setFont(style.fontPath, fontError)) {
        error = fontError;
        return std::nullopt;
    }
    drawHeader(canvas, plan);
    MapPainter painter(canvas, plan, style);
    for (const Column& col : columns)
        painter.column(col);
    drawScaleBar(canvas, kMargin, kHeader + columnHeight + 26, s);
    drawLegend(canvas, style, plan, kMargin * 2 + mapWidth, kHeader);
    return canvas.image();
}

} // namespace wendmoor::preview
