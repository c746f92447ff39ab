#include "avatar/DamageManagerTurtle.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/weapons/PooledObject.h"

DECLARE_COMPONENT(DamageManagerTurtle, WalkingFormHealth) {
    type.field("Effect", &DamageManagerTurtle::Effect)
        .field("HP", &DamageManagerTurtle::HP)
        .field("objPool", &DamageManagerTurtle::objPool)
        .field("HpBar", &DamageManagerTurtle::HpBar)
        .field("tempHp", &DamageManagerTurtle::tempHp)
        .field("origionalRunValue", &DamageManagerTurtle::origionalRunValue)
        .field("boostFill", &DamageManagerTurtle::boostFill)
        .field("boostParent", &DamageManagerTurtle::boostParent)
        .field("boostTime", &DamageManagerTurtle::boostTime)
        .field("voltageParticles", &DamageManagerTurtle::voltageParticles)
        .field("boostChk", &DamageManagerTurtle::boostChk)
        .field("powerSound", &DamageManagerTurtle::powerSound);
}
