/*
 * Keeps recent frame durations in a ring and draws them as coloured bars over a line of text.
 * Recording overwrites the oldest entry once the ring is full; the statistics read the filled
 * part, and fill turns both into overlay rectangles. Text is made of the same rectangles, one per
 * lit dot, so it needs no font texture. Overlay coordinates are pixels with y growing upward.
 */
#include "FrameTimeGraph.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

namespace wendmoor::desktop {
namespace {

/// A 3 × 5 dot font: rows from the top, '#' a dot.
struct Glyph {
    char c;
    const char* rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'.', {"...", "...", "...", "...", ".#."}}, {'M', {"#.#", "###", "###", "#.#", "#.#"}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'S', {"###", "#..", "###", "..#", "###"}},
};

const Glyph* glyphOf(char c) {
    // A linear search is enough for this small table. Null means no glyph, which is how a space
    // becomes a blank.
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// Laid out in units of a 540-pixel-wide target, from its top left corner.
constexpr float kMargin = 6, kGraphHeight = 30, kBarWidth = 1, kGap = 3, kTextDot = 1.4f;

} // namespace

float drawOverlayText(wm::gl::DrawList& list, const std::string& text, float x, float y, float pixel,
                      const wm::Color& color) {
    float pen = x;
    for (char c : text) {
        if (const Glyph* g = glyphOf(c)) {
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 3; ++column) {
                    if (g->rows[row][column] != '#') continue;
                    // Row 0 is the top of the glyph but y grows upward, so it lands 4 dots above
                    // the baseline and row 4 lands on it.
                    const float left = pen + float(column) * pixel, bottom = y + float(4 - row) * pixel;
                    list.overlay.push_back({{left, bottom}, {left + pixel, bottom + pixel}, color});
                }
        }
        // Three dots of glyph and one of gap, advanced for unknown characters too.
        pen += 4 * pixel;
    }
    // Drops the gap after the last character: two characters span 7 dots, not 8.
    return text.empty() ? 0 : pen - x - pixel;
}

void FrameTimeGraph::record(float seconds) {
    seconds_[static_cast<std::size_t>(next_)] = seconds;
    next_ = (next_ + 1) % kFrames;
    // Until the ring is full the entries occupy slots 0 to count_ - 1; afterwards all slots are
    // valid. The statistics can therefore read from the start without regard to next_.
    count_ = std::min(count_ + 1, kFrames);
}

float FrameTimeGraph::medianSeconds() const {
    if (count_ == 0) return 0;
    // Works on a copy, because partitioning the ring itself would destroy the order the bars are
    // drawn in.
    std::vector<float> sorted(seconds_.begin(), seconds_.begin() + count_);
    const auto middle = sorted.begin() + count_ / 2;
    std::nth_element(sorted.begin(), middle, sorted.end());
    if (count_ % 2 == 1) return *middle;
    const float upper = *middle;
    // With an even count, middle is the upper of the two central values and the lower one is the
    // largest before it. For 10, 40, 20, 30 these are 30 and 20, giving 25.
    const float lower = *std::max_element(sorted.begin(), middle);
    return (lower + upper) / 2;
}

float FrameTimeGraph::worstSeconds() const {
    if (count_ == 0) return 0;
    return *std::max_element(seconds_.begin(), seconds_.begin() + count_);
}

std::string FrameTimeGraph::summary() const {
    return fmt::format("MED {:.1f}  MAX {:.1f} MS", medianSeconds() * 1000, worstSeconds() * 1000);
}

void FrameTimeGraph::fill(wm::gl::DrawList& list, int width, int height, float targetSeconds) const {
    if (width <= 0 || height <= 0) return;
    const float unit = std::max(0.4f, float(width) / 540.0f);
    // The graph spans twice the target frame time.
    const float barWidth = kBarWidth * unit, graphHeight = kGraphHeight * unit;
    // The floor of one millisecond avoids dividing by zero. At width 540 and a 1/30 second target
    // the scale is 0.45 pixels per millisecond, so an on-time bar is 15 of 30 pixels high.
    const float pixelsPerMs = graphHeight / (2 * std::max(targetSeconds, 1e-3f) * 1000);
    const float left = kMargin * unit, top = float(height) - kMargin * unit;
    const float bottom = top - graphHeight;
    const float dot = kTextDot * unit;
    const float textBottom = bottom - kGap * unit - 5 * dot;
    const std::string text = summary();
    // Must match the width drawOverlayText produces. A line of 21 characters takes 116.2 pixels at
    // unit 1, inside the 120 of the bars; 22 take 121.8, and then the text sets the backdrop's
    // width.
    const float textWidth = (4 * float(text.size()) - 1) * dot;
    list.overlay.push_back({{left - unit, textBottom - unit},
                            {left + std::max(kFrames * barWidth, textWidth) + unit, top + unit},
                            {0.05f, 0.05f, 0.1f, 0.6f}});
    for (int i = 0; i < count_; ++i) {
        // Walks from oldest to newest. Adding kFrames keeps the operand from going negative: with
        // next_ = 5 and a full ring, i = 0 gives slot 5, the next to be overwritten.
        const int index = (next_ - count_ + i + kFrames) % kFrames;
        const float seconds = seconds_[static_cast<std::size_t>(index)];
        const float barHeight = std::min(seconds * 1000 * pixelsPerMs, graphHeight);
        // Five percent of tolerance keeps timing jitter green: for a 33.3 ms target, green lasts
        // to 35 ms and amber to 66.7 ms.
        const wm::Color color = seconds <= targetSeconds * 1.05f ? wm::Color{0.3f, 0.9f, 0.4f, 0.9f}
                                : seconds <= targetSeconds * 2   ? wm::Color{1, 0.75f, 0.2f, 0.9f}
                                                                 : wm::Color{1, 0.25f, 0.2f, 0.9f};
        const float x = left + float(i) * barWidth;
        list.overlay.push_back({{x, bottom}, {x + barWidth, bottom + barHeight}, color});
    }
    const float targetLine = bottom + targetSeconds * 1000 * pixelsPerMs;
    list.overlay.push_back(
        {{left, targetLine}, {left + kFrames * barWidth, targetLine + unit * 0.5f}, {1, 1, 1, 0.8f}});
    drawOverlayText(list, text, left, textBottom, dot, {1, 1, 1, 0.95f});
}

} // namespace wendmoor::desktop
