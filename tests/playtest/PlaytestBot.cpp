#include "PlaytestBot.h"

#include "BotReach.h"

#include "app/Console.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace playtest {

using namespace reach;

std::string Bot::ask(const std::string& line) {
    const app::Reply reply = console_.execute(line);
    return reply.ok ? reply.text : "error: " + reply.text;
}

bool Bot::shown(const std::string& path) {
    return ask("get " + path + ".activeInHierarchy") == "true";
}

bool Bot::flag(const std::string& expr) {
    return ask("get " + expr) == "true";
}

double Bot::number(const std::string& expr) {
    const std::string text = ask("get " + expr);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? std::numeric_limits<double>::quiet_NaN() : v;
}

glm::vec3 Bot::vec(const std::string& expr) {
    glm::vec3 v{0.0f};
    const std::string text = ask("get " + expr);
    if (std::sscanf(text.c_str(), "(%f, %f, %f)", &v.x, &v.y, &v.z) != 3) return glm::vec3(std::nanf(""));
    return v;
}

std::string Bot::form() {
    for (const char* f : {"/Player", "/deerPlayer", "/carPlayer"})
        if (shown(f)) return f;
    return {};
}

void Bot::surveyLevel() {
    // The level that is on, and what stands in it: read once, as a player takes in the street ahead.
    level_.clear();
    levelFoes_.clear();
    levelGoals_.clear();
    levelHealth_.clear();
    for (const char* holder : {"/Levels/Story", "/Levels/Mission", "/Levels/LM", "/Levels/TM"}) {
        if (!shown(holder)) continue;
        const int count = static_cast<int>(number(std::string(holder) + ".childCount"));
        for (int i = 0; i < count && level_.empty(); ++i) {
            const std::string path = ask("get " + std::string(holder) + ".child[" + std::to_string(i) + "]");
            if (path.rfind('/', 0) == 0 && shown(path)) level_ = path;
        }
    }
    if (level_.empty()) return;
    const int count = static_cast<int>(number(level_ + ".childCount"));
    for (int i = 0; i < count; ++i) {
        const std::string path = ask("get " + level_ + ".child[" + std::to_string(i) + "]");
        if (path.rfind('/', 0) != 0) continue;
        auto has = [&](const char* type) { return ask("get " + path + ":" + type).rfind("error", 0) != 0; };
        const std::string tag = ask("get " + path + ".tag");
        if ((tag == "\"Enemy\"" || tag == "\"sniper\"") &&
            (has("DamageManager") || has("EnemyRobotShooter") || has("EnemyTankdrone") || has("ScorpionBossAi")))
            levelFoes_.push_back(path);
        else if (has("animalFreeSc") || has("LevelComplete"))
            levelGoals_.push_back(path);
        else if (tag == "\"Power\"")
            levelHealth_.push_back(path);
    }
}

std::vector<Bot::Target> Bot::opponents() {
    // What stands in the level to be fought: its own opponents, then those the spawners sent, which stand
    // at the scene's top level, last in its order.
    std::vector<Target> out;
    for (const std::string& path : levelFoes_)
        if (shown(path)) out.push_back({path, vec(path + ".position")});
    int high = 1;
    while (ask("get @DamageManager#" + std::to_string(high)).rfind("error", 0) != 0)
        high *= 2;
    int low = high / 2; // exists (or is 0); high does not
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (ask("get @DamageManager#" + std::to_string(mid)).rfind("error", 0) != 0 ? low : high) = mid;
    }
    for (int k = low; k >= 0; --k) {
        const std::string at = "@DamageManager#" + std::to_string(k);
        // "/Name:DamageManager": an object at the top level (a component's own fields may be named "parent").
        const std::string component = ask("get " + at);
        if (component.rfind('/') != 0) break;
        const std::string tag = ask("get " + at + ".tag");
        if ((tag == "\"Enemy\"" || tag == "\"sniper\"") && flag(at + ".activeInHierarchy"))
            out.push_back({at, vec(at + ".position")});
    }
    return out;
}

std::string Bot::standing() {
    std::string names;
    for (const Target& t : opponents())
        names += (names.empty() ? "" : " ") + t.path.substr(t.path.rfind('/') + 1);
    return names;
}

std::vector<Bot::Target> Bot::goals() {
    // With no opponent left: a caged animal to free (shot open), else the level's goal marker.
    std::vector<Target> out;
    for (const std::string& path : levelGoals_)
        if (shown(path))
            out.push_back({path, vec(path + ".position"),
                           ask("get " + path + ":animalFreeSc").rfind("error", 0) != 0});
    return out;
}

bool Bot::tapThroughPanels() {
    // What asks for a tap, in the order a player meets it; true once the fight is on (the HUD is shown and
    // nothing waits for a tap).
    static const char* const taps[] = {
        "/Canvas/Cutscene/SkipCanvas/Skip",    "/Canvas/StoryPanels/LM/P1/Ok",
        "/Canvas/StoryPanels/LM/P2/Ok",        "/Canvas/StoryPanels/LM/P3/Ok",
        "/Canvas/LevelStartPanel/Play",        "/Canvas/StoryPanels/Common/Ok",
        "/Canvas/StoryPanels/TM/Ok",           "/Canvas/Hud/Start",
        // A new power's notices lie one over another: the top one first, then the background.
        "/Canvas/Hud/PowerNotices/Notice8",    "/Canvas/Hud/PowerNotices/Notice7",
        "/Canvas/Hud/PowerNotices/Notice6",    "/Canvas/Hud/PowerNotices/Notice5",
        "/Canvas/Hud/PowerNotices/Notice4",    "/Canvas/Hud/PowerNotices/Notice1",
        "/Canvas/Hud/PowerNotices/Notice0",    "/Canvas/Hud/PowerNotices/Background",
    };
    bool tapped = false;
    for (const char* path : taps)
        if (shown(path)) {
            ask(std::string("press ") + path);
            tapped = true;
        }
    return !tapped && shown("/Canvas/Hud");
}

void Bot::tapButton(const std::string& name) {
    // Down on one look, up on the next: a tap a player's thumb makes.
    ask("button " + name + " down");
    ask("step 2");
    ask("button " + name + " up");
}

void Bot::steer(const std::string& formPath, glm::vec3 from, glm::vec3 to, float creep) {
    glm::vec3 d = flat(to - from);
    const float distance = glm::length(d);
    if (distance < 1e-3f) {
        ask("axis Horizontal 0");
        ask("axis Vertical 0");
        return;
    }
    d /= distance;
    if (formPath == "/carPlayer") {
        // The car steers by its own heading: turn toward the target, full gas, and ram it.
        const float yaw = glm::radians(vec("/carPlayer.rotation").y);
        const glm::vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
        const float side = forward.z * d.x - forward.x * d.z; // > 0: the target lies to the right
        const float angle = std::atan2(side, glm::dot(forward, d));
        ask("axis Horizontal " + std::to_string(std::clamp(angle / glm::radians(40.0f), -1.0f, 1.0f)));
        ask("axis Vertical " + std::to_string(std::abs(angle) > glm::radians(120.0f) ? -0.6f : 1.0f));
        return;
    }
    // The robot and the deer walk as the stick pushes them, from where the camera looks.
    const float yaw = glm::radians(vec("/rbCamera.rotation").y);
    const glm::vec3 forward{std::sin(yaw), 0, std::cos(yaw)}, right{std::cos(yaw), 0, -std::sin(yaw)};
    const glm::vec3 move = d * creep;
    ask("axis Horizontal " + std::to_string(glm::dot(move, right)));
    ask("axis Vertical " + std::to_string(glm::dot(move, forward)));
}

void Bot::face(const std::string& formPath, glm::vec3 from, glm::vec3 to) {
    // A nudge toward the target, too small to carry the form along, turns it to face it.
    steer(formPath, from, to, 0.02f);
}

void Bot::fire(const std::string& formPath, bool inRange) {
    const bool robot = formPath == "/Player";
    if (robot && inRange != gunHeld_) {
        ask(std::string("button Fire4 ") + (inRange ? "down" : "up"));
        gunHeld_ = inRange;
    }
    if (!inRange) return;
    if (tick_ % 4 == 0) tapButton("Fire1");
    if (tick_ % 25 == 7) tapButton("Fire3");
    if (tick_ % 30 == 15) tapButton("Spell");
}

const char* profileName(Profile profile) {
    return profile == Profile::Human ? "human" : "sharp";
}

Outcome Bot::play(int mode, int level, double limitSeconds) {
    Outcome out;
    if (!startLevel(mode, level, out)) return out;
    const double start = number("time");
    if (profile_ == Profile::Human)
        // Its own seed a level, so every run of one level plays the same and the levels differ.
        playHuman(out, limitSeconds, 7919u * static_cast<unsigned>(mode + 1) + static_cast<unsigned>(level));
    else
        playSharp(out, limitSeconds);
    finish(out, start);
    return out;
}

bool Bot::startLevel(int mode, int level, Outcome& out) {
    const std::string n = std::to_string(level);
    // The level's choice is stored as the level screens store it.
    for (const std::string& line : std::vector<std::string>{
             "set @Preferences.Mode " + std::to_string(mode), "set @Preferences.Level " + n,
             "set @Preferences.LevelMission " + n, "set @Preferences.LevelMissionLM " + n,
             "set @Preferences.LevelMissionTM " + n,
             // The mission screen stores the pressed level under "lvl" too (the opening story reads it).
             mode == 1 ? "set pref:lvl " + n : "step 0", "load GamePlay", "step 2"}) {
        const std::string answer = ask(line);
        if (answer.rfind("error", 0) == 0) {
            out.note = line + ": " + answer;
            return false;
        }
    }
    // The panels a player taps through before the fight: the opening story (skipped), the enemy reveal
    // panel once its button shows, the level-start panel, the mode's story card and the briefing.
    for (int i = 0; i < 240 && !tapThroughPanels(); ++i)
        ask("step 1");
    surveyLevel();
    return true;
}

bool Bot::ended(Outcome& out, double elapsed, double limitSeconds) {
    if (flag("@GameManager.isLC")) {
        out.won = true;
        out.note = "won";
        return true;
    }
    if (flag("@GameManager.fail"))
        out.note = "lost";
    else if (elapsed > limitSeconds)
        out.note = "out of time";
    else
        return false;
    out.standing = standing();
    return true;
}

void Bot::finish(Outcome& out, double start) {
    ask("release");
    gunHeld_ = false;
    out.seconds = number("time") - start;
    const std::string f = form();
    out.health = f.empty() ? 0 : static_cast<int>(number(healthOf(f)));
}

void Bot::playSharp(Outcome& out, double limitSeconds) {
    const double start = number("time");
    std::string f = form();
    out.startHealth = static_cast<int>(number(healthOf(f)));
    glm::vec3 lastSpot = vec(f + ".position");
    int unstick = 0, sideSign = 1;
    for (tick_ = 0;; ++tick_) {
        if (ended(out, number("time") - start, limitSeconds)) break;
        tapThroughPanels();
        f = form();
        if (f.empty()) {
            ask("step " + std::to_string(framesPerTick));
            continue;
        }
        const glm::vec3 here = vec(f + ".position");
        const Target* aim = nullptr;
        Target healthAim;
        const std::vector<Target> foes = opponents();
        float best = sightRange;
        for (const Target& t : foes)
            if (const float d = glm::length(flat(t.position - here)); d < best) {
                best = d;
                aim = &t;
            }
        // Badly hurt with no opponent at its throat: fetch the nearest health pickup first.
        const double hp = number(healthOf(f));
        if (hp < 0.4 * out.startHealth && (!aim || best > closeRange)) {
            float nearest = 120.0f;
            for (const std::string& path : levelHealth_) {
                if (!shown(path)) continue;
                const glm::vec3 at = vec(path + ".position");
                if (const float d = glm::length(flat(at - here)); d < nearest) {
                    nearest = d;
                    healthAim = {path, at, false};
                    aim = &healthAim;
                }
            }
            if (aim == &healthAim) best = nearest;
        }
        const std::vector<Target> marks = aim ? std::vector<Target>{} : goals();
        if (!aim) {
            best = std::numeric_limits<float>::infinity();
            for (const Target& t : marks)
                if (const float d = glm::length(flat(t.position - here)); d < best) {
                    best = d;
                    aim = &t;
                }
        }
        const bool fighting = aim && aim->shoot;
        if (unstick > 0) {
            // Stuck on something: jump and step aside for a moment.
            --unstick;
            if (unstick == 7) tapButton("Jump");
            const glm::vec3 to = aim ? aim->position : here + glm::vec3(0, 0, 10);
            const glm::vec3 d = flat(to - here);
            const glm::vec3 aside = glm::length(d) > 1e-3f
                                        ? glm::normalize(glm::vec3(d.z, 0, -d.x)) * float(sideSign)
                                        : glm::vec3(1, 0, 0);
            steer(f, here, here + aside * 5.0f + glm::normalize(d + glm::vec3(1e-4f)) * 2.0f, 1.0f);
        } else if (aim) {
            // Close in, then creep to keep facing it; a big one is not walked into, or the guns would fire
            // from inside its hull.
            const bool big = aim->path.find("ScorpionBoss") != std::string::npos;
            const float standoff = big ? 11.0f : 4.0f;
            const float creep = !fighting ? 1.0f : best < standoff ? 0.0f : best < closeRange + (big ? 6 : 0) ? 0.12f : 1.0f;
            if (creep > 0)
                steer(f, here, aim->position, creep);
            else
                face(f, here, aim->position);
        } else {
            steer(f, here, here, 0);
        }
        if (trace_ && tick_ % 10 == 0)
            std::printf("  t %6.1f  hp %4.0f  at (%.0f, %.0f)  aim %s  %.1f m  (%zu in view)\n", number("time") - start,
                        hp, here.x, here.z, aim ? aim->path.c_str() : "-", aim ? best : 0.0f, foes.size());
        fire(f, fighting && best < fightRange);
        if (fighting && best < kickRange && f != "/carPlayer" && tick_ % 6 == 3) tapButton("Fire2");
        if (tick_ % stuckTicks == 0 && tick_ > 0) {
            const bool meantToWalk = aim && (!fighting || best >= closeRange);
            if (meantToWalk && glm::length(flat(here - lastSpot)) < stuckDistance && unstick == 0) {
                unstick = 10;
                sideSign = -sideSign;
            }
            lastSpot = here;
        }
        ask("step " + std::to_string(framesPerTick));
    }
}

} // namespace playtest
