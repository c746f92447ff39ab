#pragma once
// The animation controllers under content/animations, each read and checked once per run and then shared.
#include "platform/anim/AnimationControllerDefinition.h"
#include "platform/core/EngineService.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

class AnimationLibrary : public EngineService {
  public:
    explicit AnimationLibrary(Engine& engine) : engine_(engine) {}

    // The controller of that name; throws ContentError naming content/animations/NAME.json for a missing,
    // unreadable or mistaken file.
    std::shared_ptr<const AnimationControllerDefinition> controller(const std::string& name);

    static std::string label(const std::string& name) { return "content/animations/" + name + ".json"; }

  private:
    Engine& engine_;
    std::map<std::string, std::shared_ptr<const AnimationControllerDefinition>, std::less<>> loaded_;
};

} // namespace platform
