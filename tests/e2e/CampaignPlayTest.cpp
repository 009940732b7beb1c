// End-to-end: the campaign. From a fresh record, with every advert rewarded, the good bot plays
// levels 1 to 30 as a player would: paid on the win panel, buying upgrades on the upgrade screen
// as it goes. Levels 11 on reuse the templates of levels 3 to 9 against enemies that grow with the
// level, so only the upgrades and the tuning carry it through. Every level must be won within
// three attempts.

#include "e2e/SimRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kLastLevel = 30;
constexpr int kMostAttempts = 3;

struct LevelPlayed {
    int attempts = 0;
    int paid = 0;
    int upgrades = 0;
};

TEST(CampaignPlay, TheGoodBotWinsEveryLevelFromOneToThirtyWithinThreeAttempts) {
    const fs::path data = wendmoor::test::freshDataDir("e2e-campaign", "good-reward");
    std::map<int, LevelPlayed> levels;
    int won = 0;
    int paid = 0;
    // One run plays as many attempts as levels are left; a run with lost attempts ends short of
    // level 30 and the next one goes on from the saved record.
    for (int run = 0; won < kLastLevel; ++run) {
        const int attempts = kLastLevel - won;
        const wendmoor::test::SimRun played =
            wendmoor::test::runSim(data, "--bot good --ads reward --seed " + std::to_string(1 + run) +
                                             " --levels " + std::to_string(attempts));
        ASSERT_EQ(played.exitCode, 0) << played.output;
        ASSERT_EQ(played.attempts.size(), static_cast<std::size_t>(attempts)) << played.output;
        EXPECT_TRUE(played.errorLines.empty()) << played.errorLines.front();
        for (const nlohmann::json& attempt : played.attempts) {
            SCOPED_TRACE(attempt.dump());
            const int level = attempt["level"].get<int>();
            ASSERT_EQ(level, won + 1) << "a lost level is played again, a won one leads to the next";
            LevelPlayed& entry = levels[level];
            ++entry.attempts;
            entry.paid += attempt["jewels_paid"].get<int>();
            entry.upgrades += attempt["upgrades"].get<int>();
            paid += attempt["jewels_paid"].get<int>();
            if (attempt["result"] == "win") {
                ++won;
            } else {
                ASSERT_LT(entry.attempts, kMostAttempts)
                    << "level " << level << " not won within three attempts";
            }
        }
    }

    std::ifstream file(data / "PlayerData");
    const nlohmann::json record = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(record.is_discarded());
    const nlohmann::json& info = record["playerInfo"];
    EXPECT_EQ(info.value("curLv", 0), kLastLevel + 1);
    const int hp = info.value("hpSkillLv", 0);
    const int damage = info.value("damageSkillLv", 0);
    EXPECT_GT(hp, 0) << "the bot bought health upgrades as it went";
    EXPECT_GT(damage, 0) << "and attack upgrades";
    const int spent = wendmoor::test::spentOnUpgrades(hp) + wendmoor::test::spentOnUpgrades(damage);
    const int saved = info.value("curJewelCount", 0);
    EXPECT_EQ(saved, paid - spent) << "every jewel paid reached the record, less the upgrades";

    // The run's table, for the record of a balance change.
    std::printf("level attempts paid upgrades\n");
    for (const auto& [level, entry] : levels)
        std::printf("%5d %8d %4d %8d\n", level, entry.attempts, entry.paid, entry.upgrades);
    std::printf("jewels paid %d, spent on %d upgrades (hp %d, damage %d) %d, saved %d\n", paid, hp + damage,
                hp, damage, spent, saved);
}

} // namespace
