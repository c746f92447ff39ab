// Free mode's power offers: a pickup spot opens its panel, a tier accepted starts a kill mission of
// tier + 2 kills in that form, and the success panel closes the mission and shows the next spots.
#include "../level/GameplayFixture.h"

#include "avatar/FindclosestEnemy.h"
#include "level/PlayMode.h"
#include "platform/core/Time.h"

#include <string>
#include <vector>

namespace power_offer_test {
namespace {

using platform::SceneObject;

const char* const forms[] = {"Deer", "Robot", "Car"};

class PowerOfferTest : public GameplayTest {
  protected:
    // A fresh game each time: the loops below play several.
    GameManager& freeMode() {
        engine_.reset();
        GameManager& gm = play(PlayMode::Free, 1);
        for (const char* key : {"DM", "RM", "CM", "Render", "CarPlayer"})
            store().deleteKey(key);
        at("/Canvas/Hud/Start").getComponent<platform::Button>()->tap();
        frames(2);
        return gm;
    }
    // A player's tap: only on a button they can see.
    void press(const std::string& path) {
        SceneObject& o = at(path.c_str());
        ASSERT_TRUE(o.activeInHierarchy()) << path << " is not shown";
        o.getComponent<platform::Button>()->tap();
        frames(1);
    }
    bool shown(const std::string& path) { return at(path.c_str()).activeInHierarchy(); }
    int pref(const char* key) { return store().getInt(key); }
    std::string target() { return textAt("/Canvas/Hud/TargetBadge/Target"); }
    std::vector<std::string> spots(const char* form) {
        std::vector<std::string> out;
        for (int k = 0; k < 4; ++k)
            out.push_back(std::string("/FreeMode/Spots/") + form + std::to_string(k));
        return out;
    }
    int spotsShown(const char* form) {
        int n = 0;
        for (const std::string& s : spots(form))
            n += shown(s);
        return n;
    }
    std::vector<std::string> clips() {
        std::vector<std::string> out;
        for (const auto& e : engine_->events().drain())
            if (e["kind"] == "sound") out.push_back(e["clip"].get<std::string>());
        return out;
    }
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

TEST_F(PowerOfferTest, FreeModeOpensTheDeerAndCarSpotsAndHidesTheCampaignLevelsAndFormButtons) {
    freeMode();
    EXPECT_EQ(spotsShown("Deer"), 4);
    EXPECT_EQ(spotsShown("Car"), 4);
    EXPECT_EQ(spotsShown("Robot"), 0) << "robot spots wait for a deer or car mission";
    EXPECT_FALSE(at("/Levels").activeSelf());
    for (const char* button :
         {"/Canvas/Hud/RobotControls/Buttons/ToCar", "/Canvas/Hud/RobotControls/Buttons/ToDeer"})
        EXPECT_FALSE(at(button).activeSelf()) << button;
}

TEST_F(PowerOfferTest, TheSpotsStayOutOfTheCampaigns) {
    play(PlayMode::Mission, 1);
    EXPECT_FALSE(at("/FreeMode").activeInHierarchy());
    EXPECT_TRUE(at("/Levels").activeSelf());
}

TEST_F(PowerOfferTest, StandingOnASpotShowsItsPanelAndSteppingOffHidesIt) {
    freeMode();
    SceneObject& player = at("/Player");
    const glm::vec3 away = player.position();
    player.setPosition(at("/FreeMode/Spots/Deer0").position());
    frames(5);
    EXPECT_TRUE(shown("/Canvas/DeerOffer"));
    EXPECT_FALSE(shown("/Canvas/CarOffer"));
    player.setPosition(away);
    frames(5);
    EXPECT_FALSE(shown("/Canvas/DeerOffer"));
}

// Accepting tier t of a panel: its key and "Render", the goal t + 2 with none done, every spot hidden,
// the panel gone, the spawners armed and the form switched.
TEST_F(PowerOfferTest, AcceptingATierStartsItsMissionInThePanelsForm) {
    struct Case {
        const char* panel;
        int tier;
        const char* selector;
        int render;
        const char* goal;
        const char* form;
    };
    const Case cases[] = {{"DeerOffer", 1, "DM", 1, "Target 0 / 3", "/deerPlayer"},
                          {"CarOffer", 5, "CM", 3, "Target 0 / 7", "/carPlayer"},
                          {"CarOffer", 3, "CM", 3, "Target 0 / 5", "/carPlayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " tier " + std::to_string(c.tier));
        freeMode();
        at((std::string("/Canvas/") + c.panel).c_str()).setActive(true);
        frames(1);
        press(std::string("/Canvas/") + c.panel + "/Tier" + std::to_string(c.tier));
        EXPECT_EQ(pref(c.selector), c.tier);
        EXPECT_EQ(pref("Render"), c.render);
        EXPECT_EQ(target(), c.goal);
        EXPECT_TRUE(shown("/Canvas/Hud/TargetBadge/Target"));
        EXPECT_FALSE(shown(std::string("/Canvas/") + c.panel));
        for (const char* form : forms)
            EXPECT_EQ(spotsShown(form), 0) << form;
        seconds(6);
        EXPECT_TRUE(at(c.form).activeInHierarchy()) << "the avatar turned into " << c.form;
        EXPECT_FALSE(at("/Player").activeInHierarchy());
        FindclosestEnemy* spawner = at(c.form).getComponentInChildren<FindclosestEnemy>(true);
        ASSERT_NE(spawner, nullptr);
        EXPECT_TRUE(spawner->enabled());
        EXPECT_EQ(platform::Time::scale(), 1.0);
    }
}

// The mission of tier t is won at its (t + 2)-th kill, the success panel 3 s of real time later; kills
// after the goal and before the panel change nothing, and the panel resets the mission.
TEST_F(PowerOfferTest, TheGoalKillShowsTheSuccessPanelThreeSecondsLater) {
    struct Case {
        const char* panel;
        int tier;
        int extraKills;
    };
    for (const Case c : {Case{"DeerOffer", 1, 0}, Case{"DeerOffer", 5, 2}, Case{"CarOffer", 1, 1}}) {
        SCOPED_TRACE(std::string(c.panel) + " tier " + std::to_string(c.tier));
        GameManager& gm = freeMode();
        at((std::string("/Canvas/") + c.panel).c_str()).setActive(true);
        frames(1);
        press(std::string("/Canvas/") + c.panel + "/Tier" + std::to_string(c.tier));
        const int goal = c.tier + 2;
        for (int k = 1; k < goal; ++k)
            gm.freemodeScoreCount();
        seconds(4);
        EXPECT_FALSE(shown("/Canvas/FreeMissionSuccess")) << "one kill short of the goal";
        EXPECT_EQ(target(), "Target " + std::to_string(goal - 1) + " / " + std::to_string(goal));
        gm.freemodeScoreCount();
        for (int k = 0; k < c.extraKills; ++k)
            gm.freemodeScoreCount();
        seconds(2.5);
        EXPECT_FALSE(shown("/Canvas/FreeMissionSuccess")) << "the panel waits 3 s";
        seconds(1);
        EXPECT_TRUE(shown("/Canvas/FreeMissionSuccess"));
        EXPECT_EQ(platform::Time::scale(), 0.0);
        EXPECT_EQ(gm.newnum, 0);
        for (const char* key : {"DM", "RM", "CM"})
            EXPECT_EQ(pref(key), 0) << key;
        EXPECT_FALSE(at("/Canvas/Hud/TargetBadge").activeSelf());
        for (const char* form : {"/Player", "/deerPlayer", "/carPlayer"})
            EXPECT_FALSE(at(form).getComponentInChildren<FindclosestEnemy>(true)->enabled()) << form;
        // A kill with the panel up counts toward no mission: no selector is set.
        const std::string before = target();
        gm.freemodeScoreCount();
        EXPECT_EQ(target(), before);
    }
}

// OK shows the spots of the forms the avatar can turn into next, by the offer accepted last.
TEST_F(PowerOfferTest, ClosingTheSuccessPanelShowsTheNextSpotsByTheLastOffer) {
    struct Case {
        int render;
        int deer, robot, car;
    };
    for (const Case c : {Case{1, 0, 4, 0}, Case{2, 4, 0, 4}, Case{3, 0, 4, 0}}) {
        SCOPED_TRACE("Render " + std::to_string(c.render));
        freeMode();
        for (const char* form : forms)
            for (const std::string& s : spots(form))
                at(s.c_str()).setActive(false);
        store().setInt("Render", c.render);
        at("/Canvas/FreeMissionSuccess").setActive(true);
        frames(1);
        EXPECT_EQ(platform::Time::scale(), 0.0);
        press("/Canvas/FreeMissionSuccess/Ok");
        EXPECT_FALSE(shown("/Canvas/FreeMissionSuccess"));
        EXPECT_EQ(platform::Time::scale(), 1.0);
        EXPECT_EQ(spotsShown("Deer"), c.deer);
        EXPECT_EQ(spotsShown("Robot"), c.robot);
        EXPECT_EQ(spotsShown("Car"), c.car);
    }
}

TEST_F(PowerOfferTest, ShowingAPanelClearsTheOtherSelectorsAndTheKillCount) {
    struct Case {
        const char* panel;
        const char* kept;
        int carPlayerAfter; // with "CarPlayer" at 5 before
    };
    for (const Case c :
         {Case{"DeerOffer", "DM", 0}, Case{"RobotOffer", "RM", 5}, Case{"CarOffer", "CM", 1}}) {
        SCOPED_TRACE(c.panel);
        GameManager& gm = freeMode();
        for (const char* key : {"DM", "RM", "CM"})
            store().setInt(key, 2);
        store().setInt("CarPlayer", 5);
        gm.newnum = 4;
        at((std::string("/Canvas/") + c.panel).c_str()).setActive(true);
        frames(1);
        for (const char* key : {"DM", "RM", "CM"})
            EXPECT_EQ(pref(key), std::string(key) == c.kept ? 2 : 0) << key;
        EXPECT_EQ(pref("CarPlayer"), c.carPlayerAfter);
        EXPECT_EQ(gm.newnum, 0);
    }
}

// The robot offer turns the car back when the car's panel was opened last, the deer otherwise; opening
// the deer's panel alone is enough to make it the deer again.
TEST_F(PowerOfferTest, TheRobotOfferSwitchesFromTheFormOfTheLastPanelOpened) {
    struct Case {
        std::vector<const char*> opened;
        const char* clip;
        const char* notClip;
    };
    const Case cases[] = {{{"CarOffer"}, "transform_car_to_robot", "transform_deer_to_robot"},
                          {{"CarOffer", "DeerOffer"}, "transform_deer_to_robot", "transform_car_to_robot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        freeMode();
        for (const char* panel : c.opened) {
            SceneObject& p = at((std::string("/Canvas/") + panel).c_str());
            p.setActive(true); // the avatar steps on its spot ...
            frames(1);
            p.setActive(false); // ... and walks away
            frames(1);
        }
        at("/Canvas/RobotOffer").setActive(true);
        frames(1);
        clips();
        press("/Canvas/RobotOffer/Tier2");
        const std::vector<std::string> played = clips();
        EXPECT_TRUE(has(played, c.clip));
        EXPECT_FALSE(has(played, c.notClip));
        EXPECT_EQ(pref("RM"), 2);
        EXPECT_EQ(pref("Render"), 2);
        EXPECT_EQ(target(), "Target 0 / 4");
    }
}

TEST_F(PowerOfferTest, HidingAPanelPutsTheTimeScaleBackToOne) {
    for (const char* panel : {"/Canvas/DeerOffer", "/Canvas/RobotOffer", "/Canvas/CarOffer"}) {
        SCOPED_TRACE(panel);
        freeMode();
        at(panel).setActive(true);
        frames(1);
        platform::Time::setScale(0);
        at(panel).setActive(false);
        EXPECT_EQ(platform::Time::scale(), 1.0);
    }
}

} // namespace
} // namespace power_offer_test
