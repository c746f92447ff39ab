#pragma once
// The form switcher. For now it holds the forms' control sets, which level start-up shows and hides; the
// switching itself arrives with the avatar's forms.
#include "platform/core/Component.h"

class switchPlayerSc : public platform::Component {
public:
    static platform::Ref<switchPlayerSc> instance;
    platform::ObjectRef rbControls, carControls, turControls;

    void onCreate() override { instance = this; }
    void onDestroy() override {
        if (instance.get() == this) instance = {};
    }
};
