#pragma once
// The on-screen touch controls of one running engine: which finger drives which control, and what the
// controls hold, merged into the named inputs of content/input.json.
//
// A finger goes down on the topmost shown widget under it (the ui's touch routing decides, so a panel
// over the controls keeps the finger from them). When that widget is, or lies inside, a TouchJoystick or
// TouchButton (and no Button or Slider is nearer), the control takes the finger and keeps it wherever it
// moves until it is lifted; every other finger goes on to the canvases. Each finger is routed on its
// own, so a thumb on the joystick and another on a button work together.
//
// Merged: a named button is held while any shown TouchButton with its name (or a name in its "onScreen"
// list) is held; a named axis takes the value of a joystick bound to it when that is the largest.
#include "platform/core/EngineService.h"
#include "platform/core/Handles.h"

#include <glm/vec2.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Engine;
class TouchControl;

class TouchControls : public EngineService {
  public:
    explicit TouchControls(Engine& engine);
    ~TouchControls() override;
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;

    // The running engine's, or nullptr when none runs.
    static TouchControls* current();

    // The touch route: each returns or acts as the ui's own routing does; positions are window pixels.
    bool down(int finger, glm::vec2 pixels);
    void moved(int finger, glm::vec2 pixels);
    void up(int finger, glm::vec2 pixels);
    void cancelled(int finger);

    // Controls join while shown and enabled, and leave when hidden, so a hidden control holds nothing.
    void join(TouchControl& control);
    void leave(TouchControl& control);
    // A control's state changed: the named inputs are worked out again at once, so the next frame sees it.
    void publish();

    void sceneChanged() override;

  private:
    std::vector<ComponentRef> controls_;
    std::map<int, ComponentRef> fingers_; // fingers held by a control
};

// The base of TouchJoystick and TouchButton: what the routing tells a control about its fingers.
class TouchControl {
  public:
    virtual ~TouchControl() = default;
    virtual void fingerDown(int finger, glm::vec2 pixels) = 0;
    virtual void fingerMoved(int finger, glm::vec2 pixels) = 0;
    // Lifted or taken away.
    virtual void fingerUp(int finger) = 0;
    // Lets go of every finger without being told (hidden, disabled, a new scene).
    virtual void letGo() = 0;
    // What it holds now: the names of buttons held, and axis values by name.
    virtual void contribute(std::set<std::string, std::less<>>& buttons,
                            std::map<std::string, float, std::less<>>& axes) const = 0;
};

// The route the application gives input: touch controls first, then the canvases.
bool touchDown(int finger, glm::vec2 pixels);
void touchMoved(int finger, glm::vec2 pixels);
void touchUp(int finger, glm::vec2 pixels);
void touchCancelled(int finger);

} // namespace platform
