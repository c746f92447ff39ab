#pragma once
// A playtest bot: plays one level of a campaign headless as a player would, through the console alone. It
// moves and fights with the input commands (axis, button, press), and reads the game with get: the form it
// is in, its health, the opponents standing in the level, the goal marker, the panels that ask for a tap.
// It walks at the nearest opponent with the form's weapons firing, creeps in close to keep facing it, and
// goes for the goal once no opponent is left; when it is stuck it jumps and sidesteps.
//
// Two profiles play so. The sharp one sees every opponent in the street at once, faces it at once and fires
// on the beat. The human one plays as a person at the screen would: it knows only what the play camera shows
// (within a draw distance) and what the minimap marks, acts on what it saw a reaction time ago, faces with a
// thumb's error at a hand's turn rate, turning the camera with the look axis, and waits a moment before each
// power it decides to use.
#include "HumanLimits.h"

#include <glm/vec3.hpp>

#include <map>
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

enum class Profile { Sharp, Human };
const char* profileName(Profile profile); // "sharp", "human"

class Bot {
  public:
    explicit Bot(app::Console& console, Profile profile = Profile::Sharp, bool trace = false)
        : console_(console), profile_(profile), trace_(trace) {}

    // Plays level `level` of play mode `mode` (0 story, 1 mission, 3 TM, 10 LM) until it is won or lost or
    // `limitSeconds` of game time have passed. The preferences are set as the level screens would.
    Outcome play(int mode, int level, double limitSeconds);

  private:
    struct Target {
        std::string path;
        glm::vec3 position;
        bool shoot = true; // fought with the guns; a goal marker is only walked to
        glm::vec3 velocity{0.0f}; // as the human profile made it out from one look to the next
    };
    // What the human profile has seen at one moment, and of its own state.
    struct Sight {
        double time = 0;
        glm::vec3 here{0.0f};
        glm::vec3 moving{0.0f}; // its own velocity
        double hp = 0;
        std::vector<Target> foes;   // in view or on the minimap
        std::vector<Target> hints;  // opponents marked on the minimap's rim only: a direction to go
        std::vector<Target> health; // health pickups in view or on the minimap
        std::vector<Target> goals;
    };
    bool startLevel(int mode, int level, Outcome& out);
    void finish(Outcome& out, double start);
    // True once the level is won, lost or out of its time (`elapsed` game seconds of `limitSeconds`); says
    // which in `out`.
    bool ended(Outcome& out, double elapsed, double limitSeconds);
    void playSharp(Outcome& out, double limitSeconds);
    void playHuman(Outcome& out, double limitSeconds, unsigned seed);
    Sight look(const std::string& formPath, double now);
    bool onMinimap(const std::string& objectPath, float distance, bool& rimOnly);
    CameraView cameraView(const std::string& formPath);
    void steerToward(const std::string& formPath, float yaw, float creep);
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
    Profile profile_;
    bool trace_; // print what it sees and does, a line a game second
    int tick_ = 0;
    std::string level_;                    // the level that is on
    std::vector<std::string> levelFoes_;   // its opponents, goals and health pickups
    std::vector<std::string> levelGoals_;
    std::vector<std::string> levelHealth_;
    bool gunHeld_ = false;
    // The human profile's reading of the HUD: the minimap's range (0: no minimap) and the look axis's rate.
    std::string minimap_;
    float minimapRange_ = 0;
    float lookDegreesPerSecond_ = 100.0f;
    // Where the human profile saw each thing at its last look, to make out how it moves.
    std::map<std::string, glm::vec3> lastSeen_;
    glm::vec3 lastHere_{0.0f};
    double lastLook_ = -1;
};

} // namespace playtest
