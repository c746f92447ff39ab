/*
 * Plays one state of a loaded animation definition at a time. Loading copies the parameter
 * defaults into values_ and enters the entry state; from then on each late frame advances the clip
 * time, fires the events passed, takes at most one transition and writes the tracks into child
 * objects. Parameter setters change only values_, which the next step reads, while play switches
 * state at once. An event can call back into this object, so a step compares the entry counter,
 * the definition and the active state after its events before going on.
 */
#include "platform/anim/AnimationController.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace platform {

DECLARE_COMPONENT(AnimationController, Component) {
    type.property("controller", &AnimationController::controller, &AnimationController::setController)
        .readOnly("state", &AnimationController::state)
        .readOnly("clip", &AnimationController::clip)
        .readOnly("normalizedTime", &AnimationController::normalizedTime)
        .op("setBool", &AnimationController::setBool)
        .op("setFloat", &AnimationController::setFloat)
        .op("setInteger", &AnimationController::setInteger)
        .op("setTrigger", &AnimationController::setTrigger)
        .op("resetTrigger", &AnimationController::resetTrigger)
        .op("getBool", &AnimationController::getBool)
        .op("getFloat", &AnimationController::getFloat)
        .op("getInteger", &AnimationController::getInteger)
        .op("play", &AnimationController::play);
}

namespace {
// A missing service is a logic_error, which checkFields lets through, as it catches ContentError
// only.
AnimationLibrary& library() {
    auto* found = Engine::current().service<AnimationLibrary>();
    if (!found) throw std::logic_error("the animation library service is not running");
    return *found;
}

const char* parameterKindName(AnimationParameterKind kind) {
    switch (kind) {
    case AnimationParameterKind::Bool:
        return "bool";
    case AnimationParameterKind::Float:
        return "float";
    case AnimationParameterKind::Int:
        return "int";
    case AnimationParameterKind::Trigger:
        return "trigger";
    }
    return "?";
}
} // namespace

// ---- Loading ------------------------------------------------------------------------------------------

std::string AnimationController::checkFields() const {
    if (controllerName_.empty()) return "controller: names no animation controller";
    try {
        // The result is dropped: the lookup is made for the ContentError it throws on a bad name.
        library().controller(controllerName_);
    } catch (const ContentError& e) {
        return std::string("controller: ") + e.what();
    }
    return {};
}

void AnimationController::setController(std::string name) {
    // Before creation the name is only stored, and onCreate loads it. Setting an empty name later
    // unloads the controller.
    if (created()) load(name); // throws before anything changes
    controllerName_ = std::move(name);
}

void AnimationController::onCreate() {
    if (!controllerName_.empty()) load(controllerName_);
}

void AnimationController::load(const std::string& name) {
    if (name.empty()) {
        // state_ and time_ keep their old values here, so whatever reads them has to check
        // definition_ first.
        definition_.reset();
        values_.clear();
        return;
    }
    definition_ = library().controller(name);
    // values_ runs parallel to the definition's parameters: the same index serves lookups,
    // transition conditions and tracks driven by a parameter.
    values_.clear();
    for (const AnimationParameter& p : definition_->parameters)
        values_.push_back(p.defaultValue);
    // A newly loaded controller may log a warning that the previous one already gave.
    warned_.clear();
    enter(definition_->entry);
    pose(); // the entry state's first pose, before the first frame is drawn
}

// Restarts the clip even if this state is already playing. The counter lets step and fireEvents
// notice such a re-entry, which comparing state_ would miss.
void AnimationController::enter(std::size_t state) {
    state_ = state;
    time_ = 0;
    freshState_ = true;
    ++entries_;
}

// ---- Parameters ---------------------------------------------------------------------------------------

void AnimationController::warnOnce(const std::string& what) const {
    // insert reports true only for a text not yet in the set, so a fault met every frame is logged
    // once until the next load.
    if (warned_.insert(what).second) log::warning("animation controller of ", object().path(), ": ", what);
}

// The lookup behind all setters and getters. It returns null after a warning if no controller is
// loaded, the name is unknown or the kind does not fit; index is written only on success.
const AnimationParameter* AnimationController::parameter(const std::string& name, AnimationParameterKind kind,
                                                         std::size_t& index, const char* use) const {
    if (!definition_) {
        warnOnce(std::string(use) + "(\"" + name + "\") skipped: no controller loaded");
        return nullptr;
    }
    const auto found = definition_->findParameter(name);
    if (!found) {
        warnOnce(std::string(use) + ": " + definition_->label + " has no parameter \"" + name + "\"");
        return nullptr;
    }
    const AnimationParameter& p = definition_->parameters[*found];
    // A trigger may be used as a bool but not a bool as a trigger, and int and float do not mix:
    // setFloat on an int parameter is skipped with a warning.
    const bool fits =
        p.kind == kind || (kind == AnimationParameterKind::Bool && p.kind == AnimationParameterKind::Trigger);
    if (!fits) {
        warnOnce(std::string(use) + ": \"" + name + "\" is a " + parameterKindName(p.kind) + " parameter");
        return nullptr;
    }
    index = *found;
    return &p;
}

void AnimationController::set(const std::string& name, AnimationParameterKind kind, double value,
                              const char* use) {
    std::size_t index = 0;
    if (parameter(name, kind, index, use)) values_[index] = value;
}

// A failed lookup reads as 0, so the public getters give false or 0 and do not throw.
double AnimationController::get(const std::string& name, AnimationParameterKind kind, const char* use) const {
    std::size_t index = 0;
    return parameter(name, kind, index, use) ? values_[index] : 0.0;
}

void AnimationController::setBool(std::string name, bool value) {
    set(name, AnimationParameterKind::Bool, value ? 1 : 0, "setBool");
}
void AnimationController::setFloat(std::string name, float value) {
    set(name, AnimationParameterKind::Float, value, "setFloat");
}
void AnimationController::setInteger(std::string name, int value) {
    set(name, AnimationParameterKind::Int, value, "setInteger");
}
// The trigger does not expire with the frame: it stays set until a transition that tests it is
// taken, it is cleared by a call, or a controller is loaded.
void AnimationController::setTrigger(std::string name) {
    set(name, AnimationParameterKind::Trigger, 1, "setTrigger");
}
void AnimationController::resetTrigger(std::string name) {
    set(name, AnimationParameterKind::Trigger, 0, "resetTrigger");
}
bool AnimationController::getBool(std::string name) const {
    return get(name, AnimationParameterKind::Bool, "getBool") != 0;
}
float AnimationController::getFloat(std::string name) const {
    return static_cast<float>(get(name, AnimationParameterKind::Float, "getFloat"));
}
int AnimationController::getInteger(std::string name) const {
    return static_cast<int>(get(name, AnimationParameterKind::Int, "getInteger"));
}

void AnimationController::play(std::string state) {
    if (!definition_) {
        warnOnce("play(\"" + state + "\") skipped: no controller loaded");
        return;
    }
    const auto found = definition_->findState(state);
    if (!found) {
        warnOnce("play: " + definition_->label + " has no state \"" + state + "\"");
        return;
    }
    // Takes effect without any transition and leaves parameters and triggers as they are. Playing
    // the current state again starts it from 0.
    enter(*found);
}

// ---- Reading ------------------------------------------------------------------------------------------

std::string AnimationController::state() const {
    return definition_ ? definition_->states[state_].name : "";
}
std::string AnimationController::clip() const {
    return definition_ ? definition_->states[state_].clip.name : "";
}
// Not wrapped: 5 s into a clip of length 2 gives 2.5, whether or not the clip loops.
float AnimationController::normalizedTime() const {
    return definition_ ? static_cast<float>(time_ / definition_->states[state_].clip.length) : 0.0f;
}

// ---- Playing ------------------------------------------------------------------------------------------

void AnimationController::onLateFrame() {
    advance(Time::delta());
}

void AnimationController::advance(double seconds) {
    // At time scale 0 nothing moves: no events, no transitions, no parts.
    if (!definition_ || !(seconds > 0)) return;
    step(seconds);
    // An event during the step may have unloaded the controller or switched this object off, and
    // then there is nothing to pose.
    if (definition_ && activeAndEnabled()) pose();
}

void AnimationController::pose() {
    const AnimationClip& clip = definition_->states[state_].clip;
    if (clip.tracks.empty()) return;
    // At 5 s a looping clip of length 2 is sampled at 1; one that does not loop holds its last
    // pose, at 2.
    const double clipTime = clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
    for (const AnimationTrack& track : clip.tracks) {
        SceneObject* part = object().findChild(track.path);
        if (!part) {
            // Only this track is skipped; the others still move their parts.
            warnOnce("clip " + clip.name + " moves \"" + track.path + "\", which is not a child of it");
            continue;
        }
        // A track with a parameter is sampled at that parameter's value and ignores the clip time.
        const glm::vec3 v = track.sample(track.by ? values_[*track.by] : clipTime);
        switch (track.property) {
        case AnimatedProperty::Position:
            part->setLocalPosition(v);
            break;
        case AnimatedProperty::Rotation: {
            // Yaw, then pitch, then roll: the order scene files use.
            const glm::vec3 r = glm::radians(v);
            part->setLocalRotation(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                                   glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
            break;
        }
        case AnimatedProperty::Scale:
            part->setLocalScale(v);
            break;
        }
    }
}

void AnimationController::step(double seconds) {
    // Held for the whole step: an event may load another controller.
    const std::shared_ptr<const AnimationControllerDefinition> def = definition_;
    // Taken before the events fire, for comparison afterwards.
    const std::uint64_t entry = entries_;
    const double length = def->states[state_].clip.length;
    const double from = time_;
    // Read before it is cleared: the first step of a state includes its start, so events at time 0
    // fire.
    const bool fresh = freshState_;
    time_ += seconds;
    freshState_ = false;
    fireEvents(*def, from, time_, fresh);
    // An event changed state, or hid or disabled this component: the rest of the step is void.
    if (entries_ != entry || definition_ != def || !activeAndEnabled()) return;

    // Needs a clip length above 0.
    const double fromNormalized = from / length, toNormalized = time_ / length;
    // The order in the definition is the priority: the first transition that passes wins. Time
    // left over is dropped, as enter starts the next state at 0: going from 1.9 to 2.2 in a clip
    // of length 2 does not carry the 0.2 over.
    for (const AnimationTransition& t : def->transitions) {
        if (t.from && *t.from != state_) continue;
        // From any state, only a fresh trigger restarts the state already playing.
        if (!t.from && t.to == state_ && !t.usesTrigger) continue;
        // A pass counts only if it lies after the start of the step, so a fresh state starts from
        // -1; with 0, an exit time of 0 would be missed on the first step.
        if (t.exitTime && !exitTimeReached(t, fresh ? -1.0 : fromNormalized, toNormalized)) continue;
        if (!holds(t)) continue;
        // Triggers are used up only by the transition taken; one that failed on another condition
        // leaves them set.
        for (const AnimationCondition& c : t.conditions)
            if (def->parameters[c.parameter].kind == AnimationParameterKind::Trigger)
                values_[c.parameter] = 0;
        enter(t.to);
        return;
    }
}

bool AnimationController::exitTimeReached(const AnimationTransition& t, double fromNormalized,
                                          double toNormalized) const {
    const double exit = *t.exitTime;
    if (toNormalized < exit) return false;
    // Without looping, an exit time once reached stays reached, so the transition can wait there
    // for its conditions.
    if (!definition_->states[state_].clip.loop) return true;
    // A looping clip passes its exit time once a loop: the transition waits for the next pass.
    const double lastPass = exit + std::floor(toNormalized - exit);
    // With exit time 0.75, a step from 1.6 to 1.8 has its last pass at 1.75 and succeeds; the
    // next, from 1.8 to 2.0, still finds 1.75 and fails.
    return lastPass > fromNormalized;
}

// Every condition must hold. With no conditions the result is true, so an exit time alone can
// carry a transition.
bool AnimationController::holds(const AnimationTransition& t) const {
    for (const AnimationCondition& c : t.conditions) {
        const double v = values_[c.parameter];
        bool ok = false;
        switch (c.test) {
        case AnimationTest::TriggerSet:
            ok = v != 0;
            break;
        case AnimationTest::Equals:
            // Exact comparison works for bools and ints, which a double holds without rounding.
            ok = v == c.operand;
            break;
        case AnimationTest::Greater:
            ok = v > c.operand;
            break;
        case AnimationTest::Less:
            ok = v < c.operand;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Sends events loop by loop and, within a loop, in the clip's list order; they are not sorted by
// time here.
void AnimationController::fireEvents(const AnimationControllerDefinition& def, double from, double to,
                                     bool fromInclusive) {
    const AnimationClip& clip = def.states[state_].clip;
    if (clip.events.empty()) return;
    const std::uint64_t entry = entries_;
    // The start is left out and the end counted, so an event exactly on the border of two steps
    // fires in the first and not again in the second.
    auto due = [&](double at) { return (fromInclusive ? at >= from : at > from) && at <= to; };
    // A looping clip repeats its events every loop; one that does not loop has them once.
    const double firstLoop = clip.loop ? std::floor(from / clip.length) : 0;
    // With length 2, a step from 3.5 to 4.5 covers loops 1 and 2: an event at 0.25 is tried at
    // 2.25 and 4.25, and only the latter is due. A step spanning several loops fires it once for
    // each.
    const double lastLoop = clip.loop ? std::floor(to / clip.length) : 0;
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& e : clip.events) {
            if (!due(loop * clip.length + e.time)) continue;
            const int received = object().sendMessage(e.operation, e.argument);
            if (received == 0)
                warnOnce("event " + e.operation + " of clip " + clip.name + " has no receiver");
            // Going on would send events of a state that is no longer playing. Reloading the same
            // definition is caught as well, because load enters a state and so raises the counter.
            if (entries_ != entry || definition_.get() != &def || !activeAndEnabled()) return;
        }
    }
}

} // namespace platform
