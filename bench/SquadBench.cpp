// What the tactical squads cost a frame: squads of a captain and four members (the game's own templates)
// on a 200 x 200 navigation mesh, from 25 to 200 soldiers, marching in formation with the avatar out of
// sight (holding in formation about their captains), or all closing in on it and shooting.
#include "support/TempFolder.h"

#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/squad/FormationFollower.h"
#include "platform/squad/SquadCaptain.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double frameTime = 1.0 / 60.0;
constexpr int squadSize = 5;

class SquadField {
  public:
    // `soldiers` in squads of five on a ring about the centre, the avatar in the middle when `engaged`,
    // else far off in a corner.
    SquadField(int soldiers, bool engaged) {
        platform::log::setVerbose(false);
        const fs::path source(STAGSHIFT_SOURCE_CONTENT_DIR);
        for (const char* folder : {"templates", "models", "animations", "audio"})
            fs::copy(source / folder, content_.path() / folder, fs::copy_options::recursive);
        const std::string avatarAt = engaged ? "[0, 0, 0]" : "[95, 0, 95]";
        testing_support::writeFile(content_.path() / "scenes" / "Field.json", R"({"objects": [
            {"name": "Ground", "components": [{"type": "NavigationSurface", "fields": {
              "center": [0, -0.5, 0], "size": [200, 1, 200]}}]},
            {"name": "Pool", "components": [{"type": "ObjectPool"}]},
            {"name": "Avatar", "tag": "Player", "position": )" + avatarAt + R"(, "children": [
              {"name": "HitBox", "tag": "HitBox", "components": [{"type": "BoxCollider", "fields": {
                "size": [1, 2, 1], "center": [0, 1, 0], "isTrigger": true}}]}]}]})");
        platform::EngineOptions options;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        options.seed = 1;
        options.headless = true;
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        engine_->loadSceneNow("Field");
        const int squads = (soldiers + squadSize - 1) / squadSize;
        for (int s = 0; s < squads; ++s) {
            const float angle = glm::two_pi<float>() * float(s) / float(squads);
            const glm::vec3 at{std::cos(angle) * 28, 0, std::sin(angle) * 28};
            // Facing round the ring, so each squad marches along it.
            const glm::quat facing = glm::angleAxis(-angle, glm::vec3(0, 1, 0));
            platform::SceneObject* captain = engine_->instantiate({"SquadCaptain"}, at, facing);
            std::vector<platform::Ref<platform::FormationFollower>> members;
            for (int m = 1; m < squadSize; ++m) {
                const glm::vec3 behind = at + facing * glm::vec3(float(m % 2 ? -2 : 2), 0, -2.0f * float(m));
                platform::SceneObject* member = engine_->instantiate({"SquadMember"}, behind, facing);
                members.emplace_back(member->getComponent<platform::FormationFollower>());
            }
            captain->getComponent<platform::SquadCaptain>()->setSquad(members);
        }
        // Settled into the march, or the fight.
        for (int i = 0; i < 180; ++i)
            engine_->frame(frameTime);
    }
    void frame() { engine_->frame(frameTime); }
    // Soldiers fighting now, to show the benchmark measures what it says.
    int engaging() const {
        int n = 0;
        for (platform::SceneObject* root : engine_->roots()) {
            if (auto* c = root->getComponent<platform::SquadCaptain>()) n += c->engaging();
            if (auto* f = root->getComponent<platform::FormationFollower>()) n += f->engaging();
        }
        return n;
    }

  private:
    testing_support::TempFolder content_{"stagshift-squad-bench"}, data_{"stagshift-squad-bench-data"};
    std::unique_ptr<platform::Engine> engine_;
};

void BM_SquadFrameInFormation(benchmark::State& state) {
    SquadField field(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
        field.frame();
    state.counters["soldiers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SquadFrameInFormation)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_SquadFrameEngaged(benchmark::State& state) {
    SquadField field(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        field.frame();
    state.counters["soldiers"] = static_cast<double>(state.range(0));
    state.counters["engaging"] = field.engaging();
}
BENCHMARK(BM_SquadFrameEngaged)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
