#pragma once
// A facility the engine runs beside the components (physics, navigation, animation, audio, ads). Each
// hook has a place in the frame; see Engine::frame.
namespace platform {

class SceneObject;

class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void frameStart() {}             // before start calls; real time has advanced
    virtual void physicsStep(double) {}      // after the components' physics-step calls
    virtual void afterFrameCalls() {}        // after per-frame calls, before waits are checked
    virtual void frameEnd() {}               // after late-frame calls, before destruction
    virtual void objectHidden(SceneObject&) {} // an object left the hierarchy's active part
    virtual void sceneChanged() {}           // a new scene became active
};

} // namespace platform
