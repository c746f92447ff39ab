// The playtest bot at work: the first level of every campaign, won through the console as a player would,
// one test a campaign and profile (the sharp bot, and the human one that sees, reacts and aims as a person).
// With STAGSHIFT_PLAYTEST=full in the environment it plays all 25 levels of every campaign instead (=LM one
// campaign, =LM:12 one level) and prints the table (profile, level, result, time, health left);
// STAGSHIFT_PLAYTEST_PROFILE=sharp or =human plays one profile only (both by default).
#include "../support/TempFolder.h"
#include "PlaytestBot.h"

#include "app/Console.h"
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "progress/Preferences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Campaign {
    const char* name;
    int mode;
};

void PrintTo(const Campaign& c, std::ostream* os) { *os << c.name; }

const std::vector<Campaign>& campaigns() {
    static const std::vector<Campaign> all = {{"story", 0}, {"mission", 1}, {"LM", 10}, {"TM", 3}};
    return all;
}

constexpr int levelsPerCampaign = 25;
// Ten minutes of game time: the longest any level may take (a timed level ends sooner, lost).
constexpr double limitSeconds = 600;

class PlaytestTest : public ::testing::Test {
  public:
    // Each level on a fresh data folder and the game's own headless seed, so every run plays the same.
    playtest::Outcome playLevel(playtest::Profile profile, int mode, int level, double limit) {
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
        playtest::Bot bot(console, profile, std::getenv("STAGSHIFT_PLAYTEST_TRACE") != nullptr);
        return bot.play(mode, level, limit);
    }
};

// Which levels to play: the first of each campaign, or what STAGSHIFT_PLAYTEST asks for.
struct Choice {
    std::string campaign; // empty: every campaign
    int first = 1, last = 1;
};

Choice choice() {
    const char* asked = std::getenv("STAGSHIFT_PLAYTEST");
    if (!asked || !*asked) return {};
    const std::string text = asked;
    if (text == "full") return {"", 1, levelsPerCampaign};
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return {text, 1, levelsPerCampaign};
    const int level = std::atoi(text.c_str() + colon + 1);
    return {text.substr(0, colon), level, level};
}

bool knownCampaign(const std::string& name) {
    for (const Campaign& c : campaigns())
        if (name == c.name) return true;
    return false;
}

// Whether STAGSHIFT_PLAYTEST_PROFILE lets `profile` play: unset or "both" plays both. Sets `bad` to the
// value when it names no profile.
bool profileChosen(playtest::Profile profile, std::string& bad) {
    const char* asked = std::getenv("STAGSHIFT_PLAYTEST_PROFILE");
    const std::string text = asked ? asked : "";
    if (text.empty() || text == "both") return true;
    if (text != "sharp" && text != "human") {
        bad = text;
        return false;
    }
    return text == playtest::profileName(profile);
}

// One campaign's levels for one profile; the sharp bot must also win few of them by a hair.
void playCampaign(PlaytestTest& fixture, playtest::Profile profile, const Campaign& c) {
    const Choice chosen = choice();
    ASSERT_TRUE(chosen.campaign.empty() || knownCampaign(chosen.campaign))
        << "STAGSHIFT_PLAYTEST names no campaign (story, mission, LM, TM): " << chosen.campaign;
    ASSERT_TRUE(chosen.first >= 1 && chosen.last <= levelsPerCampaign && chosen.first <= chosen.last)
        << "STAGSHIFT_PLAYTEST names no level from 1 to " << levelsPerCampaign;
    std::string bad;
    const bool chosenProfile = profileChosen(profile, bad);
    ASSERT_TRUE(bad.empty()) << "STAGSHIFT_PLAYTEST_PROFILE names no profile (sharp, human, both): " << bad;
    if (!chosenProfile) GTEST_SKIP() << "STAGSHIFT_PLAYTEST_PROFILE asks for the other profile";
    if (!chosen.campaign.empty() && chosen.campaign != c.name) GTEST_SKIP() << "STAGSHIFT_PLAYTEST asks for another campaign";
    const char* name = playtest::profileName(profile);
    std::printf("%-7s %-8s %5s  %-12s %8s  %s\n", "profile", "campaign", "level", "result", "time s", "health");
    int closeCalls = 0;
    for (int level = chosen.first; level <= chosen.last; ++level) {
        SCOPED_TRACE(std::string(name) + " " + c.name + " level " + std::to_string(level));
        const playtest::Outcome o = fixture.playLevel(profile, c.mode, level, limitSeconds);
        std::printf("%-7s %-8s %5d  %-12s %8.1f  %d / %d  %s\n", name, c.name, level, o.note.c_str(), o.seconds,
                    o.health, o.startHealth, o.standing.c_str());
        std::fflush(stdout);
        EXPECT_TRUE(o.won) << o.note;
        EXPECT_GT(o.health, 0);
        // No level is over in a moment: its streets take a while to fight through.
        EXPECT_GE(o.seconds, 20.0);
        if (o.won && o.health < 0.1 * o.startHealth) ++closeCalls;
    }
    // A campaign is hard, not cruel: few levels are won by a hair (by the sharp bot; a person may scrape by).
    if (profile == playtest::Profile::Sharp) {
        EXPECT_LE(closeCalls, 2) << c.name;
    }
}

// One campaign a test, so the four run side by side.
class PlaytestCampaign : public PlaytestTest, public ::testing::WithParamInterface<Campaign> {};

TEST_P(PlaytestCampaign, TheBotWinsItsLevels) {
    playCampaign(*this, playtest::Profile::Sharp, GetParam());
}

// The same levels played as a person plays them: only what the screen and the minimap show, a reaction
// behind, a thumb's aim and a hand's turn rate.
class HumanPlaytestCampaign : public PlaytestTest, public ::testing::WithParamInterface<Campaign> {};

TEST_P(HumanPlaytestCampaign, TheBotWinsItsLevels) {
    playCampaign(*this, playtest::Profile::Human, GetParam());
}

auto campaignName = [](const ::testing::TestParamInfo<Campaign>& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Campaigns, PlaytestCampaign, ::testing::ValuesIn(campaigns()), campaignName);
INSTANTIATE_TEST_SUITE_P(Campaigns, HumanPlaytestCampaign, ::testing::ValuesIn(campaigns()), campaignName);

} // namespace
