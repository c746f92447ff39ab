// What the avatar's real forms cost per physics step in the play scene: the template forms with their
// limbs, animation controllers, hit boxes and minimap markers, the camera rig and the HUD's control sets,
// walking about a mission level. One form shown (as in play) and all three at once (a worst case).
#include "app/StandardServices.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct AvatarBenchFolder : testing_support::TempFolder {
    AvatarBenchFolder() : TempFolder("stagshift-avatar-bench") {}
};

class PlaySceneEngine {
  public:
    PlaySceneEngine() {
        platform::EngineOptions options;
        options.contentDir = STAGSHIFT_SOURCE_CONTENT_DIR;
        options.dataDir = data_.path();
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        Preferences::Instance().SetMode(1);
        Preferences::Instance().SetLevelMission(1);
        engine_->loadSceneNow("GamePlay");
        engine_->frame(1.0 / 60.0);
    }
    platform::Engine& operator*() { return *engine_; }

  private:
    AvatarBenchFolder data_;
    std::unique_ptr<platform::Engine> engine_;
};

void stepForms(benchmark::State& state, bool allThree) {
    PlaySceneEngine engine;
    std::vector<platform::ThirdPersonController*> walkers;
    for (const char* path : {"/Player", "/deerPlayer"}) {
        platform::SceneObject* form = (*engine).findPath(path);
        if (!form) {
            state.SkipWithError("the play scene has no avatar form");
            return;
        }
        if (allThree || form->activeSelf()) {
            form->setActive(true);
            walkers.push_back(form->getComponent<platform::ThirdPersonController>());
        }
    }
    if (allThree) (*engine).findPath("/carPlayer")->setActive(true);
    (*engine).frame(0.02);
    int step = 0;
    for (auto _ : state) {
        if (step % 50 == 0)
            for (std::size_t i = 0; i < walkers.size(); ++i) {
                const float a = static_cast<float>(i) * 2.4f + static_cast<float>(step) * 0.013f;
                walkers[i]->setMoveInput({std::cos(a), std::sin(a)});
                walkers[i]->setSprint(step % 100 == 0);
                if (step % 150 == 0) walkers[i]->requestJump();
            }
        ++step;
        (*engine).frame(0.02); // one physics step and the frame around it
    }
}

void BM_PlaySceneStepOneFormWalking(benchmark::State& state) {
    stepForms(state, false);
}
void BM_PlaySceneStepThreeFormsShown(benchmark::State& state) {
    stepForms(state, true);
}
BENCHMARK(BM_PlaySceneStepOneFormWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaySceneStepThreeFormsShown)->Unit(benchmark::kMicrosecond);

} // namespace
