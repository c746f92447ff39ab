// The avatar's forms and transformation models as the game ships them in content/: they load, they move
// as their controllers are told, and each transformation ends in the other form's shape.
#include "../platform/core/EngineFixture.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::AnimationController;
using platform::SceneObject;

constexpr double frameTime = 1.0 / 60.0;

const fs::path shipped = STAGSHIFT_SOURCE_CONTENT_DIR;

nlohmann::json readShipped(const std::string& relative) {
    std::ifstream in(shipped / relative);
    return nlohmann::json::parse(in);
}

class FormModelsTest : public testing_support::EngineTest {
  protected:
    // A scene holding one instance of each named template, at the origin.
    void stage(const std::vector<std::string>& templates) {
        for (const char* folder : {"models", "animations", "templates"})
            fs::copy(shipped / folder, content_.path() / folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        nlohmann::json objects = nlohmann::json::array();
        for (const std::string& name : templates)
            objects.push_back({{"name", name}, {"template", name}});
        scene("Stage", nlohmann::json{{"objects", objects}}.dump());
        start().loadSceneNow("Stage");
    }
    SceneObject& at(const std::string& path) {
        SceneObject* found = engine().findPath(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    AnimationController& animation(const std::string& path) {
        return *at(path).getComponent<AnimationController>();
    }
    // Runs until the controller leaves `state`; the game time it took.
    double timeIn(AnimationController& a, const std::string& state) {
        const double from = engine().clock().time();
        while (a.state() == state && engine().clock().time() - from < 20)
            frames(1);
        return engine().clock().time() - from;
    }
};

// Parts that belong to neither form wait shrunk to 0.02 on every axis inside the model.
bool shown(const SceneObject& part) {
    const glm::vec3 s = part.localScale();
    return std::max({s.x, s.y, s.z}) > 0.021f;
}

// Every part of the whole-form model (content/models/NAME.json) has a shown part of the transformation
// model with the same mesh at the same place.
void expectShape(SceneObject& model, const std::string& formModel) {
    const nlohmann::json file = readShipped("models/" + formModel + ".json");
    for (const auto& p : file["parts"]) {
        const glm::vec3 want(p["position"][0], p["position"][1], p["position"][2]);
        bool found = false;
        for (std::size_t i = 0; i < model.childCount() && !found; ++i) {
            SceneObject& part = *model.child(i);
            const auto* renderer = part.getComponent<platform::MeshRenderer>();
            found = renderer && renderer->mesh == p["mesh"] && shown(part) &&
                    glm::distance(part.localPosition(), want) < 1e-3f;
        }
        EXPECT_TRUE(found) << formModel << " part " << p["name"] << " is not in place";
    }
}

TEST_F(FormModelsTest, TransformationMorphsFromTheRobotToTheOtherFormAndBackInItsTime) {
    struct Pair {
        const char* templatePrefix;
        const char* trigger;
        const char* formModel;
        double seconds;
    };
    for (const Pair pair :
         {Pair{"RobotToCar", "car", "Car", 4.5}, Pair{"RobotsToturtle", "turtle", "Deer", 5.5}}) {
        for (int id = 0; id < 6; ++id) {
            const std::string name = pair.templatePrefix + std::to_string(id);
            SCOPED_TRACE(name);
            engine_.reset();
            stage({name});
            SceneObject& model = at("/" + name);
            AnimationController& a = animation("/" + name);
            EXPECT_EQ(a.state(), "robot");
            expectShape(model, "Robot");

            frames(2);
            a.setTrigger(pair.trigger);
            frames(1);
            const std::string morph = a.state();
            ASSERT_NE(morph, "robot");
            frames(static_cast<int>(pair.seconds / 2 / frameTime));
            // Half-way the parts are on their way: the form is neither the robot nor the other.
            const glm::vec3 torso = model.findChild("a_torso")->localPosition();
            EXPECT_GT(glm::distance(torso, glm::vec3(0, 1.68f, 0)), 0.2f);
            const double morphTime = pair.seconds / 2 + timeIn(a, morph);
            EXPECT_NEAR(morphTime, pair.seconds, frameTime + 1e-6);
            EXPECT_EQ(a.state(), pair.trigger);
            expectShape(model, pair.formModel);

            a.setTrigger("robot");
            frames(1);
            EXPECT_NEAR(timeIn(a, a.state()), pair.seconds, frameTime + 1e-6);
            EXPECT_EQ(a.state(), "robot");
            expectShape(model, "Robot");
        }
    }
}

TEST_F(FormModelsTest, EachRobotIdWearsItsOwnColour) {
    std::vector<std::string> names;
    for (int id = 0; id < 6; ++id)
        names.push_back("RobotToCar" + std::to_string(id));
    stage(names);
    std::set<std::tuple<float, float, float>> colours;
    for (const std::string& name : names) {
        const auto& m = at("/" + name + "/a_torso").getComponent<platform::MeshRenderer>()->materials.at(0);
        colours.insert({m.color.r, m.color.g, m.color.b});
    }
    EXPECT_EQ(colours.size(), 6u);
}

TEST_F(FormModelsTest, FormsMoveTheirPartsAsTheirControllersAreTold) {
    stage({"Robot", "Turtle", "Car"});
    // What the cameras and the vehicle controller look for.
    for (const char* path : {"/Robot/camTarget", "/Turtle/camTarget", "/Car/camTarget", "/Car/FrontLeftWheel",
                             "/Car/FrontRightWheel", "/Car/RearLeftWheel", "/Car/RearRightWheel"})
        EXPECT_NO_THROW(at(path)) << path;

    struct Move {
        const char* form;
        const char* flag;
        const char* state;
        const char* limb;
    };
    for (const Move m : {Move{"/Robot", "running", "Run", "/Robot/LegLeft"},
                         Move{"/Turtle", "running", "Run", "/Turtle/LegFrontLeft"}}) {
        SCOPED_TRACE(m.form);
        AnimationController& a = animation(m.form);
        a.setBool(m.flag, true);
        frames(1);
        EXPECT_EQ(a.state(), m.state);
        std::set<int> legAngles; // in whole degrees of pitch, over one stride
        for (int i = 0; i < 40; ++i) {
            frames(1);
            const glm::vec3 down = at(m.limb).localRotation() * glm::vec3(0, -1, 0);
            legAngles.insert(static_cast<int>(glm::degrees(std::atan2(down.z, -down.y))));
        }
        EXPECT_GE(*legAngles.rbegin() - *legAngles.begin(), 40);
        a.setBool("sprinting", true);
        frames(1);
        EXPECT_EQ(a.state(), "Sprint");
        a.setTrigger("jump");
        a.setBool("grounded", false);
        frames(1);
        EXPECT_EQ(a.state(), "Jump");
        frames(40);
        EXPECT_EQ(a.state(), "Air");
        a.setBool("grounded", true);
        a.setBool("running", false);
        frames(1);
        EXPECT_EQ(a.state(), "Idle");
    }

    AnimationController& car = animation("/Car");
    car.setFloat("steer", -1);
    car.setFloat("wheelSpeed", 5);
    frames(10);
    EXPECT_EQ(car.state(), "Roll");
    // Full left: the front wheels turn toward the car's left (+x, as it faces +z).
    const glm::vec3 ahead = at("/Car/FrontLeftWheel").localRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::degrees(std::atan2(ahead.x, ahead.z)), 30, 0.1);
    const glm::vec3 rearAhead = at("/Car/RearLeftWheel").localRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(rearAhead.x, 0, 1e-4);
    const glm::quat spun = at("/Car/RearLeftWheel/Tyre").localRotation();
    frames(5);
    EXPECT_GT(glm::angle(spun * glm::inverse(at("/Car/RearLeftWheel/Tyre").localRotation())), 0.5f);
    car.setFloat("wheelSpeed", -3);
    frames(2);
    EXPECT_EQ(car.state(), "Reverse");
}

// How far a part stands from a pose: degrees of turn and metres of travel.
struct Offset {
    float degrees;
    float metres;
};
Offset offsetFrom(const SceneObject& part, const glm::quat& rotation, const glm::vec3& position) {
    return {glm::degrees(glm::angle(part.localRotation() * glm::inverse(rotation))),
            glm::distance(part.localPosition(), position)};
}

TEST_F(FormModelsTest, PowersPlayTheirMoveOnceAndHandBackToTheFormsLocomotion) {
    stage({"Robot", "Turtle"});
    struct Power {
        const char* form;
        const char* flag;
        const char* state;
        const char* part; // the part that shows the move most
        bool running;     // the power interrupts a run and the run goes on after it
    };
    for (const Power p : {Power{"/Robot", "kick", "Kick", "/Robot/LegRight", false},
                          Power{"/Robot", "kick", "Kick", "/Robot/LegRight", true},
                          Power{"/Robot", "stomp", "Stomp", "/Robot/LegLeft", false},
                          Power{"/Robot", "spell", "Spell", "/Robot/Body/ArmLeft", false},
                          Power{"/Turtle", "kick", "Kick", "/Turtle/LegBackLeft", false},
                          Power{"/Turtle", "kick", "Kick", "/Turtle/LegBackRight", true},
                          Power{"/Turtle", "hit", "Hit", "/Turtle/Body/Head", false}}) {
        SCOPED_TRACE(std::string(p.form) + " " + p.flag + (p.running ? " while running" : ""));
        AnimationController& a = animation(p.form);
        SceneObject& part = at(p.part);
        const glm::quat restRotation = part.localRotation();
        const glm::vec3 restPosition = part.localPosition();
        a.setBool("running", p.running);
        frames(3);
        const std::string locomotion = a.state();
        ASSERT_EQ(locomotion, p.running ? "Run" : "Idle");

        // As the powers drive it: the bool is up for 0.2 s.
        a.setBool(p.flag, true);
        Offset furthest{0, 0};
        for (int i = 0; i < 18; ++i) { // 0.3 s
            if (i == 12) a.setBool(p.flag, false);
            frames(1);
            if (i == 0) {
                EXPECT_EQ(a.state(), p.state);
            }
            const Offset o = offsetFrom(part, restRotation, restPosition);
            furthest = {std::max(furthest.degrees, o.degrees), std::max(furthest.metres, o.metres)};
        }
        EXPECT_TRUE(furthest.degrees > 20 || furthest.metres > 0.15f)
            << "moved " << furthest.degrees << " degrees, " << furthest.metres << " m";
        // The bool has fallen, but the move plays on to its end.
        EXPECT_EQ(a.state(), p.state);

        const double after = 0.1 + timeIn(a, p.state);
        EXPECT_LE(after, 1.5);
        EXPECT_EQ(a.state(), locomotion);
        frames(1);
        if (!p.running) {
            const Offset o = offsetFrom(part, restRotation, restPosition);
            EXPECT_LT(o.degrees, 8);
            EXPECT_LT(o.metres, 0.05f);
        }
        a.setBool("running", false);
        frames(2);
    }
}

TEST_F(FormModelsTest, APowerCutShortByAJumpLeavesNoPartOutOfPlace) {
    stage({"Robot"});
    AnimationController& a = animation("/Robot");
    SceneObject& leg = at("/Robot/LegLeft");
    const glm::vec3 hip = leg.localPosition();
    a.setBool("stomp", true);
    frames(24); // the robot is in the air, legs lifted with it
    ASSERT_EQ(a.state(), "Stomp");
    ASSERT_GT(leg.localPosition().y - hip.y, 0.3f);
    a.setBool("stomp", false);
    a.setTrigger("jump");
    frames(1);
    EXPECT_EQ(a.state(), "Jump");
    frames(40);
    EXPECT_EQ(a.state(), "Idle");
    EXPECT_LT(glm::distance(leg.localPosition(), hip), 1e-3f);
}

} // namespace
