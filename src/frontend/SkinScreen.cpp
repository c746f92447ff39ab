/*
 * Previews, sells and selects the skins of one robot. `mycount` picks the scheme, and `Show` puts
 * its materials on the car and robot models and sets the Buy, price, lock and Select controls to
 * match. The row given at construction supplies the store keys and the rules for leaving, so the
 * same code serves every screen. Buying goes through `buy`, which stores ownership; every way out
 * goes through `leave`, which puts the garage's robot back and records a chosen skin. The garage
 * is reached through `RobotSelection::instance`, and its absence is logged rather than fatal.
 */
#include "frontend/SkinScreen.h"

#include "frontend/CanvasMenu.h"
#include "frontend/RobotSelection.h"
#include "frontend/RobotState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Balances.h"
#include "progress/Preferences.h"

#include <string>

// Registered without fields so the opener and tests can find any of the four screens as one type.
DECLARE_COMPONENT(SkinScreen, platform::Component) {}

namespace skin_screen {
namespace {

platform::PreferencesStore& store() {
    return platform::Engine::current().require<platform::PreferencesStore>();
}

// `field` serves only to name the member in the warning. An empty reference is reported and passed
// over, so the rest of the screen is still updated.
void setShown(const SkinScreen& screen, const platform::ObjectRef& ref, bool shown, const char* field) {
    if (platform::SceneObject* o = ref.get())
        o->setActive(shown);
    else
        platform::log::warning(screen.object().path(), ": ", field, " is empty, left as it is");
}

void wear(const SkinScreen& screen, const platform::Ref<platform::MeshRenderer>& body,
          const std::vector<platform::Material>& set, const char* field) {
    if (platform::MeshRenderer* r = body.get())
        r->setMaterials(set);
    else
        platform::log::warning(screen.object().path(), ": ", field, " is empty, its scheme is not shown");
}

void putNumber(const SkinScreen& screen, const platform::Ref<platform::Text>& text, int value,
               const char* field) {
    if (platform::Text* t = text.get())
        t->text = std::to_string(value);
    else
        platform::log::warning(screen.object().path(), ": ", field, " is empty, no number shown");
}

void click(const SkinScreen& screen) {
    if (CanvasMenu* menu = CanvasMenu::instance.get())
        menu->BtnSound();
    else
        platform::log::warning(screen.object().path(), ": no menu in the scene to click with");
}

} // namespace
} // namespace skin_screen

using namespace skin_screen;

// Sets the coin count alone; the scheme is drawn when `Show`, `Next` or `Previous` runs.
void SkinScreen::onStart() {
    putNumber(*this, coinstext, Preferences::Instance().Score(), "coinstext");
}

void SkinScreen::Next() {
    click(*this);
    // The end is tested by equality, so `mycount` has to start within 0 to 2: a 5 would step to 6
    // and reach the warning in `Show`.
    if (mycount != 2) ++mycount;
    Show();
}

void SkinScreen::Previous() {
    click(*this);
    if (mycount != 0) --mycount;
    Show();
}

void SkinScreen::Show() {
    switch (mycount) {
    case 0:
        wear(*this, car1body, car1material0, "car1body");
        wear(*this, robot1body, robot1material0, "robot1body");
        // The button numbers do not follow the skins: `selectbtn2` belongs to the standard scheme,
        // `selectbtn` to skin 1 and `selectbtn1` to skin 2. The standard scheme is not for sale,
        // so its Select is the one control left on.
        setShown(*this, selectbtn2, true, "selectbtn2");
        setShown(*this, bybtn, false, "bybtn");
        setShown(*this, pricebtn, false, "pricebtn");
        setShown(*this, bybtn1, false, "bybtn1");
        setShown(*this, pricebtn1, false, "pricebtn1");
        setShown(*this, lockimg, false, "lockimg");
        setShown(*this, selectbtn, false, "selectbtn");
        setShown(*this, selectbtn1, false, "selectbtn1");
        return;
    case 1:
    case 2:
        showScheme(mycount);
        return;
    default:
        platform::log::warning(object().path(), ": no scheme ", mycount, " to show (0 to 2)");
    }
}

// `skin` must be 1 or 2, as `skin - 1` indexes the row's keys. The references sort the controls
// into this skin's and the other's: for skin 2, `buyBtn` is `bybtn1`, `select` is `selectbtn1` and
// the key is `owned[1]`.
void SkinScreen::showScheme(int skin) {
    const bool first = skin == 1;
    const platform::ObjectRef& buyBtn = first ? bybtn : bybtn1;
    const platform::ObjectRef& priceTag = first ? pricebtn : pricebtn1;
    const platform::ObjectRef& otherBuy = first ? bybtn1 : bybtn;
    const platform::ObjectRef& otherTag = first ? pricebtn1 : pricebtn;
    const platform::ObjectRef& select = first ? selectbtn : selectbtn1;
    const platform::ObjectRef& otherSelect = first ? selectbtn1 : selectbtn;
    const char* buyName = first ? "bybtn" : "bybtn1";
    const char* tagName = first ? "pricebtn" : "pricebtn1";
    const char* otherBuyName = first ? "bybtn1" : "bybtn";
    const char* otherTagName = first ? "pricebtn1" : "pricebtn";
    const char* selectName = first ? "selectbtn" : "selectbtn1";
    const char* otherSelectName = first ? "selectbtn1" : "selectbtn";

    if (store().getInt(row_.owned[skin - 1]) == 1) {
        setShown(*this, select, true, selectName);
        setShown(*this, buyBtn, false, buyName);
        setShown(*this, priceTag, false, tagName);
        setShown(*this, otherBuy, false, otherBuyName);
        setShown(*this, otherTag, false, otherTagName);
        setShown(*this, lockimg, false, "lockimg");
        setShown(*this, selectbtn2, false, "selectbtn2");
        setShown(*this, otherSelect, false, otherSelectName);
    } else {
        setShown(*this, otherBuy, false, otherBuyName);
        setShown(*this, otherTag, false, otherTagName);
        setShown(*this, buyBtn, true, buyName);
        setShown(*this, priceTag, true, tagName);
        setShown(*this, selectbtn, false, "selectbtn");
        setShown(*this, selectbtn1, false, "selectbtn1");
        setShown(*this, selectbtn2, false, "selectbtn2");
        setShown(*this, lockimg, true, "lockimg");
        putNumber(*this, first ? pricetext : pricetext1, first ? pricet1 : pricet2,
                  first ? "pricetext" : "pricetext1");
        // Disabled for the rest of this visit of the menu: buying the robot meanwhile does not undo it.
        if (robotLocked()) {
            if (platform::Button* b = buyBtn ? buyBtn->getComponent<platform::Button>() : nullptr)
                b->interactable = false;
            else
                platform::log::warning(object().path(), ": ", buyName, " has no button to disable");
        }
    }
    // Runs for bought and unbought skins alike, so a skin can be seen on both models before it is
    // paid for.
    wear(*this, car1body, first ? car1material1 : car1material2, "car1body");
    wear(*this, robot1body, first ? robot1material1 : robot1material2, "robot1body");
}

// True only when the robot is found in the garage and is locked. If the garage, the position or
// the `RobotState` is missing, the answer is false and `showScheme` does not disable Buy.
bool SkinScreen::robotLocked() const {
    if (!row_.testsOwnership) return false;
    RobotSelection* garage = RobotSelection::instance.get();
    if (!garage) {
        platform::log::warning(object().path(), ": no garage in the scene to ask whether robot ", row_.robot,
                               " is owned");
        return false;
    }
    const auto position = static_cast<std::size_t>(row_.robot);
    if (position >= garage->Robots.size() || !garage->Robots[position]) {
        platform::log::warning(object().path(), ": the garage has no robot at position ", row_.robot);
        return false;
    }
    const RobotState* state = garage->Robots[position]->getComponent<RobotState>();
    if (!state) {
        platform::log::warning(garage->Robots[position]->path(), " has no RobotState");
        return false;
    }
    return state->Locked;
}

void SkinScreen::BuyYes() {
    buy(1, pricet1);
}
void SkinScreen::BuyYes1() {
    buy(2, pricet2);
}

// `skin` is 1 or 2, as in `showScheme`. The key is written only after `pay` succeeds, so a refused
// payment leaves the skin unowned.
void SkinScreen::buy(int skin, int price) {
    click(*this);
    const char* key = row_.owned[skin - 1];
    // An owned skin is never charged again, whatever calls this.
    if (store().getInt(key) == 1) return;
    if (!Balances::pay(Currency::Coins, price)) {
        setShown(*this, InsufficientPanel, true, "InsufficientPanel");
        return;
    }
    store().setInt(key, 1);
    const bool first = skin == 1;
    // Swaps this skin's Buy and price for its Select, the state `showScheme` gives an owned skin.
    setShown(*this, first ? bybtn : bybtn1, false, first ? "bybtn" : "bybtn1");
    setShown(*this, first ? pricebtn : pricebtn1, false, first ? "pricebtn" : "pricebtn1");
    setShown(*this, first ? selectbtn : selectbtn1, true, first ? "selectbtn" : "selectbtn1");
    setShown(*this, lockimg, false, "lockimg");
}

// The handler numbers run one ahead of the skins: this one picks the standard scheme,
// `onclickselect2` skin 1 and `onclickselect3` skin 2.
void SkinScreen::onclickselect1() {
    leave(true, 0);
}
void SkinScreen::onclickselect2() {
    leave(true, 1);
}
void SkinScreen::onclickselect3() {
    leave(true, 2);
}
void SkinScreen::backrobotselection() {
    leave(false, 0);
}

void SkinScreen::leave(bool selecting, int chosenSkin) {
    // Only the row of robot 0 leads to the mode screen, and only on Select; Back returns to
    // `robotpanel` from every screen.
    const bool toModeScreen = selecting && row_.selectGoesToModeScreen;
    if (toModeScreen)
        setShown(*this, modeScreen(), true, "modeselection");
    else
        setShown(*this, robotpanel, true, "robotpanel");
    if (selecting || row_.backShowsCamera) setShown(*this, selectioncam, true, "selectioncam");
    // The robot the garage shows comes back on its stand (the opener took it off).
    if (RobotSelection* garage = RobotSelection::instance.get()) {
        const auto position = static_cast<std::size_t>(garage->count);
        // The sign is tested before the entry is read, because a negative `count` cast to
        // `std::size_t` becomes a huge position.
        if (garage->count >= 0 && position < garage->Robots.size() && garage->Robots[position])
            garage->Robots[position]->setActive(true);
        else
            platform::log::warning(object().path(), ": the garage has no robot at position ", garage->count);
    } else {
        platform::log::warning(object().path(), ": no garage in the scene to show its robot again");
    }
    for (const platform::ObjectRef& model : customCars)
        setShown(*this, model, false, "customCars");
    // The standard scheme has no key, so 0 stores nothing; skin 2 sets `chosen[1]`.
    if (chosenSkin > 0) store().setInt(row_.chosen[chosenSkin - 1], 1);
    // Going on to play from here plays this screen's robot, as the garage's Select would.
    if (toModeScreen) Preferences::Instance().SetCarId(row_.robot);
    setShown(*this, customizationpanel, false, "customizationpanel");
}
