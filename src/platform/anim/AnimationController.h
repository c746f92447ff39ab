#pragma once
// Plays one animation controller (content/animations/NAME.json) on its object: holds the parameters, moves
// between states as the transitions allow, and calls the clip events' operations on the object's
// components, the way a named message does. A clip's tracks place the object's child parts each frame (see
// AnimationControllerDefinition.h); a part the path does not find is skipped with a warning. Runs on game
// time, after every per-frame call, so parameters set this frame are seen this frame. Disabled or hidden, it
// is frozen where it was.
#include "platform/anim/AnimationControllerDefinition.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class AnimationController : public Component {
  public:
    // Setting it once the component is live starts the new controller afresh in its entry state (parameters
    // at their defaults); a missing or mistaken file throws ContentError and keeps the old one.
    const std::string& controller() const { return controllerName_; }
    void setController(std::string name);

    // Unknown names, or a parameter of another kind, are skipped with a warning.
    void setBool(std::string name, bool value);
    void setFloat(std::string name, float value);
    void setInteger(std::string name, int value);
    void setTrigger(std::string name); // stays set until a transition uses it, or resetTrigger
    void resetTrigger(std::string name);
    bool getBool(std::string name) const; // a bool, or whether a trigger is set
    float getFloat(std::string name) const;
    int getInteger(std::string name) const;
    // Jumps straight to a state, at the start of its clip.
    void play(std::string state);

    // Empty strings and 0 before a controller is loaded.
    std::string state() const;
    std::string clip() const;
    // Seconds in the state over the clip's length: 2.25 is a quarter into the third loop of a looping
    // clip; a clip that does not loop keeps counting past 1 while holding its last pose.
    float normalizedTime() const;

    void onCreate() override;
    void onLateFrame() override;
    std::string checkFields() const override;

  private:
    void load(const std::string& name);
    void enter(std::size_t state);
    void advance(double seconds);
    void step(double seconds);
    void pose();
    void fireEvents(const AnimationControllerDefinition& def, double from, double to, bool fromInclusive);
    bool exitTimeReached(const AnimationTransition& t, double fromNormalized, double toNormalized) const;
    bool holds(const AnimationTransition& t) const;
    const AnimationParameter* parameter(const std::string& name, AnimationParameterKind kind,
                                        std::size_t& index, const char* use) const;
    void set(const std::string& name, AnimationParameterKind kind, double value, const char* use);
    double get(const std::string& name, AnimationParameterKind kind, const char* use) const;
    void warnOnce(const std::string& what) const;

    std::string controllerName_;
    std::shared_ptr<const AnimationControllerDefinition> definition_;
    std::vector<double> values_;
    std::size_t state_ = 0;
    double time_ = 0;           // seconds since the state was entered
    bool freshState_ = true;    // no time has passed in this state yet: events at 0 are still due
    std::uint64_t entries_ = 0; // counts state entries, so an event that changes state stops the frame's work
    mutable std::set<std::string> warned_; // each problem is logged once, not every frame
};

} // namespace platform
