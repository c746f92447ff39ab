// The human playtest profile: the bot's fight, seen and played as a person at the screen would.
#include "BotReach.h"
#include "HumanLimits.h"
#include "PlaytestBot.h"

#include "app/Console.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <tuple>
#include <utility>

namespace playtest {

namespace human {

constexpr int framesPerLook = 3;         // twenty looks a game second: fine enough for the reaction time
constexpr double reactionSeconds = 0.25; // what it does follows what it saw this long ago
constexpr float drawDistance = 120.0f;   // how far down the street an opponent is made out on the screen
constexpr float windowAspect = 16.0f / 9.0f;
constexpr float turnDegreesPerSecond = 180.0f; // the fastest a hand turns the view and the stick around
constexpr float aimSigmaDegrees = 3.0f;        // a thumb's aim, standing still
constexpr float aimDegreesPerSideSpeed = 0.5f; // and more for each m/s the target crosses the view at
constexpr double aimRedrawsPerSecond = 4.0;
constexpr float scanDegreesPerSecond = 60.0f; // looking about with nothing in sight
constexpr double stuckSeconds = 2.0, unstickSeconds = 1.0;
const char* const minimapPath = "/Canvas/Hud/MinimapHolder/Minimap";

} // namespace human

using namespace reach;

namespace {

float yawOf(glm::vec3 d) {
    return std::atan2(d.x, d.z);
}

// The object a target stands for: a path is one already; a component's address reads as "/Name:Type".
std::string objectOf(const std::string& answer) {
    return answer.substr(0, answer.find(':'));
}

} // namespace

CameraView Bot::cameraView(const std::string& formPath) {
    // The car has a camera of its own; the robot and the deer look through the lens on their rig.
    const std::string lens = formPath == "/carPlayer" ? "/carCmera" : "/rbCamera/Lens";
    CameraView view;
    view.position = vec(lens + ".position");
    view.eulerDegrees = vec(lens + ".rotation");
    view.fieldOfView = static_cast<float>(number(lens + ":Camera.fieldOfView"));
    view.aspect = human::windowAspect;
    view.range = human::drawDistance;
    return view;
}

bool Bot::onMinimap(const std::string& objectPath, float distance, bool& rimOnly) {
    // Shown on the map: the map is up, the thing carries a marker that is on and shown, and it lies within
    // the map's range, or beyond it on the rim where its marker keeps to the rim.
    rimOnly = false;
    if (minimapRange_ <= 0 || !shown(minimap_)) return false;
    const std::string marker = objectPath + ":MinimapMarker";
    if (!flag(marker + ".enabled") || !flag(marker + ".shown")) return false;
    if (distance <= minimapRange_) return true;
    rimOnly = flag(marker + ".pinToRim");
    return rimOnly;
}

Bot::Sight Bot::look(const std::string& formPath, double now) {
    Sight s;
    s.time = now;
    s.here = vec(formPath + ".position");
    s.hp = number(healthOf(formPath));
    const double dt = lastLook_ >= 0 ? now - lastLook_ : 0;
    if (dt > 1e-6) s.moving = (s.here - lastHere_) / static_cast<float>(dt);
    std::map<std::string, glm::vec3> seenNow;
    auto made = [&](Target t) {
        // How it moves, from where it stood at the last look.
        if (auto was = lastSeen_.find(t.path); was != lastSeen_.end() && dt > 1e-6)
            t.velocity = (t.position - was->second) / static_cast<float>(dt);
        seenNow[t.path] = t.position;
        return t;
    };
    const CameraView view = cameraView(formPath);
    const glm::vec3 chest{0, 1, 0};
    for (const Target& t : opponents()) {
        const std::string object = t.path.rfind('/', 0) == 0 ? t.path : objectOf(ask("get " + t.path));
        bool rim = false;
        if (inView(view, t.position + chest))
            s.foes.push_back(made(t));
        else if (onMinimap(object, glm::length(flat(t.position - s.here)), rim))
            (rim ? s.hints : s.foes).push_back(made(t));
    }
    for (const std::string& path : levelHealth_) {
        if (!shown(path)) continue;
        const Target t{path, vec(path + ".position"), false};
        bool rim = false;
        if (inView(view, t.position + chest) || (onMinimap(path, glm::length(flat(t.position - s.here)), rim) && !rim))
            s.health.push_back(made(t));
    }
    for (const std::string& path : levelGoals_) {
        if (!shown(path)) continue;
        const Target t{path, vec(path + ".position"), ask("get " + path + ":animalFreeSc").rfind("error", 0) != 0};
        bool rim = false;
        if (inView(view, t.position + chest) || onMinimap(path, glm::length(flat(t.position - s.here)), rim))
            s.goals.push_back(made(t));
    }
    lastSeen_ = std::move(seenNow);
    lastHere_ = s.here;
    lastLook_ = now;
    return s;
}

void Bot::steerToward(const std::string& formPath, float yaw, float creep) {
    if (creep <= 0) {
        ask("axis Horizontal 0");
        ask("axis Vertical 0");
        return;
    }
    if (formPath == "/carPlayer") {
        // The car steers by its own heading, as the sharp profile drives it.
        const float angle = angleBetween(glm::radians(vec("/carPlayer.rotation").y), yaw);
        ask("axis Horizontal " + std::to_string(std::clamp(angle / glm::radians(40.0f), -1.0f, 1.0f)));
        ask("axis Vertical " + std::to_string(std::abs(angle) > glm::radians(120.0f) ? -0.6f : 1.0f));
        return;
    }
    const float cam = glm::radians(vec("/rbCamera.rotation").y);
    const glm::vec3 forward{std::sin(cam), 0, std::cos(cam)}, right{std::cos(cam), 0, -std::sin(cam)};
    const glm::vec3 move = glm::vec3(std::sin(yaw), 0, std::cos(yaw)) * creep;
    ask("axis Horizontal " + std::to_string(glm::dot(move, right)));
    ask("axis Vertical " + std::to_string(glm::dot(move, forward)));
}

void Bot::playHuman(Outcome& out, double limitSeconds, unsigned seed) {
    // The HUD it reads: the minimap and how fast the look axis turns the view.
    minimap_ = human::minimapPath;
    minimapRange_ = static_cast<float>(number(minimap_ + ":MinimapController.range"));
    if (!std::isfinite(minimapRange_)) minimapRange_ = 0;
    const double sensitivity = number("/rbCamera:SmoothFollow.sensitivity");
    lookDegreesPerSecond_ = 40.0f * static_cast<float>(std::isfinite(sensitivity) && sensitivity > 0 ? sensitivity : 2.5);
    lastSeen_.clear();
    lastLook_ = -1;

    std::mt19937 thumbs(seed);
    AimError aimError(seed * 2654435761u + 1u, human::aimSigmaDegrees, human::aimDegreesPerSideSpeed,
                      human::aimRedrawsPerSecond);
    Reaction<Sight> reaction(human::reactionSeconds);
    PowerThumb gun(0), shot(0.4), blast(2.5), spell(3.0), kick(0.6);
    std::vector<std::string> down; // buttons tapped at the last look, let up at this one

    const double start = number("time");
    std::string f = form();
    out.startHealth = static_cast<int>(number(healthOf(f)));
    glm::vec3 lastSpot = vec(f + ".position");
    double nextStuckCheck = start + human::stuckSeconds, unstickUntil = -1, last = start;
    int sideSign = 1;
    bool jumped = false;
    float stickYaw = glm::radians(vec("/rbCamera.rotation").y);
    double nextTrace = start;
    for (;;) {
        const double now = number("time");
        const float dt = static_cast<float>(std::max(now - last, 1.0 / 60.0));
        last = now;
        if (ended(out, now - start, limitSeconds)) break;
        for (const std::string& name : down)
            ask("button " + name + " up");
        down.clear();
        tapThroughPanels();
        f = form();
        if (f.empty()) {
            ask("step " + std::to_string(human::framesPerLook));
            continue;
        }
        reaction.see(now, look(f, now));
        const Sight* seen = reaction.seenBy(now);
        const glm::vec3 here = vec(f + ".position");
        if (!seen) {
            steerToward(f, stickYaw, 0);
            ask("step " + std::to_string(human::framesPerLook));
            continue;
        }

        // The choice, made on what it saw a reaction ago: the nearest opponent in sight; badly hurt with
        // none at its throat, the nearest health pickup in sight; with no opponent in sight, the way the
        // minimap's rim points to one; with none left, the goal.
        const Target* aim = nullptr;
        float best = std::numeric_limits<float>::infinity();
        auto nearest = [&](const std::vector<Target>& among, float within) {
            const Target* pick = nullptr;
            float d0 = within;
            for (const Target& t : among)
                if (const float d = glm::length(flat(t.position - seen->here)); d < d0) {
                    d0 = d;
                    pick = &t;
                }
            return std::pair{pick, d0};
        };
        std::tie(aim, best) = nearest(seen->foes, std::numeric_limits<float>::infinity());
        if (seen->hp < 0.4 * out.startHealth && (!aim || best > closeRange))
            if (auto [pick, d] = nearest(seen->health, human::drawDistance); pick) std::tie(aim, best) = std::pair{pick, d};
        bool hint = false;
        if (!aim) {
            std::tie(aim, best) = nearest(seen->hints, std::numeric_limits<float>::infinity());
            hint = aim != nullptr;
        }
        if (!aim) std::tie(aim, best) = nearest(seen->goals, std::numeric_limits<float>::infinity());
        const bool fighting = aim && aim->shoot && !hint;
        if (aim) best = glm::length(flat(aim->position - here)); // the stale image, from where it stands now

        // Where it means to face: at the target, off by the thumb's error.
        float want = stickYaw;
        float creep = 0;
        float lookYaw = glm::radians(vec("/rbCamera.rotation").y);
        const float cam = lookYaw;
        if (now < unstickUntil) {
            // Stuck on something: jump and step aside for a moment.
            const glm::vec3 to = aim ? aim->position : here + glm::vec3(std::sin(cam), 0, std::cos(cam)) * 10.0f;
            const glm::vec3 d = flat(to - here);
            const glm::vec3 aside = glm::length(d) > 1e-3f
                                        ? glm::normalize(glm::vec3(d.z, 0, -d.x)) * float(sideSign)
                                        : glm::vec3(1, 0, 0);
            want = yawOf(aside * 5.0f + glm::normalize(d + glm::vec3(1e-4f)) * 2.0f);
            creep = 1.0f;
            if (!jumped && unstickUntil - now < human::unstickSeconds - 0.3) {
                ask("button Jump down");
                down.push_back("Jump");
                jumped = true;
            }
            lookYaw = yawOf(d);
        } else if (aim) {
            const glm::vec3 d = flat(aim->position - here);
            const glm::vec3 line = glm::length(d) > 1e-3f ? glm::normalize(d) : glm::vec3(0, 0, 1);
            glm::vec3 across = flat(aim->velocity - seen->moving);
            across -= line * glm::dot(across, line);
            want = yawOf(d) + aimError.at(now, glm::length(across));
            lookYaw = want;
            const bool big = aim->path.find("ScorpionBoss") != std::string::npos;
            const float standoff = big ? 11.0f : 4.0f;
            creep = !fighting ? 1.0f : best < standoff ? 0.02f : best < closeRange + (big ? 6 : 0) ? 0.12f : 1.0f;
        } else {
            // Nothing in sight nor on the map: look about.
            lookYaw = cam + glm::radians(human::scanDegreesPerSecond) * 0.25f;
        }

        // The stick and the view turn no faster than a hand turns them.
        const float maxTurn = glm::radians(human::turnDegreesPerSecond) * dt;
        stickYaw = turnToward(stickYaw, want, maxTurn);
        steerToward(f, stickYaw, creep);
        if (f != "/carPlayer") {
            const float turn = angleBetween(cam, lookYaw);
            const float rate = std::clamp(glm::degrees(turn) / (human::framesPerLook / 60.0f),
                                          -human::turnDegreesPerSecond, human::turnDegreesPerSecond);
            ask("axis \"Mouse X\" " + std::to_string(std::abs(glm::degrees(turn)) < 1.0f
                                                          ? 0.0f
                                                          : std::clamp(rate / lookDegreesPerSecond_, -1.0f, 1.0f)));
        }

        // The powers, each a moment after it decides on them and no quicker than a thumb taps.
        const bool inRange = fighting && best < fightRange;
        const bool robot = f == "/Player";
        const bool hold = gun.hold(now, robot && inRange, thumbs);
        if (hold != gunHeld_) {
            ask(std::string("button Fire4 ") + (hold ? "down" : "up"));
            gunHeld_ = hold;
        }
        for (auto [thumb, name, wanted] : {std::tuple{&shot, "Fire1", inRange}, std::tuple{&blast, "Fire3", inRange},
                                           std::tuple{&spell, "Spell", inRange},
                                           std::tuple{&kick, "Fire2", fighting && best < kickRange && f != "/carPlayer"}})
            if (thumb->tap(now, wanted, thumbs)) {
                ask(std::string("button ") + name + " down");
                down.push_back(name);
            }

        if (trace_ && now >= nextTrace) {
            nextTrace += 1.0;
            std::printf("  t %6.1f  hp %4.0f  at (%.0f, %.0f)  aim %s%s  %.1f m  (%zu in sight, %zu on the rim)\n",
                        now - start, seen->hp, here.x, here.z, aim ? aim->path.c_str() : "-", hint ? " (rim)" : "",
                        aim ? best : 0.0f, seen->foes.size(), seen->hints.size());
        }
        if (now >= nextStuckCheck) {
            nextStuckCheck += human::stuckSeconds;
            const bool meantToWalk = aim && (!fighting || best >= closeRange);
            if (meantToWalk && glm::length(flat(here - lastSpot)) < stuckDistance && now >= unstickUntil) {
                unstickUntil = now + human::unstickSeconds;
                jumped = false;
                sideSign = -sideSign;
            }
            lastSpot = here;
        }
        ask("step " + std::to_string(human::framesPerLook));
    }
    ask("axis \"Mouse X\" 0");
}

} // namespace playtest
