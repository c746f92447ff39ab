/*
 * Adds the robot's sprint and jump changes to the boost of WalkingFormHealth, and fills the health
 * bar at the start. raiseMore saves the sprint speed that restoreMore puts back, so the two must
 * be called in matching pairs, raise first.
 */
#include "avatar/DamageManagerPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/weapons/PooledObject.h"

DECLARE_COMPONENT(DamageManagerPlayer, WalkingFormHealth) {
    type.field("Effect", &DamageManagerPlayer::Effect)
        .field("HP", &DamageManagerPlayer::HP)
        .field("objPool", &DamageManagerPlayer::objPool)
        .field("HpBar", &DamageManagerPlayer::HpBar)
        .field("tempHp", &DamageManagerPlayer::tempHp)
        .field("sprintBoost", &DamageManagerPlayer::sprintBoost)
        .field("OrigiionalSprintValue", &DamageManagerPlayer::OrigiionalSprintValue)
        .field("origionalRunValue", &DamageManagerPlayer::origionalRunValue)
        .field("boostFill", &DamageManagerPlayer::boostFill)
        .field("boostParent", &DamageManagerPlayer::boostParent)
        .field("boostTime", &DamageManagerPlayer::boostTime)
        .field("voltageParticles", &DamageManagerPlayer::voltageParticles)
        .field("boostChk", &DamageManagerPlayer::boostChk)
        .field("powerSound", &DamageManagerPlayer::powerSound);
}

void DamageManagerPlayer::onStart() {
    FormHealth::onStart();
    // The bar fills up as the robot arrives (a fill amount stops at full).
    if (HpBar) tweenBar(static_cast<float>(HP), 1.0);
}

void DamageManagerPlayer::raiseMore(platform::ThirdPersonController& walk) {
    // Saved before it is overwritten. A second raise without a restore between would save the
    // boosted speed, 30 by default, as the original and add the jump boost twice.
    OrigiionalSprintValue = walk.sprintSpeed;
    walk.sprintSpeed = sprintBoost;
    walk.jumpHeight += jumpBoost;
}

void DamageManagerPlayer::restoreMore(platform::ThirdPersonController& walk) {
    walk.sprintSpeed = OrigiionalSprintValue;
    // Subtracts instead of restoring a saved height: 2 becomes 12 and then 2 again, and a change
    // made to the jump during the boost is kept. A change to the sprint speed is lost.
    walk.jumpHeight -= jumpBoost;
}
