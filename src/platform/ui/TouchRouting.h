#pragma once
// A touch (or a mouse click) on the screen goes to the topmost shown widget under it that takes touches:
// an Image with takesTouches, a Button or a Slider. A picture inside a button or slider is part of it, so
// the touch goes on to the nearest Button or Slider at or above the widget that was hit. Whatever lies
// below the widget gets nothing: a cover image keeps touches from the button under it, and a button that
// is not interactable takes touches and ignores them.
//
// A button clicks when the touch that pressed it is lifted over it, as on touch screens; a slider follows
// the touch that pressed it until it is lifted.
#include "platform/core/Handles.h"

#include <glm/vec2.hpp>

#include <map>
#include <optional>

namespace platform {
class Button;
class SceneObject;
} // namespace platform

namespace platform::ui {

struct TouchHit {
    ObjectRef widget;     // the topmost widget that takes touches, empty when there is none
    ComponentRef handler; // the Button or Slider at or above it, if any
};

class TouchRouter {
  public:
    TouchHit hitAt(glm::vec2 pixels) const;

    // Each returns whether a widget took the touch; positions are window pixels.
    bool down(int touchId, glm::vec2 pixels);
    void move(int touchId, glm::vec2 pixels);
    void up(int touchId, glm::vec2 pixels);
    void cancel(int touchId);
    void cancelAll();
    // Touches holding a widget that is no longer shown let go of it without a click.
    void dropHidden();

    // Pressed, and the touch is still over it: the button shows its pressed tint.
    bool holds(const Button& button) const;
    bool holdsAny() const { return !pointers_.empty(); }

    // Where a mouse pointer rests (window pixels), or empty when there is none over the window; the
    // windowed game gives it each frame. The button under it shows its hover tint.
    void hover(std::optional<glm::vec2> pixels) { hover_ = pixels; }
    bool hovers(const Button& button) const;

  private:
    struct Pointer {
        ComponentRef handler;
        bool over = true;
    };
    std::map<int, Pointer> pointers_;
    std::optional<glm::vec2> hover_;
};

// ---- The running engine's canvases ----

TouchHit widgetAt(glm::vec2 pixels);
bool touchDown(int touchId, glm::vec2 pixels);
void touchMoved(int touchId, glm::vec2 pixels);
void touchUp(int touchId, glm::vec2 pixels);
void touchCancelled(int touchId);

// A quick tap, pressed and lifted at one point of the 1280 x 720 reference frame of the screen (see
// referenceToPixels). Returns what took it: the Button or Slider it went to, else the widget that kept
// it; empty when it reached no widget.
ObjectRef tapAt(glm::vec2 referencePoint);

// What a finger pressing `button` would meet: it lands at the centre of the button's laid-out rectangle.
// `taker` is the Button or Slider the touch goes to there, else the widget that keeps it (a cover), empty
// when no widget takes it; the tap reached the button when taker is the button's own object.
struct PressProbe {
    glm::vec2 pixels{0.0f};    // the centre, in window pixels
    glm::vec2 reference{0.0f}; // the same point in the 1280 x 720 reference frame of the screen
    ObjectRef taker;
};
// Empty when the object is not on a canvas.
std::optional<PressProbe> probePress(const SceneObject& button);

// A quick tap at a point in window pixels, through the same routing as a finger. Returns what took it,
// as tapAt does.
ObjectRef tapAtPixels(glm::vec2 pixels);

} // namespace platform::ui
