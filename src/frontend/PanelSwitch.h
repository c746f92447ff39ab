#pragma once
// A button's way between two screens of the menu: shows the objects of `show` and hides those of `hide`,
// hidden ones first, so a panel can hand over to another without code of its own.
#include "platform/core/Component.h"

#include <vector>

class PanelSwitch : public platform::Component {
  public:
    std::vector<platform::ObjectRef> show;
    std::vector<platform::ObjectRef> hide;

    void Switch();
};
