#pragma once
// A pickup spot: its offer panel is open while the avatar stands on it.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class FreedeerHandling : public platform::Component {
  public:
    platform::ObjectRef missionpopup;

    void onTriggerStay(const platform::Contact& contact) override;
    void onTriggerExit(const platform::Contact& contact) override;
};
