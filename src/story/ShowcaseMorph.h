#pragma once
// A transformation model on show: each time it is shown it changes from the robot into its other form and,
// `backAfter` seconds later, back into the robot, through its animation controller's triggers. The play
// scene's models wait for the form switcher's triggers instead; the showcase has no switcher.
#include "platform/core/Component.h"

#include <string>

class ShowcaseMorph : public platform::Component {
  public:
    std::string form = "turtle"; // the trigger of the other form: "turtle" (the deer) or "car"
    float backAfter = 6.0f;

    void onEnabled() override;
    void Back();
};
