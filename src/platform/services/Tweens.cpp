/*
 * Steps values towards their targets once a frame. The static makers read the starting value, wrap
 * it in a closure that takes a progress from 0 to 1, and add it to the service's list. The
 * after-frame call advances each tween's time and applies its progress, or finishes it. Finishing
 * only marks a tween as ended; the list is trimmed at the end of the after-frame call, so indexes
 * stay valid while completion calls add or kill tweens. Handles hold just an id, looked up in that
 * list.
 */
#include "platform/services/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

// Nothing reads this variable: it exists so that its initialiser registers the factory during
// static initialisation.
[[maybe_unused]] static const bool registered =
    registerService(50, [](Engine& e) { return std::make_unique<Tweens>(e); });

namespace {

// Below this a duration has run out: frame times summed in floating point fall just short of it.
constexpr double timeSlack = 1e-9;

glm::vec3 keepAxes(glm::vec3 v, glm::vec3 axes) {
    return v * axes;
}

// A unit direction within the shaken axes; zero when no axis shakes.
glm::vec3 within(glm::vec3 direction, glm::vec3 axes, glm::vec3 fallback) {
    // With axes (1, 1, 0), the direction (0.6, 0, 0.8) is cut to (0.6, 0, 0) and stretched to (1,
    // 0, 0). One lying almost wholly along an unshaken axis leaves nothing to normalise, so the
    // fallback is used.
    const glm::vec3 kept = keepAxes(direction, axes);
    const float length = glm::length(kept);
    return length > 1e-4f ? kept / length : fallback;
}

glm::vec3 randomDirection(RandomGenerator& random) {
    // An even height and an even angle together spread directions evenly over the sphere. The max
    // below keeps rounding from handing sqrt a negative number.
    const float z = random.range(-1.0f, 1.0f);
    const float angle = random.range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Straight back from the last shake, turned by up to `randomness` degrees about a random perpendicular axis.
glm::vec3 turnBack(glm::vec3 previous, float randomness, glm::vec3 axes, RandomGenerator& random) {
    const glm::vec3 back = -previous;
    // The cross product is perpendicular to both, but vanishes when the random direction is
    // parallel to back; a fixed axis well away from back then replaces it.
    glm::vec3 axis = glm::cross(back, randomDirection(random));
    if (glm::length(axis) < 1e-4f)
        axis = glm::cross(back, std::abs(back.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    const float angle = glm::radians(random.range(-randomness, randomness));
    // Masking comes after the turn. With only x shaken and a previous (1, 0, 0), a turn of 120
    // degrees leaves x at 0.5, which becomes (1, 0, 0) again: the same side twice. Turns under 90
    // degrees switch sides.
    return within(glm::angleAxis(angle, glm::normalize(axis)) * back, axes, back);
}

// Offsets from the start: none, one per shake, then none again.
std::vector<glm::vec3> shakeOffsets(double duration, glm::vec3 strength, int vibrato, float randomness,
                                    bool fadeOut, RandomGenerator& random) {
    // The sign of the strength is dropped. An axis of zero strength is masked out, so it does not
    // dilute the directions of the others.
    strength = glm::abs(strength);
    const glm::vec3 axes(strength.x > 0 ? 1.0f : 0.0f, strength.y > 0 ? 1.0f : 0.0f,
                         strength.z > 0 ? 1.0f : 0.0f);
    const glm::vec3 firstAxis = axes.x > 0   ? glm::vec3(1, 0, 0)
                                : axes.y > 0 ? glm::vec3(0, 1, 0)
                                             : glm::vec3(0, 0, 1);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    // Ten shakes a second for 0.5 seconds give 5 shakes and so 7 offsets with the two zeros. At
    // least one shake is made, even for a zero duration.
    const int shakes =
        std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0, duration))));

    std::vector<glm::vec3> offsets{glm::vec3(0)};
    glm::vec3 direction = within(randomDirection(random), axes, firstAxis);
    for (int i = 0; i < shakes; ++i) {
        if (i > 0) direction = turnBack(direction, randomness, axes, random);
        // Five fading shakes weigh 1, 0.8, 0.6, 0.4 and 0.2.
        const float weight = fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.0f;
        offsets.push_back(direction * strength * weight);
    }
    offsets.push_back(glm::vec3(0));
    return offsets;
}

} // namespace

// ---- Handles ------------------------------------------------------------------------------------------

bool TweenHandle::running() const {
    // The engine is tested before it is fetched, so a handle kept after the engine has stopped
    // simply reads as not running.
    if (!id || !Engine::running()) return false;
    const Tweens* tweens = Engine::current().service<Tweens>();
    return tweens && tweens->running(id);
}

void TweenHandle::kill(bool complete) const {
    if (!id || !Engine::running()) return;
    if (Tweens* tweens = Engine::current().service<Tweens>()) tweens->kill(id, complete);
}

// ---- Making tweens ------------------------------------------------------------------------------------

Tweens& Tweens::current() {
    Tweens* tweens = Engine::current().service<Tweens>();
    // Making a tween without the service is an error, whereas a handle quietly does nothing.
    if (!tweens) throw std::logic_error("the tween service is not running");
    return *tweens;
}

TweenHandle Tweens::add(Tween tween) {
    // Ids count up from 1, which leaves 0 to mean no tween in a default handle.
    tween.id = nextId_++;
    tween.madeInFrame = engine_.clock().frame();
    tweens_.push_back(std::move(tween));
    return {tweens_.back().id};
}

TweenHandle Tweens::fillAmount(Image& image, float to, double duration, bool realTime,
                               std::function<void()> onComplete) {
    const float from = image.fillAmount();
    const ComponentRef target(&image);
    Tween t;
    t.object = ObjectRef(&image.object());
    t.component = target;
    // The image can go while its object stays; this flag makes that end the tween as well.
    t.needsComponent = true;
    t.apply = [target, from, to](float p) {
        // At the end the target is set directly, so no rounding from the mix remains.
        if (auto* img = static_cast<Image*>(target.get()))
            img->setFillAmount(p >= 1 ? to : glm::mix(from, to, p));
    };
    t.duration = duration;
    t.realTime = realTime;
    t.onComplete = std::move(onComplete);
    return current().add(std::move(t));
}

TweenHandle Tweens::scale(SceneObject& object, glm::vec3 to, double duration, bool realTime,
                          std::function<void()> onComplete) {
    const glm::vec3 from = object.localScale();
    const ObjectRef target(&object);
    Tween t;
    t.object = target;
    t.apply = [target, from, to](float p) {
        if (SceneObject* o = target.get()) o->setLocalScale(p >= 1 ? to : glm::mix(from, to, p));
    };
    t.duration = duration;
    t.realTime = realTime;
    t.onComplete = std::move(onComplete);
    return current().add(std::move(t));
}

TweenHandle Tweens::shake(SceneObject& object, double duration, glm::vec3 strength, int vibrato,
                          float randomness, bool snapping, bool fadeOut, bool realTime,
                          std::function<void()> onComplete) {
    Tweens& tweens = current();
    const glm::vec3 start = object.localPosition();
    // The whole shake is drawn now rather than step by step, so the number of random values used
    // does not depend on the frame rate.
    const std::vector<glm::vec3> offsets =
        shakeOffsets(duration, strength, vibrato, randomness, fadeOut, tweens.engine_.random());
    const ObjectRef target(&object);
    Tween t;
    t.object = target;
    t.apply = [target, start, offsets, snapping](float p) {
        SceneObject* o = target.get();
        if (!o) return;
        if (p >= 1) {
            o->setLocalPosition(start);
            return;
        }
        // Seven offsets make 6 segments: a progress of 0.25 is 1.5 along, halfway between offsets
        // 1 and 2. The min keeps segment + 1 inside the list if rounding reaches the end.
        const std::size_t segments = offsets.size() - 1;
        const float along = std::max(0.0f, p) * static_cast<float>(segments);
        const std::size_t segment = std::min(static_cast<std::size_t>(along), segments - 1);
        const glm::vec3 offset =
            glm::mix(offsets[segment], offsets[segment + 1], along - static_cast<float>(segment));
        // Each step is placed from the stored start, not from the current position, so errors do
        // not build up and other changes to the local position are overwritten.
        const glm::vec3 position = start + offset;
        o->setLocalPosition(snapping ? glm::round(position) : position);
    };
    t.duration = duration;
    t.realTime = realTime;
    t.onComplete = std::move(onComplete);
    return tweens.add(std::move(t));
}

TweenHandle Tweens::shake(SceneObject& object, double duration, float strength, int vibrato, float randomness,
                          bool snapping, bool fadeOut, bool realTime, std::function<void()> onComplete) {
    return shake(object, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut, realTime,
                 std::move(onComplete));
}

// ---- Running ------------------------------------------------------------------------------------------

bool Tweens::targetAlive(const Tween& tween) const {
    const SceneObject* o = tween.object.get();
    // An object already marked as destroyed counts as gone even while its reference still
    // resolves.
    if (!o || o->isDestroyed()) return false;
    return !tween.needsComponent || tween.component.get() != nullptr;
}

void Tweens::finish(std::size_t index, bool complete) {
    Tween& t = tweens_[index];
    // Marked before the completion call, so killing the same tween from inside that call cannot
    // finish it twice.
    t.ended = true;
    if (!complete || !targetAlive(t)) return;
    t.apply(1.0f);
    // Moved out first: the call may start tweens, and so move this one in memory.
    const std::function<void()> done = std::move(t.onComplete);
    if (!done) return;
    try {
        done();
    } catch (const ContentError&) {
        // Content errors go on to the caller; other standard exceptions are logged, so the
        // remaining tweens still get their step.
        throw;
    } catch (const std::exception& e) {
        log::error("a tween's completion call failed: ", e.what());
    }
}

void Tweens::afterFrameCalls() {
    const Clock& clock = engine_.clock();
    const std::size_t count = tweens_.size(); // tweens made by completion calls start next frame
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (t.ended || t.madeInFrame == clock.frame()) continue;
        if (!targetAlive(t)) {
            t.ended = true; // its object is gone: no completion call
            continue;
        }
        t.elapsed += t.realTime ? clock.realDelta() : clock.delta();
        // A zero or negative duration ends here on its first step, so the division below never
        // sees zero. A duration of 0.5 with 0.125 elapsed gives a progress of 0.25.
        if (t.elapsed >= t.duration - timeSlack)
            finish(i, true);
        else
            t.apply(static_cast<float>(t.elapsed / t.duration));
    }
    // Tweens killed between frames stay in the list until this point, which is why lookups and the
    // count skip ended ones.
    std::erase_if(tweens_, [](const Tween& t) { return t.ended; });
}

bool Tweens::running(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const Tween& t) { return t.id == id && !t.ended; });
}

void Tweens::kill(TweenId id, bool complete) {
    // Returns straight after finishing, as the completion call may have moved the list in memory.
    // An unknown or ended id does nothing.
    for (std::size_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].id == id && !tweens_[i].ended) return finish(i, complete);
}

int Tweens::killAll(const SceneObject& object, bool complete) {
    Tweens& tweens = current();
    int killed = 0;
    // By index, and only those there now: a completion call may add more.
    const std::size_t count = tweens.tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Ended is read again for each index because an earlier completion call may have killed a
        // later tween; that one is not counted here.
        if (tweens.tweens_[i].ended || tweens.tweens_[i].object.get() != &object) continue;
        tweens.finish(i, complete);
        ++killed;
    }
    return killed;
}

std::size_t Tweens::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.ended; }));
}

} // namespace platform
