#pragma once
// Free mode's set-up: no campaign level stands in the city, every pickup spot is open, and the form-switch
// buttons wait until an offer is taken.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

class My_Freemode_Handler : public platform::Component {
  public:
    static platform::Ref<My_Freemode_Handler> instance;

    std::vector<platform::ObjectRef> deerpickup, carpickup;
    platform::ObjectRef levelinstantiationholder;
    std::vector<platform::ObjectRef> transformationbtns;

    void onStart() override;
    void onDestroy() override;

    void OffTransformations();
};
