#pragma once
// A car on a large flat floor, headless, with real physics, the game's own named inputs and engine clip.
#include "../core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

class VehicleTest : public EngineTest {
  protected:
    static constexpr float maxSpeed = 20.0f;

    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path source(STAGSHIFT_SOURCE_CONTENT_DIR);
        std::filesystem::copy_file(source / "input.json", content_.path() / "input.json");
        std::filesystem::create_directories(content_.path() / "audio");
        std::filesystem::copy_file(source / "audio" / "car_engine_loop.wav",
                                   content_.path() / "audio" / "car_engine_loop.wav");
    }

    // The floor, the car at the origin facing +Z (controller fields merged in), its camera rig, and any
    // further objects (a JSON array's items, with a leading comma).
    void load(const std::string& controllerFields = "", const std::string& more = "") {
        const std::string fields =
            R"("maxSpeed": 20)" + (controllerFields.empty() ? "" : ", " + controllerFields);
        scene("Drive", R"({"objects": [
          {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [1000, 1, 1000]}}]},
          {"name": "Car", "position": [0, 0.9, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [1.8, 0.8, 4.2]}},
            {"type": "RigidBody", "fields": {"mass": 1200}},
            {"type": "VehicleController", "fields": {)" +
                           fields + R"(}}],
           "children": [
             {"name": "WheelFL", "rotation": [0, 0, 90]}, {"name": "WheelFR", "rotation": [0, 0, 90]},
             {"name": "WheelRL", "rotation": [0, 0, 90]}, {"name": "WheelRR", "rotation": [0, 0, 90]}]},
          {"name": "Rig", "components": [
            {"type": "VehicleCamera", "fields": {"target": "/Car"}}, {"type": "Camera"}]})" +
                           more + "]}");
        start().loadSceneNow("Drive");
    }
    // Frames of one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine().frame(0.02);
    }
    void seconds(double s) { steps(static_cast<int>(s * 50 + 0.5)); }
    // Lets the car settle on its springs.
    void settle() { seconds(1); }

    platform::SceneObject& object(const std::string& path) {
        platform::SceneObject* o = engine().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    platform::SceneObject& car() { return object("/Car"); }
    platform::VehicleController& controller() { return *car().getComponent<platform::VehicleController>(); }
    platform::VehicleCamera& rig() { return *object("/Rig").getComponent<platform::VehicleCamera>(); }
};

} // namespace testing_support
