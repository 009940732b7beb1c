// The level preview: its plan holds what the level description put into the template, on the
// road, and a regenerated picture matches the one committed in docs/levels/.

#include "Canvas.h"
#include "TemplatePreview.h"
#include "gl/GoldenImage.h"
#include "platform/assets/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace wendmoor::preview {
namespace {

// Points the shared asset database at the repository's content folder, so these tests plan and
// draw the real levels. Each test then compares the result with the level description, fixed
// expectations or a committed picture.
class LevelPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            wm::AssetDatabase::instance().setContentRoot(std::filesystem::path(WM_SOURCE_DIR) / "content"));
    }
};

/// What a level description asks for, counted by kind (a barrel obstacle rolls: "rolling barrel").
std::map<std::string, int> describedCounts(const std::string& level) {
    std::ifstream in(std::filesystem::path(WM_SOURCE_DIR) / "content/src/levels" / (level + ".json"));
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::map<std::string, int> counts;
    // Entries of the same kind add up and a missing "count" means one: a crystal entry with count
    // 3 and another without give 4. "items" is required and throws when absent.
    for (const nlohmann::json& item : doc.at("items"))
        counts[item.at("item").get<std::string>()] += item.value("count", 1);
    // Obstacles count one per entry and the list may be absent. The barrel is renamed because
    // "barrel" is also the name of an item, and the two would otherwise share one total.
    for (const nlohmann::json& obstacle : doc.value("obstacles", nlohmann::json::array()))
        ++counts[obstacle.at("kind") == "barrel" ? "rolling barrel" : obstacle.at("kind").get<std::string>()];
    return counts;
}

// Counts the plan under the same names that describedCounts uses, so the two maps can be compared
// key by key. A kind renamed in one function has to be renamed in the other.
std::map<std::string, int> plannedCounts(const LevelPlan& plan) {
    std::map<std::string, int> counts;
    for (const PlanItem& i : plan.items) {
        // Indexed by the enum's value, so the names must stay in the order of the enum and cover
        // all its values that occur.
        static const char* const kNames[] = {"crystal", "pill", "barrel", "chest"};
        ++counts[kNames[int(i.kind)]];
    }
    for (const PlanGate& g : plan.gates)
        ++counts[g.correct ? "correct" : "incorrect"];
    for (const PlanArea& a : plan.areas) {
        static const char* const kNames[] = {"wall", "hole", "trampoline", "landing"};
        // Landings are left out of the totals; the table still names them so that it lines up with
        // the enum.
        if (a.kind != PlanArea::Kind::Landing) ++counts[kNames[int(a.kind)]];
    }
    for (const PlanMover& m : plan.movers)
        ++counts[m.kind == PlanMover::Kind::Rocket ? "rocket" : "rolling barrel"];
    counts["roulette"] += int(plan.wheels.size());
    return counts;
}

TEST_F(LevelPreviewTest, EveryLevelShowsWhatItsDescriptionHoldsOnTheRoad) {
    for (int n = 1; n <= 10; ++n) {
        const std::string key = "Level_" + std::to_string(n);
        SCOPED_TRACE(key);
        std::string error;
        const std::optional<LevelPlan> plan = planTemplate(key, error);
        ASSERT_TRUE(plan) << error;
        // Not const, because looking up a kind with [] adds it with a count of 0. A kind that is
        // absent from the plan thus fails as 0 against the described count.
        std::map<std::string, int> described = describedCounts(key);
        std::map<std::string, int> planned = plannedCounts(*plan);
        // Runs over the described kinds only, so a kind that appears in the plan alone does not
        // fail here.
        for (const auto& [kind, count] : described)
            EXPECT_EQ(planned[kind], count) << kind;
        EXPECT_EQ(plan->correctSlots, described["correct"]);
        ASSERT_TRUE(plan->start && plan->finish && plan->playerStand && plan->enemyStand);

        // Items and gates stand on the road: near its centre line, seen from above.
        auto offRoad = [&](Ground at) {
            // Measures to the nearest road point, not to the line between points, and accepts up
            // to half the width: on a road 6 wide, 3 still passes. With no road points the
            // distance stays huge and everything counts as off the road.
            float nearest = 1e9f;
            for (const RoadPoint& p : plan->road)
                nearest = std::min(nearest, glm::length(at - p.centre));
            return nearest > plan->roadWidth / 2;
        };
        for (const PlanItem& i : plan->items)
            EXPECT_FALSE(offRoad(i.at)) << "an item at (" << i.at.x << ", " << i.at.y << ")";
        for (const PlanGate& g : plan->gates)
            EXPECT_FALSE(offRoad(g.at)) << "a gate at (" << g.at.x << ", " << g.at.y << ")";
    }
}

TEST_F(LevelPreviewTest, GatesTakeThePicksByTheirFirstFlag) {
    std::string error;
    // Level 5 asks for two picks: Fire for the slots flagged first, Ice for the others, and
    // the first element picked by neither as the wrong one.
    const std::optional<LevelPlan> plan = planTemplate("Level_5", error);
    ASSERT_TRUE(plan) << error;
    // The gate checks below rest on these two names and their order, so a different pick list ends
    // the test here.
    ASSERT_EQ(plan->picks, (std::vector<std::string>{"Fire", "Ice"}));
    EXPECT_EQ(plan->wrongElement, "Water");
    int first = 0, second = 0;
    for (const PlanGate& g : plan->gates) {
        if (!g.correct) {
            EXPECT_EQ(g.elementType, "Water");
            continue;
        }
        EXPECT_EQ(g.elementType, g.first ? "Fire" : "Ice");
        ++(g.first ? first : second);
    }
    // Both groups must occur, or the loop could pass without having tested one side of the flag.
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
}

TEST_F(LevelPreviewTest, AKeyWithoutATemplateSaysSo) {
    std::string error;
    // Failure comes back as an empty result, with the reason written to `error`.
    EXPECT_FALSE(previewTemplate("Level_99", {}, error));
    EXPECT_EQ(error, "Level_99: no such template in the catalog");
}

TEST_F(LevelPreviewTest, RegeneratedPictureMatchesTheCommittedOne) {
    PreviewStyle style;
    style.fontPath = defaultPreviewFont();
    // The labels are part of the picture, so without a font there is nothing comparable to draw
    // and the test is skipped, not failed.
    if (style.fontPath.empty()) GTEST_SKIP() << "no font for the labels (fonts-noto-cjk)";
    std::string error;
    const std::optional<wm::gl::Image> image = previewTemplate("Level_6", style, error);
    ASSERT_TRUE(image) << error;
    // An empty string means the pictures match; otherwise the text describes the failure.
    const std::string failure =
        wm::gl::test::compareWithGolden(*image, std::string(WM_SOURCE_DIR) + "/docs/levels/Level_6.png",
                                        std::string(WM_BINARY_DIR) + "/preview-diff", "Level_6", 8);
    EXPECT_EQ(failure, "") << "after a content change, run build/<preset>/bin/wm-level-preview, look at the "
                              "pictures and commit them";
}

TEST(CanvasTest, EdgesBlendAndTheClipHolds) {
    Canvas canvas(8, 4, {0, 0, 0, 1});
    canvas.clip(0, 0, 4, 4);
    // Half of column 1 and all of columns 2-3 lie inside; the part right of the clip is cut.
    canvas.fillRect(1.5f, 0, 7, 4, {1, 1, 1, 1});
    const wm::gl::Image image = canvas.image();
    // Reads the red byte of column x in the first row, at four bytes per pixel.
    auto red = [&](int x) { return int(image.rgba[std::size_t(x) * 4]); };
    EXPECT_EQ(red(0), 0);
    // Half coverage of white over black is 127.5, so the tolerance of 1 accepts rounding either
    // way.
    EXPECT_NEAR(red(1), 128, 1);
    EXPECT_EQ(red(2), 255);
    EXPECT_EQ(red(3), 255);
    // The first column outside the clip: the rectangle reaches past it, so it stays black only
    // because the clip cuts there.
    EXPECT_EQ(red(4), 0);
}

} // namespace
} // namespace wendmoor::preview
