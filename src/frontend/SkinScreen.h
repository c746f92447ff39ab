#pragma once
// What the four skin screens of the menu scene share: the standard scheme and two skins of one robot shown
// on its car-form and robot-form preview models, skins bought with coins and marked for the next LM level.
// The screens differ only in the row of `SkinScreenRow` they are made with.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "progress/PreferenceKeys.h"

#include <vector>

// One screen's keys and where it leads.
struct SkinScreenRow {
    int robot;                   // the robot id whose skins it sells
    const char* owned[2];        // 1 once skin 1 / skin 2 is bought
    const char* chosen[2];       // 1: wear skin 1 / skin 2 at the next LM level start
    bool testsOwnership;         // a robot still locked in the garage cannot have its skins bought
    bool selectGoesToModeScreen; // Select leads on to the mode screen rather than back to the garage
    bool backShowsCamera;        // Back turns the garage camera on again
};

// By robot id. The first robot is the starting robot, always owned; its Select goes on to play.
inline constexpr SkinScreenRow skinScreenRows[4] = {
    {0,
     {PreferenceKeys::SkinBought[0][0], PreferenceKeys::SkinBought[0][1]},
     {PreferenceKeys::SkinChosen[0][0], PreferenceKeys::SkinChosen[0][1]},
     false,
     true,
     false},
    {1,
     {PreferenceKeys::SkinBought[1][0], PreferenceKeys::SkinBought[1][1]},
     {PreferenceKeys::SkinChosen[1][0], PreferenceKeys::SkinChosen[1][1]},
     true,
     false,
     true},
    {2,
     {PreferenceKeys::SkinBought[2][0], PreferenceKeys::SkinBought[2][1]},
     {PreferenceKeys::SkinChosen[2][0], PreferenceKeys::SkinChosen[2][1]},
     true,
     false,
     true},
    {3,
     {PreferenceKeys::SkinBought[3][0], PreferenceKeys::SkinBought[3][1]},
     {PreferenceKeys::SkinChosen[3][0], PreferenceKeys::SkinChosen[3][1]},
     true,
     false,
     true},
};

class SkinScreen : public platform::Component {
  public:
    int mycount = 0; // 0 standard, 1 first skin, 2 second skin
    platform::Ref<platform::MeshRenderer> car1body, robot1body;
    std::vector<platform::Material> car1material0, car1material1, car1material2;
    std::vector<platform::Material> robot1material0, robot1material1, robot1material2;
    platform::ObjectRef customizationpanel, robotpanel;
    int pricet1 = 0, pricet2 = 0;
    platform::Ref<platform::Text> pricetext, pricetext1;
    platform::ObjectRef bybtn, pricebtn, selectbtn, selectbtn2, bybtn1, pricebtn1, selectbtn1;
    std::vector<platform::ObjectRef> customCars;
    platform::ObjectRef selectioncam, lockimg;
    platform::Ref<platform::Text> coinstext;
    platform::ObjectRef InsufficientPanel; // says "Not enough coins" when a Buy cannot be paid

    const SkinScreenRow& row() const { return row_; }

    void onStart() override;

    void Next();
    void Previous();
    void Show();
    void BuyYes();
    void BuyYes1();
    void onclickselect1();
    void onclickselect2();
    void onclickselect3();
    void backrobotselection();

    // Fields and operations in the order every screen declares them; `extra` comes between `lockimg` and
    // `coinstext` (the first robot's screen puts the mode screen there).
    template <class T, class Extra = std::nullptr_t>
    static void declare(platform::TypeBuilder<T>& type, const char* extraName = nullptr,
                        Extra extra = nullptr);

  protected:
    explicit SkinScreen(const SkinScreenRow& row) : row_(row) {}
    // Where Select leads when it does not go back to the garage.
    virtual platform::ObjectRef modeScreen() const { return {}; }

  private:
    void showScheme(int skin);
    void buy(int skin, int price);
    void leave(bool selecting, int chosenSkin);
    bool robotLocked() const;

    const SkinScreenRow& row_;
};

template <class T, class Extra>
void SkinScreen::declare(platform::TypeBuilder<T>& type, const char* extraName, Extra extra) {
    type.field("mycount", &SkinScreen::mycount)
        .field("car1body", &SkinScreen::car1body)
        .field("robot1body", &SkinScreen::robot1body)
        .field("car1material0", &SkinScreen::car1material0)
        .field("car1material1", &SkinScreen::car1material1)
        .field("car1material2", &SkinScreen::car1material2)
        .field("robot1material0", &SkinScreen::robot1material0)
        .field("robot1material1", &SkinScreen::robot1material1)
        .field("robot1material2", &SkinScreen::robot1material2)
        .field("customizationpanel", &SkinScreen::customizationpanel)
        .field("robotpanel", &SkinScreen::robotpanel)
        .field("pricet1", &SkinScreen::pricet1)
        .field("pricet2", &SkinScreen::pricet2)
        .field("pricetext", &SkinScreen::pricetext)
        .field("pricetext1", &SkinScreen::pricetext1)
        .field("bybtn", &SkinScreen::bybtn)
        .field("pricebtn", &SkinScreen::pricebtn)
        .field("selectbtn", &SkinScreen::selectbtn)
        .field("selectbtn2", &SkinScreen::selectbtn2)
        .field("bybtn1", &SkinScreen::bybtn1)
        .field("pricebtn1", &SkinScreen::pricebtn1)
        .field("selectbtn1", &SkinScreen::selectbtn1)
        .field("customCars", &SkinScreen::customCars)
        .field("selectioncam", &SkinScreen::selectioncam)
        .field("lockimg", &SkinScreen::lockimg);
    if constexpr (!std::is_same_v<Extra, std::nullptr_t>) type.field(extraName, extra);
    type.field("coinstext", &SkinScreen::coinstext)
        .field("InsufficientPanel", &SkinScreen::InsufficientPanel)
        .op("Next", &SkinScreen::Next)
        .op("Previous", &SkinScreen::Previous)
        .op("Show", &SkinScreen::Show)
        .op("BuyYes", &SkinScreen::BuyYes)
        .op("BuyYes1", &SkinScreen::BuyYes1)
        .op("onclickselect1", &SkinScreen::onclickselect1)
        .op("onclickselect2", &SkinScreen::onclickselect2)
        .op("onclickselect3", &SkinScreen::onclickselect3)
        .op("backrobotselection", &SkinScreen::backrobotselection);
}
