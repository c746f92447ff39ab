#pragma once
// How a mission giver's mission ends in free mode: opponents tagged "Enemy", "traffic" cars and "sniper"
// posts destroyed while it runs count toward its robots, cars and snipers; all three reached before the
// time is up pays a coin reward and shows the mission-complete panel; the time running out first shows
// the mission-not-complete panel, and free mode goes on.
#include <string>

class GameManager;

class GiverMission {
  public:
    explicit GiverMission(GameManager& gm) : gm_(gm) {}

    // The briefing's Accept in free mode: the avatar's spawners send the robots to destroy.
    void accepted();
    // Something carrying a health component was destroyed in free mode.
    void targetDestroyed(const std::string& tag);
    // The player gave the mission up.
    void cancelled();
    // The mission timer ran out: true when free mode has taken care of it (no game over there).
    bool timeUp();

    int reward() const;

  private:
    void complete();
    void showTargetLines(bool shown);
    // A power-offer mission still wants its opponents; otherwise the spawners rest again.
    void stopSpawnersUnlessOffer();

    GameManager& gm_;
};
