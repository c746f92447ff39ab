#include "platform/ui/MenuFocus.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchRouting.h"

#include <cmath>
#include <limits>

namespace platform {

DECLARE_COMPONENT(MenuFocus, Component) {
    // First of the per-frame calls: the hold on the input must stand before anyone reads it.
    type.priority(-100)
        .field("backButtons", &MenuFocus::backButtons)
        .field("panels", &MenuFocus::panels)
        .field("highlight", &MenuFocus::highlight)
        .field("margin", &MenuFocus::margin)
        .field("upInput", &MenuFocus::upInput)
        .field("downInput", &MenuFocus::downInput)
        .field("leftInput", &MenuFocus::leftInput)
        .field("rightInput", &MenuFocus::rightInput)
        .field("submitInput", &MenuFocus::submitInput)
        .field("cancelInput", &MenuFocus::cancelInput)
        .field("closeInput", &MenuFocus::closeInput)
        .readOnly("focused", &MenuFocus::focused)
        .readOnly("highlightShown", &MenuFocus::highlightShown)
        .op("moveFocus", &MenuFocus::moveFocusBy)
        .op("submit", &MenuFocus::submit)
        .op("cancel", &MenuFocus::cancel);
}

namespace menu_focus {

// A Button decides alone when there is one: if it is disabled, a Slider on the same object is not
// consulted.
bool takesInput(const SceneObject& object) {
    if (const Button* b = object.getComponent<Button>()) return b->enabled() && b->interactable;
    if (const Slider* s = object.getComponent<Slider>()) return s->enabled() && s->interactable;
    return false;
}

// A finger at its centre would reach it.
bool reachable(const SceneObject& object) {
    const std::optional<ui::PressProbe> probe = ui::probePress(object);
    // Another object taking the press, such as an image lying over the widget, makes it
    // unreachable and keeps it out of the focus.
    return probe && probe->taker.get() == &object;
}

glm::vec2 centre(const SceneObject& object) {
    const std::optional<ui::Rect> rect = ui::screenRect(object);
    return rect ? rect->center() : glm::vec2(0.0f);
}

const SceneObject& rootOf(const SceneObject& object) {
    const SceneObject* o = &object;
    while (o->parent())
        o = o->parent();
    return *o;
}

bool anyButtonShown(const SceneObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (takesInput(object)) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (anyButtonShown(*object.child(i))) return true;
    return false;
}

} // namespace menu_focus

const SceneObject* MenuFocus::panelOf(const SceneObject& widget) const {
    for (const SceneObject* o = &widget; o; o = o->parent())
        for (const ObjectRef& p : panels)
            if (p.get() == o) return o;
    return nullptr;
}

bool MenuFocus::onOverlay(const SceneObject& widget) const {
    return &menu_focus::rootOf(widget) != &menu_focus::rootOf(object());
}

bool MenuFocus::onPanel(const SceneObject& widget) const {
    return panels.empty() || panelOf(widget) || onOverlay(widget);
}

bool MenuFocus::panelShown() const {
    if (panels.empty()) return true;
    for (const ObjectRef& p : panels)
        if (const SceneObject* o = p.get(); o && o->activeInHierarchy()) return true;
    // Another canvas's buttons over the scene (the ad being shown, a notice) wait for the player too.
    const SceneObject& own = menu_focus::rootOf(object());
    for (const SceneObject* root : Engine::current().roots())
        if (root != &own && root->getComponent<Canvas>() && menu_focus::anyButtonShown(*root)) return true;
    return false;
}

std::vector<ObjectRef> MenuFocus::focusable() const {
    std::vector<ObjectRef> out;
    if (!panelShown()) return out;
    for (const ui::LaidOutWidget& widget : ui::layoutCanvases(ui::screenSize())) {
        const SceneObject& o = *widget.object;
        if (menu_focus::takesInput(o) && menu_focus::reachable(o) && onPanel(o)) out.emplace_back(&o);
    }
    return out;
}

ObjectRef MenuFocus::current(const std::vector<ObjectRef>& candidates) const {
    for (const ObjectRef& c : candidates)
        if (c == focused_) return focused_;
    // The focused widget went (its panel closed, a dialog opened): the first one of what is shown now, on
    // the panel drawn on top where the focus lives on panels.
    focused_ = candidates.empty() ? ObjectRef() : candidates.front();
    if (!panels.empty() && !candidates.empty()) {
        const SceneObject* top = panelOf(*candidates.back().get());
        for (const ObjectRef& c : candidates)
            if (panelOf(*c.get()) == top) {
                focused_ = c;
                break;
            }
    }
    return focused_;
}

ObjectRef MenuFocus::focused() const {
    return current(focusable());
}

bool MenuFocus::moveFocus(glm::vec2 direction) {
    const std::vector<ObjectRef> candidates = focusable();
    SceneObject* from = current(candidates).get();
    // A zero direction has to be turned away before normalize, which would divide by its length.
    if (!from || glm::length(direction) == 0.0f) return false;
    const glm::vec2 way = glm::normalize(direction);
    const glm::vec2 start = menu_focus::centre(*from);
    SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const ObjectRef& c : candidates) {
        SceneObject* o = c.get();
        if (!o || o == from) continue;
        const glm::vec2 d = menu_focus::centre(*o) - start;
        const float along = glm::dot(d, way);
        if (along < 1.0f) continue; // not that way
        // The cross product with the unit direction is the distance off the line of travel. Going
        // right from (100, 100), a widget at (300, 100) scores 200, while a nearer one at (220,
        // 180) scores 120 + 2 * 80 = 280 and loses.
        const float aside = std::abs(d.x * way.y - d.y * way.x);
        // Straight ahead beats diagonally near.
        const float score = along + 2.0f * aside;
        // On equal scores the earlier candidate stays, so the result does not waver between
        // frames.
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    if (!best) return false;
    focused_ = best;
    return true;
}

bool MenuFocus::moveFocusBy(float x, float y) {
    return moveFocus({x, y});
}

bool MenuFocus::submit() {
    SceneObject* o = focused().get();
    Button* button = o ? o->getComponent<Button>() : nullptr;
    // With a slider focused there is no button to tap, so the result is false.
    return button && button->tap();
}

bool MenuFocus::cancel() {
    for (std::size_t i = 0; i < backButtons.size(); ++i) {
        Button* button = backButtons[i].get();
        if (!button) {
            log::warning(object().path(), ": MenuFocus backButtons[", i, "] is empty; skipped");
            continue;
        }
        if (button->object().activeInHierarchy() && menu_focus::takesInput(button->object()) &&
            menu_focus::reachable(button->object()))
            return button->tap();
    }
    // An overlay has no way back of its own: its one button closes it.
    if (SceneObject* o = focused().get(); o && !panels.empty() && onOverlay(*o))
        if (Button* button = o->getComponent<Button>()) return button->tap();
    return false;
}

void MenuFocus::releaseHold() {
    if (holding_) Input::releaseMenuHold();
    holding_ = false;
}

void MenuFocus::onFrame() {
    // Read the keys as they are, then hold them for the rest of the frame if a panel takes them.
    releaseHold();
    struct HoldAfter {
        MenuFocus& focus;
        bool panel;
        ~HoldAfter() {
            if (!panel || !focus.shown_ || focus.panels.empty()) return;
            Input::holdForMenu({focus.upInput, focus.downInput, focus.leftInput, focus.rightInput,
                                focus.submitInput, focus.cancelInput});
            focus.holding_ = true;
        }
    } holdAfter{*this, panelShown()};
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::touch(i).phase == TouchPhase::Began) shown_ = false;
    if (!holdAfter.panel) {
        shown_ = false; // the next panel starts without the frame, as a menu does
        return;
    }
    const bool up = Input::buttonDown(upInput), down = Input::buttonDown(downInput);
    const bool left = Input::buttonDown(leftInput), right = Input::buttonDown(rightInput);
    const bool ok = Input::buttonDown(submitInput);
    const bool back = Input::buttonDown(cancelInput) || (!closeInput.empty() && Input::buttonDown(closeInput));
    if (!(up || down || left || right || ok || back)) return;
    // The first key only shows where the focus is; after that, keys act.
    if (!shown_ && (up || down || left || right)) {
        shown_ = true;
        focused_ = {}; // from the first widget of what is shown now
        return;
    }
    // Unseen, the focus is not kept: Return presses the first widget of what is shown now (a button that
    // has just appeared included), not one remembered from before.
    if (!shown_) focused_ = {};
    shown_ = true;
    if (back) {
        cancel();
        return;
    }
    if (ok) {
        submit();
        return;
    }
    SceneObject* o = focused().get();
    if (Slider* slider = o ? o->getComponent<Slider>() : nullptr; slider && (left || right)) {
        const float step = (slider->maximum() - slider->minimum()) / 10.0f;
        slider->setValue(slider->value() + (right ? step : -step));
        return;
    }
    moveFocus({right ? 1.0f : left ? -1.0f : 0.0f, down ? 1.0f : up ? -1.0f : 0.0f});
}

void MenuFocus::onLateFrame() {
    // Unseen, the frame needs no layout: it only goes, and the focus with it.
    if (!shown_) {
        focused_ = {};
        if (SceneObject* frame = highlight.get(); frame && frame->activeSelf()) frame->setActive(false);
        return;
    }
    placeHighlight(focusable());
}

void MenuFocus::onDisabled() {
    releaseHold();
    if (SceneObject* frame = highlight.get()) frame->setActive(false);
}

void MenuFocus::placeHighlight(const std::vector<ObjectRef>& candidates) {
    SceneObject* frame = highlight.get();
    if (!frame) return;
    // While nobody uses the keys the focus is not kept, so it starts where the panel starts.
    if (!shown_) focused_ = {};
    SceneObject* target = current(candidates).get();
    const std::optional<ui::Rect> rect = target ? ui::screenRect(*target) : std::nullopt;
    // The frame is also hidden when no widget can take the focus or the target has no screen
    // rectangle.
    if (!shown_ || !rect) {
        frame->setActive(false);
        return;
    }
    // The frame lies under the canvas root, which covers the window: its anchors are the widget's corners.
    if (RectPlacement* place = frame->getComponent<RectPlacement>()) {
        const glm::vec2 screen = ui::screenSize();
        // Dividing by the screen size gives fractions: on a 1280 wide screen, edges at 320 and 640
        // become anchors 0.25 and 0.5.
        place->anchorMin = rect->min / screen;
        place->anchorMax = rect->max / screen;
        place->pivot = {0.5f, 0.5f};
        place->position = {0.0f, 0.0f};
        // The size is what the frame adds beyond its anchors, so a margin of 8 gives 16, split
        // evenly by the centred pivot.
        place->size = {2.0f * margin, 2.0f * margin};
    }
    frame->setActive(true);
}

} // namespace platform
