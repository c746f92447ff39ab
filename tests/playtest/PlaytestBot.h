#pragma once
// A playtest bot: plays one level of a campaign headless as a player would, through the console alone. It
// moves and fights with the input commands (axis, button, press), and reads the game with get: the form it
// is in, its health, the opponents standing in the level, the goal marker, the panels that ask for a tap.
// It walks at the nearest opponent with the form's weapons firing, creeps in close to keep facing it, and
// goes for the goal once no opponent is left; when it is stuck it jumps and sidesteps.
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace app {
class Console;
}

namespace playtest {

struct Outcome {
    bool won = false;
    double seconds = 0;  // game time from the start of play to the end
    int health = 0;      // the form's health left at the end
    int startHealth = 0; // and at the start
    std::string note;    // how it ended, or why it did not
    std::string standing; // the opponents still standing when it was lost
};

class Bot {
  public:
    explicit Bot(app::Console& console, bool trace = false) : console_(console), trace_(trace) {}

    // Plays level `level` of play mode `mode` (0 story, 1 mission, 3 TM, 10 LM) until it is won or lost or
    // `limitSeconds` of game time have passed. The preferences are set as the level screens would.
    Outcome play(int mode, int level, double limitSeconds);

  private:
    struct Target {
        std::string path;
        glm::vec3 position;
        bool shoot = true; // fought with the guns; a goal marker is only walked to
    };
    std::string ask(const std::string& line);
    bool shown(const std::string& path);
    bool flag(const std::string& expr);
    double number(const std::string& expr);
    glm::vec3 vec(const std::string& expr);
    void surveyLevel();
    std::vector<Target> opponents();
    std::vector<Target> goals();
    std::string standing();
    std::string form();
    void steer(const std::string& formPath, glm::vec3 from, glm::vec3 to, float creep);
    void face(const std::string& formPath, glm::vec3 from, glm::vec3 to);
    void fire(const std::string& formPath, bool inRange);
    void tapButton(const std::string& name);
    bool tapThroughPanels();

    app::Console& console_;
    bool trace_; // print what it sees and does, a line a game second
    int tick_ = 0;
    std::string level_;                    // the level that is on
    std::vector<std::string> levelFoes_;   // its opponents, goals and health pickups
    std::vector<std::string> levelGoals_;
    std::vector<std::string> levelHealth_;
    bool gunHeld_ = false;
};

} // namespace playtest
