/*
 * Checks that coins, gems and level counters stop at the largest int instead of wrapping round,
 * and that a refused payment leaves the balance as it was. One table drives Balances directly on a
 * seeded balance; the other starts a level and runs the in-play code that raises a value, through
 * a pair of functions per case. The last test holds the TM counting text to the same limit. In
 * each, the starting value goes in only after the engine or level is up, close enough to the limit
 * that plain addition would overflow.
 */
#include "../level/GameplayFixture.h"

#include "ads/WatchAd.h"
#include "level/PlayMode.h"
#include "progress/Balances.h"
#include "progress/CoinsCalculate.h"
#include "progress/PreferenceKeys.h"

#include <functional>
#include <limits>

namespace {

constexpr int top = std::numeric_limits<int>::max();

struct Change {
    const char* name;
    Currency currency;
    int before;
    bool isPayment;
    int amount;
    bool accepted; // payments only
    // For an earning this is also what earn must return; for a payment the return value is
    // compared with accepted instead.
    int after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Change;
// a failure then names the case instead of dumping its bytes.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

// GameplayTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BalanceLimitTest : public GameplayTest, public ::testing::WithParamInterface<Change> {};

TEST_P(BalanceLimitTest, EarningsHoldAtTheLargestIntegerAndPaymentsNeverGoBelowZero) {
    const Change& c = GetParam();
    startEngine();
    // Coins live in the Preferences record, whose setters write all its keys, so they are seeded
    // through it; gems are seeded straight in the store.
    if (c.currency == Currency::Coins)
        Preferences::Instance().SetScore(c.before);
    else
        store().setInt(PreferenceKeys::TotalGems, c.before);
    if (c.isPayment)
        EXPECT_EQ(Balances::pay(c.currency, c.amount), c.accepted);
    else
        EXPECT_EQ(Balances::earn(c.currency, c.amount), c.after);
    EXPECT_EQ(Balances::balance(c.currency), c.after);
    // Stored at once, where the rest of the game reads it.
    EXPECT_EQ(
        store().getInt(c.currency == Currency::Coins ? PreferenceKeys::Score : PreferenceKeys::TotalGems),
        c.after);
}

// GemsAtTheTop starts at top - 2 and earns 5, three more than fit, so it must end at top. Paying
// 300 from 300 leaves 0, while 300 from 299 is refused and leaves 299. Negative amounts are
// refused both ways, so a price of -5 cannot add coins.
INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceLimitTest,
    ::testing::Values(Change{"CoinsRewardAtTheTop", Currency::Coins, top, false, 98, true, top},
                      Change{"CoinsRewardToExactlyTheTop", Currency::Coins, top - 1000, false, 1000, true,
                             top},
                      Change{"GemsAtTheTop", Currency::Gems, top - 2, false, 5, true, top},
                      Change{"ANegativeEarningIsRefused", Currency::Coins, 50, false, -80, true, 50},
                      Change{"PayExactlyTheBalance", Currency::Coins, 300, true, 300, true, 0},
                      Change{"PayMoreThanTheBalance", Currency::Gems, 299, true, 300, false, 299},
                      Change{"PayFromTheTop", Currency::Gems, top, true, 500, true, top - 500},
                      Change{"ANegativePriceIsRefused", Currency::Coins, 10, true, -5, false, 10},
                      Change{"ANegativeBalancePaysNothing", Currency::Coins, -40, true, 1, false, -40}),
    [](const auto& info) { return std::string(info.param.name); });

// Every place in play that raises a balance or a counter, started next to the largest integer.
class RaiseTest;
// act seeds the value and triggers the raise, read fetches the result. Both get the fixture
// because the table's lambdas are not its members; it is declared ahead since RaiseTest itself
// needs Raise as its parameter type.
struct Raise {
    const char* name;
    int mode;
    std::function<void(RaiseTest&, GameManager&)> act;
    std::function<int(RaiseTest&, GameManager&)> read;
};

void PrintTo(const Raise& r, std::ostream* os) {
    *os << r.name;
}

// The using lines make these two helpers public, so the lambdas in the table can call them.
class RaiseTest : public GameplayTest, public ::testing::WithParamInterface<Raise> {
  public:
    using GameplayTest::seconds;
    using GameplayTest::store;
};

TEST_P(RaiseTest, StaysAtTheLargestInteger) {
    const Raise& r = GetParam();
    GameManager& gm = play(r.mode, 3, 1);
    GetParam().act(*this, gm);
    EXPECT_EQ(r.read(*this, gm), top);
}

int coins(RaiseTest&, GameManager&) {
    return Preferences::Instance().Score();
}

INSTANTIATE_TEST_SUITE_P(
    Play, RaiseTest,
    ::testing::Values(
        Raise{"DoubledLevelReward", PlayMode::Mission,
              [](RaiseTest& t, GameManager& gm) {
                  // The reward has to be limited twice: once when doubled, and again when added to
                  // a score with room for only 10.
                  Preferences::Instance().SetScore(top - 10);
                  gm.RewardCash = top; // twice this does not fit either
                  gm.LevelComplete();
                  // Time must run before the score is read, so that a reward paid with a delay
                  // after completion is counted.
                  t.seconds(2.1);
              },
              coins},
        Raise{"TmReward", PlayMode::TM,
              [](RaiseTest& t, GameManager& gm) {
                  Preferences::Instance().SetScore(top - 1);
                  gm.LevelCompleteTM();
                  t.seconds(3.1);
              },
              coins},
        Raise{"RewardedVideo", PlayMode::Mission,
              [](RaiseTest&, GameManager& gm) {
                  // Reaches top only if the reward is at least 999; a smaller one would fail the
                  // case too.
                  Preferences::Instance().SetScore(top - 999);
                  gm.object().addComponent<WatchAd>().GiveReward();
              },
              coins},
        Raise{"StoryCounter", PlayMode::Story,
              [](RaiseTest& t, GameManager& gm) {
                  // Already at the limit, so even a single increment would overflow.
                  t.store().setInt(PreferenceKeys::StoryCounter, top);
                  gm.LevelComplete();
                  t.seconds(2.1);
              },
              [](RaiseTest& t, GameManager&) { return t.store().getInt(PreferenceKeys::StoryCounter); }},
        Raise{"MissionLevelAndSlider", PlayMode::Mission,
              [](RaiseTest& t, GameManager& gm) {
                  Preferences::Instance().SetLevelMission(top);
                  t.store().setInt(PreferenceKeys::SliderPref, top);
                  gm.NextBtn();
              },
              [](RaiseTest& t, GameManager&) {
                  // read returns one int, so the slider is checked here and the level goes back to
                  // the test.
                  EXPECT_EQ(t.store().getInt(PreferenceKeys::SliderPref), top);
                  return Preferences::Instance().LevelMission();
              }},
        Raise{"StoryLevel", PlayMode::Story,
              [](RaiseTest&, GameManager& gm) {
                  Preferences::Instance().SetLevel(top);
                  gm.NextBtnLM();
              },
              [](RaiseTest&, GameManager&) { return Preferences::Instance().Level(); }},
        Raise{"LmLevel", PlayMode::LM,
              [](RaiseTest&, GameManager& gm) {
                  Preferences::Instance().SetLevelMissionLM(top);
                  gm.NextBtn();
              },
              [](RaiseTest&, GameManager&) { return Preferences::Instance().LevelMissionLM(); }},
        Raise{"TmScore", PlayMode::TM,
              [](RaiseTest&, GameManager& gm) {
                  // Room for 5 and a score of 150: unchecked, the sum would be 145 too large.
                  gm._scroeee = top - 5;
                  gm.scoreCountTM(150);
              },
              [](RaiseTest&, GameManager& gm) { return gm._scroeee; }},
        Raise{"MissionScore", PlayMode::Mission,
              [](RaiseTest&, GameManager& gm) {
                  gm.AchiveTarget = 10;
                  // The target is raised to top as well, so the achieved count of 10 can be driven
                  // to the limit without exceeding its target.
                  gm.totalTarget = top;
                  gm.TargetFun(top);
              },
              [](RaiseTest&, GameManager& gm) { return gm.AchiveTarget; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayTest, TheTmCountingDisplayHoldsAtTheLargestInteger) {
    play(PlayMode::TM, 1);
    // The panel stays inactive until the text and the component's pointer to it are set, because
    // showing it is what starts the count.
    platform::SceneObject& panel = engine_->createObject("Panel");
    panel.setActive(false);
    auto& text = engine_->createObject("Coins", &panel).addComponent<platform::Text>();
    // The display counts up by 500, so from top - 70 it would end 430 past the limit.
    text.text = std::to_string(top - 70);
    panel.addComponent<CoinsCalculate>().achievedCoinsTM = &text;
    panel.setActive(true);
    seconds(1);
    EXPECT_EQ(text.text, std::to_string(top));
}

} // namespace
