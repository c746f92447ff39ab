// The playtest bot at work: the first level of every campaign, won through the console as a player would.
// With STAGSHIFT_PLAYTEST=full in the environment it plays every level each campaign offers instead and
// prints the table (level, result, time, health left).
#include "../support/TempFolder.h"
#include "PlaytestBot.h"

#include "app/Console.h"
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "progress/Preferences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Campaign {
    const char* name;
    int mode;
    int levels;   // how many the campaign holds today
    double timer; // its longest timer, or 0 without one
};

const std::vector<Campaign>& campaigns() {
    static const std::vector<Campaign> all = {
        {"story", 0, 4, 0}, {"mission", 1, 4, 0}, {"LM", 10, 3, 0}, {"TM", 3, 3, 0}};
    return all;
}

class PlaytestTest : public ::testing::Test {
  protected:
    // Each level on a fresh data folder and the game's own headless seed, so every run plays the same.
    playtest::Outcome playLevel(int mode, int level, double limit) {
        testing_support::TempFolder data;
        platform::EngineOptions options;
        options.contentDir = STAGSHIFT_SOURCE_CONTENT_DIR;
        options.dataDir = data.path();
        options.headless = true;
        options.seed = 1;
        app::addStandardServices(options);
        platform::Engine engine(options);
        Preferences::Instance(); // as the game does first thing, so the record is there to be read
        app::Console console(engine, 1.0 / 60.0);
        playtest::Bot bot(console);
        return bot.play(mode, level, limit);
    }
};

TEST_F(PlaytestTest, TheBotWinsTheFirstLevelOfEveryCampaign) {
    const bool full =
        std::getenv("STAGSHIFT_PLAYTEST") && std::string(std::getenv("STAGSHIFT_PLAYTEST")) == "full";
    std::printf("%-8s %5s  %-12s %8s  %s\n", "campaign", "level", "result", "time s", "health");
    for (const Campaign& c : campaigns()) {
        for (int level = 1; level <= (full ? c.levels : 1); ++level) {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
            // Within three times the level's timer, or ten minutes of game time without one.
            const double limit = c.timer > 0 ? 3 * c.timer : 600;
            const playtest::Outcome o = playLevel(c.mode, level, limit);
            std::printf("%-8s %5d  %-12s %8.1f  %d / %d\n", c.name, level, o.note.c_str(), o.seconds,
                        o.health, o.startHealth);
            EXPECT_TRUE(o.won) << o.note;
            EXPECT_GT(o.health, 0);
        }
    }
}

} // namespace
