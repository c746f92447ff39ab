#include "avatar/switchPlayerSc.h"

#include "platform/core/Reflection.h"

platform::Ref<switchPlayerSc> switchPlayerSc::instance;

DECLARE_COMPONENT(switchPlayerSc, platform::Component) {
    type.field("rbControls", &switchPlayerSc::rbControls)
        .field("carControls", &switchPlayerSc::carControls)
        .field("turControls", &switchPlayerSc::turControls)
        .staticField("instance", &switchPlayerSc::instance);
}
