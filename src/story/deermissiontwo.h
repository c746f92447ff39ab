#pragma once
// A zone that shows a mission pop-up while the avatar stands in it.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {
class Image;
}

class deermissiontwo : public platform::Component {
  public:
    platform::Ref<platform::Image> missionpopup;

    void onTriggerStay(const platform::Contact& contact) override;
    void onTriggerExit(const platform::Contact& contact) override;

  private:
    void showPopup(bool shown);
};
