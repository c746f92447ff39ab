#pragma once
// A facility the engine runs beside the components (physics, navigation, animation, audio, ads). Each
// hook has a place in the frame; see Engine::frame.
#include <functional>
#include <memory>

namespace platform {

class SceneObject;
class Engine;

class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void frameStart() {}             // before start calls; real time has advanced
    virtual void physicsStep(double) {}      // after the components' physics-step calls
    virtual void afterFrameCalls() {}        // after per-frame calls, before waits are checked
    virtual void frameEnd() {}               // after late-frame calls, before destruction
    virtual void objectHidden(SceneObject&) {} // an object left the hierarchy's active part
    virtual void sceneChanged() {}           // a new scene became active
    virtual bool quitAsked() const { return false; } // the game asked to stop (the device's quit)
};

// Services register themselves from their own source file; every engine creates one of each, lower
// `order` first (and so physics, say, steps before navigation). Services that need the application's
// settings come in through EngineOptions::services instead, and take their place by the same order.
using ServiceFactory = std::function<std::unique_ptr<EngineService>(Engine&)>;
bool registerService(int order, ServiceFactory factory);

struct ServiceRegistration {
    int order = 0;
    ServiceFactory factory;
};

} // namespace platform
