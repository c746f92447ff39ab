#pragma once
// Tweens: a value carried smoothly to a target over a duration, on game time (stopped at time scale 0) or
// on real time. Each starts from the value its target has when it is made and moves evenly; the first step
// comes in the frame after the one that made it. A tween whose object (or image) is destroyed ends silently,
// without its completion call. Hidden objects keep tweening.
#include "platform/core/EngineService.h"
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Image;

using TweenId = std::uint64_t;

// Names a running tween; reads as not running once it has ended or been killed.
struct TweenHandle {
    TweenId id = 0;
    bool running() const;
    // Ends it where it is; with `complete`, first sets the target value and makes the completion call.
    void kill(bool complete = false) const;
};

class Tweens : public EngineService {
  public:
    explicit Tweens(Engine& engine) : engine_(engine) {}

    static TweenHandle fillAmount(Image& image, float to, double duration, bool realTime = false,
                                  std::function<void()> onComplete = {});
    // The object's local scale.
    static TweenHandle scale(SceneObject& object, glm::vec3 to, double duration, bool realTime = false,
                             std::function<void()> onComplete = {});
    // Shakes the object's local position and puts it back exactly where it started. `strength`: the
    // furthest it strays on each axis; `vibrato`: shakes a second; `randomness`: how far, in degrees (0 to
    // 180), each shake's direction may turn away from straight back; `snapping`: whole units only while it
    // shakes; `fadeOut`: shakes weaken towards the end. Directions come from the engine's seeded generator.
    static TweenHandle shake(SceneObject& object, double duration, glm::vec3 strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true,
                             bool realTime = false, std::function<void()> onComplete = {});
    static TweenHandle shake(SceneObject& object, double duration, float strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true,
                             bool realTime = false, std::function<void()> onComplete = {});
    // Kills every tween of the object (its image's too); returns how many.
    static int killAll(const SceneObject& object, bool complete = false);

    bool running(TweenId id) const;
    void kill(TweenId id, bool complete);
    std::size_t count() const;

    void afterFrameCalls() override;

  private:
    struct Tween {
        TweenId id = 0;
        ObjectRef object;
        ComponentRef component; // the image, for image tweens
        bool needsComponent = false;
        std::function<void(float progress)> apply; // progress 0..1
        double duration = 0, elapsed = 0;
        bool realTime = false;
        std::uint64_t madeInFrame = 0;
        std::function<void()> onComplete;
        bool ended = false;
    };

    static Tweens& current();
    TweenHandle add(Tween tween);
    bool targetAlive(const Tween& tween) const;
    void finish(std::size_t index, bool complete);

    Engine& engine_;
    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

} // namespace platform
