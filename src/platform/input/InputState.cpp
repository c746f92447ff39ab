/*
 * Collects raw input from keys, gamepads, on-screen controls, touches and code, and turns it into
 * named buttons, named axes and a list of touches. Setters that can affect a button store their
 * raw value and then call refreshButtons, which works out all the buttons again; axes are mixed
 * from their sources each time they are read. Touches are kept as records, and touches_ is a plain
 * copy rebuilt after each change. endFrame belongs after the frame has read its input: it clears
 * the down and up marks, drops finished touches and carries out postponed ends.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace platform {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Cancelled:
        return "cancelled";
    }
    return "?";
}

namespace {
constexpr float axisAsButton = 0.5f; // an axis pushed past half way holds a button

// Picks the value farther from zero and keeps its sign: 0.3 and -0.8 give -0.8. On a tie the first
// argument wins, so 1 and -1 give 1.
float largest(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}
} // namespace

// The sizes come from settings_, not from the parameter, which has been moved from by then;
// settings_ must therefore be initialised first. buttons_ and codeButtons_ share their index with
// settings_.buttons, and codeAxes_ with settings_.axes.
InputState::InputState(InputSettings settings)
    : settings_(std::move(settings)), buttons_(settings_.buttons.size()),
      codeButtons_(settings_.buttons.size()), codeAxes_(settings_.axes.size(), 0.0f) {}

// ---- Filling -------------------------------------------------------------------------------------------

void InputState::setKey(int keyCode, bool held) {
    // Unknown key names have the code -1; refusing it keeps an entry from appearing that every
    // unknown name would then read.
    if (keyCode < 0) return;
    keys_[keyCode].set(held);
    refreshButtons();
}

void InputState::setGamepadButton(int pad, int button, bool held) {
    // The insert stands on the left of the || so that it runs even when padPressed_ is already
    // true; the other way round, a second button in the same frame would not be stored. It reports
    // true only for a button not yet held on this pad, so repeated reports are no new press.
    if (held)
        padPressed_ = pads_[pad].buttons.insert(button).second || padPressed_;
    else
        pads_[pad].buttons.erase(button);
    refreshButtons();
}

void InputState::setGamepadAxis(int pad, int axis, float value) {
    // NaN is replaced first because clamp would let it through. The refresh follows because an
    // axis can hold a named button.
    pads_[pad].axes[axis] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    refreshButtons();
}

void InputState::removeGamepad(int pad) {
    // Everything the pad held goes with its entry, so the refresh releases its buttons unless
    // another source still holds them.
    pads_.erase(pad);
    refreshButtons();
}

bool InputState::setButton(std::string_view name, bool held) {
    const int i = settings_.buttonIndex(name);
    if (i < 0) return false;
    codeButtons_[static_cast<std::size_t>(i)] = held;
    refreshButtons();
    return true;
}

bool InputState::setAxis(std::string_view name, float value) {
    const int i = settings_.axisIndex(name);
    if (i < 0) return false;
    // No refresh is needed here: named buttons do not read these values, and axis() picks them up
    // when asked.
    codeAxes_[static_cast<std::size_t>(i)] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    return true;
}

void InputState::setOnScreenButton(std::string_view control, bool held) {
    auto it = onScreenButtons_.find(control);
    if (it == onScreenButtons_.end()) it = onScreenButtons_.emplace(std::string(control), held).first;
    it->second = held;
    refreshButtons();
}

void InputState::setOnScreenAxis(std::string_view control, float value) {
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    auto it = onScreenAxes_.find(control);
    if (it == onScreenAxes_.end())
        onScreenAxes_.emplace(std::string(control), v);
    else
        it->second = v;
}

void InputState::setTouchControls(std::set<std::string, std::less<>> buttons,
                                  std::map<std::string, float, std::less<>> axes) {
    // Both collections are replaced whole, so a control left out of the next call is thereby
    // released.
    touchButtons_ = std::move(buttons);
    for (auto& [name, value] : axes)
        value = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    touchAxes_ = std::move(axes);
    refreshButtons();
}

// Finds the record of a finger that is still down, newest first. Records that have ended or are
// waiting to end are skipped, since they can share an id with a finger put down again in the same
// frame. The pointer leads into records_, so use it before records are added or erased.
InputState::TouchRecord* InputState::liveTouch(int id) {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        const TouchPhase p = it->touch.phase;
        if (it->touch.id == id && !it->endPending && p != TouchPhase::Ended && p != TouchPhase::Cancelled)
            return &*it;
    }
    return nullptr;
}

void InputState::touchBegan(int id, glm::vec2 position, bool onWidget) {
    // The same finger cannot be down twice: a second start ends the first.
    if (TouchRecord* old = liveTouch(id)) touchEnded(id, old->touch.position, true);
    TouchRecord r;
    r.touch.id = id;
    r.touch.position = position;
    r.touch.phase = TouchPhase::Began;
    r.touch.onWidget = onWidget;
    // An ended record with the same id can still be in the list until endFrame removes it, so one
    // frame may show the id twice.
    records_.push_back(r);
    syncTouches();
}

void InputState::touchMoved(int id, glm::vec2 position) {
    TouchRecord* r = liveTouch(id);
    if (!r) return;
    // Adds up all moves of the frame, and must run before the position is overwritten: from x = 10
    // to 13 and then to 15 gives a delta of 5.
    r->touch.delta += position - r->touch.position;
    r->touch.position = position;
    // A touch that began this frame stays "began" until a frame has seen it.
    if (r->touch.phase != TouchPhase::Began && r->touch.delta != glm::vec2(0.0f))
        r->touch.phase = TouchPhase::Moved;
    syncTouches();
}

void InputState::touchEnded(int id, glm::vec2 position, bool cancelled) {
    TouchRecord* r = liveTouch(id);
    if (!r) return;
    // The way to the lifting point counts as movement too, so the last delta is complete.
    r->touch.delta += position - r->touch.position;
    r->touch.position = position;
    if (r->touch.phase == TouchPhase::Began) {
        // Lifted before any frame saw it: the frame sees it begin, the next one sees it end.
        r->endPending = true;
        r->cancelPending = cancelled;
    } else {
        r->touch.phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    }
    syncTouches();
}

// Empties each source before the single refresh, so no leftover source keeps a named button held.
// Live touches end as cancelled; a menu hold stays in force.
void InputState::releaseAll() {
    for (auto& [code, edge] : keys_)
        edge.set(false);
    pads_.clear();
    std::fill(codeButtons_.begin(), codeButtons_.end(), false);
    std::fill(codeAxes_.begin(), codeAxes_.end(), 0.0f);
    onScreenButtons_.clear();
    onScreenAxes_.clear();
    touchButtons_.clear();
    touchAxes_.clear();
    refreshButtons();
    std::vector<int> live;
    for (const TouchRecord& r : records_)
        live.push_back(r.touch.id);
    // An id may belong to a record that has already ended. liveTouch then finds nothing, and
    // touchEnded returns without using the zero position.
    for (int id : live)
        touchEnded(id, liveTouch(id) ? liveTouch(id)->touch.position : glm::vec2(0.0f), true);
}

// Must follow each change to records_, or anyPressed and other readers of touches_ would see the
// old list. The pending flags stay behind in the records.
void InputState::syncTouches() {
    touches_.clear();
    for (const TouchRecord& r : records_)
        touches_.push_back(r.touch);
}

// ---- Named buttons -------------------------------------------------------------------------------------

bool InputState::anyKey(const std::vector<int>& keys) const {
    return std::any_of(keys.begin(), keys.end(), [&](int k) { return key(k); });
}

bool InputState::gamepadButtonHeld(int button) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [&](const auto& p) { return p.second.buttons.count(button) > 0; });
}

bool InputState::anyPadButton(const std::vector<int>& buttons) const {
    return std::any_of(buttons.begin(), buttons.end(), [&](int b) { return gamepadButtonHeld(b); });
}

float InputState::gamepadAxis(const GamepadAxisUse& use, float deadZone) const {
    float value = 0;
    // All pads drive the same axis, and the one pushed farthest wins. A pad that has not reported
    // this axis is passed over.
    for (const auto& [id, pad] : pads_)
        if (auto it = pad.axes.find(use.axis); it != pad.axes.end()) value = largest(value, it->second);
    if (use.inverted) value = -value;
    const float size = std::abs(value);
    // Inside the dead zone a resting stick reads 0; past it the value rises from 0 again, so there is no
    // jump.
    if (size <= deadZone) return 0.0f;
    // With a dead zone of 0.2, a push of 0.6 gives 0.4 / 0.8 = 0.5 and a full push still gives 1.
    // Stored values never exceed 1 in size, so a dead zone of 1 has returned 0 above, before it
    // could divide by zero.
    return std::copysign((size - deadZone) / (1.0f - deadZone), value);
}

void InputState::refreshButtons() {
    for (std::size_t i = 0; i < settings_.buttons.size(); ++i) {
        const ButtonMapping& b = settings_.buttons[i];
        // The sources are or-ed afresh each time, so letting go of one does not release a button
        // that another still holds.
        bool held = codeButtons_[i] || anyKey(b.keys) || anyPadButton(b.gamepadButtons) ||
                    touchButtons_.count(b.name) > 0;
        // Compared without a dead zone and in one direction only: 0.5 does not hold the button,
        // 0.51 does, and -0.9 does so only through an inverted use.
        for (const GamepadAxisUse& use : b.gamepadAxes)
            held = held || gamepadAxis(use, 0.0f) > axisAsButton;
        for (const std::string& control : b.onScreen) {
            if (auto it = onScreenButtons_.find(control); it != onScreenButtons_.end())
                held = held || it->second;
            held = held || touchButtons_.count(control) > 0;
        }
        // The edge gets one combined value per refresh, so a partly gathered state cannot show up
        // as a press or release.
        buttons_[i].set(held);
    }
}

void InputState::holdForMenu(const std::vector<std::string>& menuInputs) {
    menuHeld_ = true;
    // A new hold replaces the keys and buttons of an earlier one instead of adding to them.
    menuKeys_.clear();
    menuPadButtons_.clear();
    for (const std::string& name : menuInputs) {
        const int i = settings_.buttonIndex(name);
        if (i < 0) continue;
        const ButtonMapping& b = settings_.buttons[static_cast<std::size_t>(i)];
        // Kept by code, not by name, so axis() ignores these keys for each axis that shares them.
        // Gamepad axes are not collected, so sticks go on driving axes under the hold.
        menuKeys_.insert(b.keys.begin(), b.keys.end());
        menuPadButtons_.insert(b.gamepadButtons.begin(), b.gamepadButtons.end());
    }
}

// Named buttons were kept up to date during the hold, so one still pressed at its end reads as
// held at once.
void InputState::releaseMenuHold() {
    menuHeld_ = false;
    menuKeys_.clear();
    menuPadButtons_.clear();
}

bool InputState::buttonDown(std::string_view name) const {
    const int i = settings_.buttonIndex(name);
    return !menuHeld_ && i >= 0 && buttons_[static_cast<std::size_t>(i)].down;
}

bool InputState::button(std::string_view name) const {
    const int i = settings_.buttonIndex(name);
    return !menuHeld_ && i >= 0 && buttons_[static_cast<std::size_t>(i)].held;
}

bool InputState::buttonUp(std::string_view name) const {
    const int i = settings_.buttonIndex(name);
    return !menuHeld_ && i >= 0 && buttons_[static_cast<std::size_t>(i)].up;
}

float InputState::axis(std::string_view name) const {
    const int index = settings_.axisIndex(name);
    if (index < 0) return 0.0f;
    const AxisMapping& a = settings_.axes[static_cast<std::size_t>(index)];
    // Under a menu hold the menu's own keys and pad buttons belong to the menu.
    auto key = [&](const std::vector<int>& keys) {
        // The lambda has the same name as the member function, so this-> is needed to reach the
        // member.
        return std::any_of(keys.begin(), keys.end(),
                           [&](int k) { return menuKeys_.count(k) == 0 && this->key(k); });
    };
    auto pad = [&](const std::vector<int>& buttons) {
        return std::any_of(buttons.begin(), buttons.end(),
                           [&](int b) { return menuPadButtons_.count(b) == 0 && gamepadButtonHeld(b); });
    };
    // Opposite directions cancel out: A and D held together give 0, which leaves the axis to the
    // other sources.
    float digital = 0;
    if (key(a.positiveKeys) || pad(a.positiveButtons)) digital += 1;
    if (key(a.negativeKeys) || pad(a.negativeButtons)) digital -= 1;
    // From here on sources compete instead of adding up: a key at 1 beats a code value of -0.5.
    // The menu hold does not mask these further sources.
    float value = largest(digital, codeAxes_[static_cast<std::size_t>(index)]);
    for (const GamepadAxisUse& use : a.gamepadAxes)
        value = largest(value, gamepadAxis(use, a.deadZone));
    auto touchAxis = [&](const std::string& control) {
        if (auto it = touchAxes_.find(control); it != touchAxes_.end()) value = largest(value, it->second);
    };
    // Touch controls may name the axis itself or one of its on-screen controls, so both are looked
    // up.
    touchAxis(a.name);
    for (const std::string& control : a.onScreen) {
        if (auto it = onScreenAxes_.find(control); it != onScreenAxes_.end())
            value = largest(value, it->second);
        touchAxis(control);
    }
    // Each source already lies between -1 and 1 and only one is chosen, so no final clamp is
    // needed.
    return value;
}

bool InputState::keyDown(int keyCode) const {
    auto it = keys_.find(keyCode);
    return it != keys_.end() && it->second.down;
}

bool InputState::key(int keyCode) const {
    auto it = keys_.find(keyCode);
    return it != keys_.end() && it->second.held;
}

bool InputState::keyUp(int keyCode) const {
    auto it = keys_.find(keyCode);
    return it != keys_.end() && it->second.up;
}

// ---- The frame moves on --------------------------------------------------------------------------------

void InputState::setTilt(float value) {
    // The first report is what marks the device as having an accelerometer; neither endFrame nor
    // releaseAll takes that back.
    hasAccelerometer_ = true;
    tilt_ = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

bool InputState::anyPressed() const {
    // Pads store only which buttons are held, not when they went down, so this flag is what makes
    // buttons without a mapping count.
    if (padPressed_) return true;
    for (const auto& [code, edge] : keys_)
        if (edge.down) return true;
    // Catches presses that come from code, on-screen controls or a gamepad axis. The edges are
    // read directly, so a menu hold does not hide them.
    for (const Edge& edge : buttons_)
        if (edge.down) return true;
    for (const Touch& t : touches_)
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

void InputState::endFrame() {
    padPressed_ = false;
    for (auto& [code, edge] : keys_)
        edge.down = edge.up = false;
    for (Edge& edge : buttons_)
        edge.down = edge.up = false;
    // Finished touches must go before the loop below marks new ones as finished. A finger tapped
    // within one frame reads began in that frame, is turned to ended here, is seen by the next
    // frame and is erased at that frame's end.
    std::erase_if(records_, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Cancelled;
    });
    for (TouchRecord& r : records_) {
        r.touch.delta = glm::vec2(0.0f);
        // A touch with no pending end becomes stationary, including one that has just begun, until
        // the next move changes it.
        if (r.endPending)
            r.touch.phase = r.cancelPending ? TouchPhase::Cancelled : TouchPhase::Ended;
        else
            r.touch.phase = TouchPhase::Stationary;
        r.endPending = false;
    }
    syncTouches();
}

} // namespace platform
