/*
 * Runs the garage panel: `count` is the position on show, and the handlers change it or a robot's
 * `Locked` flag, then redraw through `Show`. At start the store's ownership keys are read into the
 * `Locked` flags and the robot in use is picked. A purchase writes both the flag and the store, so
 * the next start finds the same answer. `RobotId` has to equal the position in `Robots`, since the
 * start builds the ownership key from the position and a purchase builds it from the id.
 */
#include "frontend/RobotSelection.h"

#include "frontend/CanvasMenu.h"
#include "frontend/RobotState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Analytics.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Balances.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

// Filled by `onStart`, so it is empty until the garage has started. The skin screens read `Robots`
// and `count` through it.
platform::Ref<RobotSelection> RobotSelection::instance;

DECLARE_COMPONENT(RobotSelection, platform::Component) {
    type.field("Robots", &RobotSelection::Robots)
        .field("selectBtn", &RobotSelection::selectBtn)
        .field("BuyBtn", &RobotSelection::BuyBtn)
        .field("UserCash", &RobotSelection::UserCash)
        .field("RobotPrice", &RobotSelection::RobotPrice)
        .field("robotName", &RobotSelection::robotName)
        .field("buyPanel", &RobotSelection::buyPanel)
        .field("InsufficientPanel", &RobotSelection::InsufficientPanel)
        .field("RobotSelectionPanel", &RobotSelection::RobotSelectionPanel)
        .field("ModeSelectionPanel", &RobotSelection::ModeSelectionPanel)
        .field("MainMenuPanel", &RobotSelection::MainMenuPanel)
        .field("damage", &RobotSelection::damage)
        .field("Power", &RobotSelection::Power)
        .field("HealthImage", &RobotSelection::HealthImage)
        .field("speedImage", &RobotSelection::speedImage)
        .field("LockImage", &RobotSelection::LockImage)
        .field("count", &RobotSelection::count)
        .field("robotsObject", &RobotSelection::robotsObject)
        .field("priceShowImage", &RobotSelection::priceShowImage)
        .staticField("instance", &RobotSelection::instance)
        .op("Next", &RobotSelection::Next)
        .op("Previous", &RobotSelection::Previous)
        .op("BuyFun", &RobotSelection::BuyFun)
        .op("BuyYes", &RobotSelection::BuyYes)
        .op("buyNo", &RobotSelection::buyNo)
        .op("InsufficientOk", &RobotSelection::InsufficientOk)
        .op("SelectBtn", &RobotSelection::SelectBtn)
        .op("Back", &RobotSelection::Back)
        .op("Show", &RobotSelection::Show);
}

void RobotSelection::onDestroy() {
    // Cleared only by the garage that holds it: if another one has started since, its registration
    // must survive the end of this one.
    if (instance.get() == this) instance = {};
}

namespace robot_selection {
// An empty reference is skipped without a warning, here and in the widget helpers below, so a
// missing panel, label or bar does not stop the rest of the redraw.
void show(const platform::ObjectRef& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->setActive(shown);
}
template <class W> void showWidget(const platform::Ref<W>& widget, bool shown) {
    if (W* w = widget.get()) w->object().setActive(shown);
}
void setText(const platform::Ref<platform::Text>& text, std::string value) {
    if (platform::Text* t = text.get()) t->text = std::move(value);
}
// Turns a stat of 0 to 100 into a fill of 0 to 1: 75 gives 0.75.
void setFill(const platform::Ref<platform::Image>& image, float stat) {
    if (platform::Image* i = image.get()) i->setFillAmount(stat / 100.0f);
}
void buttonSound() {
    if (CanvasMenu* menu = CanvasMenu::instance.get()) menu->BtnSound();
}
platform::PreferencesStore& store() {
    return platform::Engine::current().require<platform::PreferencesStore>();
}
} // namespace robot_selection

void RobotSelection::onStart() {
    platform::Engine::current().require<platform::Analytics>().progression("start", "Robot Selection");
    instance = this;
    platform::PreferencesStore& prefs = robot_selection::store();
    // The starting robot at position 0 is always owned: its key is never read.
    for (std::size_t j = 1; j < Robots.size(); ++j) {
        platform::SceneObject* model = Robots[j].get();
        RobotState* state = model ? model->getComponent<RobotState>() : nullptr;
        if (!state) {
            platform::log::warning(object().path(), ": Robots[", j, "] has no RobotState; skipped");
            continue;
        }
        const int id = static_cast<int>(j);
        // A robot is owned when its key holds its own id: a stored 2 unlocks robot 2, and any
        // other value locks it, whatever `Locked` held before.
        state->Locked = prefs.getInt(PreferenceKeys::robotOwned(id)) != id;
    }
    // Comes after the loop because the choice of robot depends on the `Locked` flags just set.
    showRobotInUse();
}

void RobotSelection::showRobotInUse() {
    const int inUse = Preferences::Instance().CarId();
    // Position 0 stands unless an owned robot matches: with `CarId` 2 and robot 2 still locked,
    // the garage opens on 0.
    count = 0;
    for (std::size_t j = 0; j < Robots.size(); ++j) {
        platform::SceneObject* model = Robots[j].get();
        const RobotState* state = model ? model->getComponent<RobotState>() : nullptr;
        if (state && state->RobotId == inUse && !state->Locked) count = static_cast<int>(j);
    }
    Show();
}

RobotState* RobotSelection::shown() const {
    if (count < 0 || static_cast<std::size_t>(count) >= Robots.size()) {
        platform::log::warning(object().path(), ": no robot at position ", count, " of ", Robots.size());
        return nullptr;
    }
    platform::SceneObject* model = Robots[static_cast<std::size_t>(count)].get();
    RobotState* state = model ? model->getComponent<RobotState>() : nullptr;
    if (!state) platform::log::warning(object().path(), ": Robots[", count, "] has no RobotState");
    return state;
}

void RobotSelection::Show() {
    for (std::size_t j = 0; j < Robots.size(); ++j)
        if (platform::SceneObject* model = Robots[j].get()) model->setActive(static_cast<int>(j) == count);
    RobotState* robot = shown();
    // The models are already switched by now; without a `RobotState` the texts, bars and buttons
    // stay as they were.
    if (!robot) return;
    robot_selection::setText(robotName, robot->RobotName);
    robot_selection::setFill(damage, robot->Damge);
    robot_selection::setFill(Power, robot->Power);
    robot_selection::setFill(HealthImage, robot->Health);
    robot_selection::setFill(speedImage, robot->carSpeed);
    // A locked robot shows its price, the lock and Buy; an owned one shows Select and the word
    // "Free".
    const bool locked = robot->Locked;
    robot_selection::showWidget(priceShowImage, locked);
    robot_selection::showWidget(selectBtn, !locked);
    robot_selection::showWidget(BuyBtn, locked);
    robot_selection::showWidget(LockImage, locked);
    robot_selection::setText(RobotPrice, locked ? std::to_string(robot->Price) : std::string("Free"));
    robot_selection::setText(UserCash, std::to_string(Preferences::Instance().Score()));
}

void RobotSelection::Next() {
    robot_selection::buttonSound();
    // Stops at the last robot instead of wrapping: with four robots `count` stays at 3. The cast
    // keeps the comparison signed.
    if (count + 1 < static_cast<int>(Robots.size())) ++count;
    Show();
}

void RobotSelection::Previous() {
    robot_selection::buttonSound();
    if (count > 0) --count;
    Show();
}

void RobotSelection::BuyFun() {
    robot_selection::buttonSound();
    robot_selection::show(buyPanel, true);
}

void RobotSelection::BuyYes() {
    robot_selection::buttonSound();
    RobotState* robot = shown();
    if (!robot) return;
    // The lock is tested first, so `pay` is not called for a robot already owned.
    if (!robot->Locked || !Balances::pay(Currency::Coins, robot->Price)) {
        robot_selection::show(buyPanel, false);
        robot_selection::show(InsufficientPanel, true);
        return;
    }
    // The flag has to change before `Show`, which reads `Locked` and not the store. The id stored
    // below is what unlocks the robot at the next start.
    robot->Locked = false;
    robot_selection::show(buyPanel, false);
    robot_selection::store().setInt(PreferenceKeys::robotOwned(robot->RobotId), robot->RobotId);
    Show();
}

void RobotSelection::buyNo() {
    robot_selection::buttonSound();
    robot_selection::show(buyPanel, false);
}

void RobotSelection::InsufficientOk() {
    robot_selection::buttonSound();
    robot_selection::show(InsufficientPanel, false);
}

void RobotSelection::SelectBtn() {
    robot_selection::buttonSound();
    RobotState* robot = shown();
    if (!robot) return;
    // Relies on `Show` offering `selectBtn` only for an unlocked robot.
    Preferences::Instance().SetCarId(robot->RobotId);
    robot_selection::show(RobotSelectionPanel, false);
    robot_selection::show(ModeSelectionPanel, true);
}

// Leaves `CarId` alone: browsing from robot 1 to robot 3 and going back keeps robot 1 as the one
// in use.
void RobotSelection::Back() {
    // The next visit from the main menu opens on the robot in use again.
    showRobotInUse();
    robot_selection::show(robotsObject, false);
    robot_selection::buttonSound();
    robot_selection::show(MainMenuPanel, true);
    robot_selection::show(RobotSelectionPanel, false);
}
