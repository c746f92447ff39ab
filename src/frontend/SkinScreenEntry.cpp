/*
 * Links the garage to the skin screens: the customise button is visible only while the robot on
 * display has a screen, and pressing it swaps the garage for that screen. Both sides use the same
 * lookup from the garage's `count` into `screens`, so that list must follow the roster's order.
 * What OpenSkins turns on or off, SkinScreen::leave later turns back.
 */
#include "frontend/SkinScreenEntry.h"

#include "frontend/CanvasMenu.h"
#include "frontend/RobotSelection.h"
#include "frontend/SkinScreen.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

// `screens` holds scene objects, not components, and the SkinScreen is looked up on each when it
// is needed.
DECLARE_COMPONENT(SkinScreenEntry, platform::Component) {
    type.field("screens", &SkinScreenEntry::screens)
        .field("customiseBtn", &SkinScreenEntry::customiseBtn)
        .op("OpenSkins", &SkinScreenEntry::OpenSkins);
}

namespace skin_screen_entry {
namespace {

// The screen for the robot the garage shows, or nullptr when that robot has none.
SkinScreen* screenFor(const std::vector<platform::ObjectRef>& screens, const RobotSelection& garage) {
    // The list may be shorter than the roster: with 4 screens, position 4 gives nullptr and the
    // button hides.
    if (garage.count < 0 || static_cast<std::size_t>(garage.count) >= screens.size()) return nullptr;
    const platform::ObjectRef& holder = screens[static_cast<std::size_t>(garage.count)];
    return holder ? holder->getComponent<SkinScreen>() : nullptr;
}

} // namespace
} // namespace skin_screen_entry

// Sets the button at once, without waiting for the first frame.
void SkinScreenEntry::onEnabled() {
    showControl();
}
// Checked each frame because `count` changes in the garage, which sends no notice here.
void SkinScreenEntry::onFrame() {
    showControl();
}

void SkinScreenEntry::showControl() {
    platform::SceneObject* control = customiseBtn.get();
    if (!control) return;
    const RobotSelection* garage = RobotSelection::instance.get();
    // Without a garage the button is hidden too.
    const bool shown = garage && skin_screen_entry::screenFor(screens, *garage);
    // The object is touched only when its state has to change, not on every frame.
    if (control->activeSelf() != shown) control->setActive(shown);
}

// Opens the skin screen of the robot on display. Garage and screen are both found before anything
// is switched, so an early return leaves the garage as it was.
void SkinScreenEntry::OpenSkins() {
    if (CanvasMenu* menu = CanvasMenu::instance.get())
        menu->BtnSound();
    else
        platform::log::warning(object().path(), ": no menu in the scene to click with");
    RobotSelection* garage = RobotSelection::instance.get();
    if (!garage) {
        platform::log::warning(object().path(), ": no garage in the scene, no skin screen opened");
        return;
    }
    SkinScreen* screen = skin_screen_entry::screenFor(screens, *garage);
    if (!screen) {
        platform::log::warning(object().path(), ": robot ", garage->count, " has no skin screen");
        return;
    }
    if (platform::SceneObject* panel = screen->customizationpanel.get())
        panel->setActive(true);
    else
        platform::log::warning(screen->object().path(), ": customizationpanel is empty");
    for (const platform::ObjectRef& model : screen->customCars)
        if (model) model->setActive(true);
    // The previews stand in for the garage's own model of the robot until the screen is left.
    const auto position = static_cast<std::size_t>(garage->count);
    // Only the upper bound is tested, since screenFor has already turned away a negative `count`.
    if (position < garage->Robots.size() && garage->Robots[position])
        garage->Robots[position]->setActive(false);
    // The garage panel is hidden after the skin panel is shown; if its reference is empty, the
    // skin screen still opens.
    if (platform::SceneObject* panel = screen->robotpanel.get())
        panel->setActive(false);
    else
        platform::log::warning(screen->object().path(), ": robotpanel is empty, the garage stays shown");
}
