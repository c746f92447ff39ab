#pragma once
// Keyboard and gamepad reach of the menus. The widgets a finger could reach now (shown, enabled and
// interactable buttons and sliders whose centre no cover hides) are the focusable ones, so a panel or
// dialog with its cover takes the focus to itself. The four direction inputs move the focus to the nearest
// widget that way, the submit input taps the focused button, and the cancel input taps the first of
// `backButtons` a finger could reach (the shown panel's Back or close button). On a focused slider, left
// and right move the value by a tenth of its range.
//
// `highlight` is an image (one that takes no touches) laid over the focused widget, shown once a menu key
// is used and hidden again when a finger or the mouse touches the screen.
//
// In play the focus lives on `panels` only (the pause and end panels, the cards, the level's Start): while
// none of them is shown the keys are the game's and no frame shows. While one is shown and the keys are in
// use, the other named inputs are held back from the game (Input::holdForMenu), so a key that presses a
// panel's button never also fires or jumps; `closeInput` (the play scene's Pause) backs out as cancel does.
// Buttons of other canvases over the scene (the ad being shown, a notice) take the focus as a panel does.
// The component runs before the other per-frame calls, so the hold is in place before anyone reads.
#include "platform/core/Component.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace platform {

class Button;

class MenuFocus : public Component {
  public:
    std::vector<Ref<Button>> backButtons;
    std::vector<ObjectRef> panels; // empty: every widget a finger could reach (the menu scene)
    ObjectRef highlight;
    float margin = 6; // how far the highlight reaches beyond the widget, in canvas units
    std::string upInput = "MenuUp", downInput = "MenuDown", leftInput = "MenuLeft", rightInput = "MenuRight",
                submitInput = "Submit", cancelInput = "Cancel", closeInput;

    void onFrame() override;
    void onLateFrame() override;
    void onDisabled() override;

    // The focused widget (a Button's or Slider's object), or empty when nothing can be focused.
    ObjectRef focused() const;
    // What could take the focus now, in drawing order.
    std::vector<ObjectRef> focusable() const;
    // Whether the keys belong to the focus now: always without `panels`, else while one of them is shown.
    bool panelShown() const;
    bool highlightShown() const { return shown_; }
    // Each returns whether it did anything.
    bool moveFocus(glm::vec2 direction); // y down, as on the screen
    bool moveFocusBy(float x, float y);
    bool submit();
    bool cancel();

  private:
    ObjectRef current(const std::vector<ObjectRef>& candidates) const;
    void placeHighlight(const std::vector<ObjectRef>& candidates);
    bool onPanel(const SceneObject& widget) const;
    bool onOverlay(const SceneObject& widget) const; // on another canvas, over the scene
    const SceneObject* panelOf(const SceneObject& widget) const; // the nearest of `panels` it lies on
    void releaseHold();

    mutable ObjectRef focused_;
    bool shown_ = false;
    bool holding_ = false;
};

} // namespace platform
