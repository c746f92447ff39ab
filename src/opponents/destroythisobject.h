#pragma once
// The one object that another object's calldestroyobj removes (the rescue jeeps, say). The last one to
// start is the one removed.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class destroythisobject : public platform::Component {
  public:
    static platform::Ref<destroythisobject> instance;

    void destroythisobject1();

    void onStart() override;
};
