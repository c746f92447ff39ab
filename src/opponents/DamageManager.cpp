#include "opponents/DamageManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/weapons/PooledObject.h"

DECLARE_COMPONENT(DamageManager, platform::Component) {
    type.field("Effect", &DamageManager::Effect)
        .field("HP", &DamageManager::HP)
        .field("LatestHit", &DamageManager::LatestHit)
        .field("parent", &DamageManager::parent)
        .field("destroyReward", &DamageManager::destroyReward)
        .field("healthBar", &DamageManager::healthBar)
        .field("destroyObj", &DamageManager::destroyObj)
        .field("destroySniper", &DamageManager::destroySniper)
        .field("is_Robot", &DamageManager::is_Robot)
        .field("deathSound", &DamageManager::deathSound)
        .field("deaths", &DamageManager::deaths)
        .field("effectparticles", &DamageManager::effectparticles)
        .field("isjeep", &DamageManager::isjeep)
        .op("ApplyDamage", static_cast<void (DamageManager::*)(platform::DamagePack)>(&DamageManager::ApplyDamage))
        .op("Dead", &DamageManager::Dead);
}

void DamageManager::onCreate() {}
void DamageManager::onEnabled() {}
void DamageManager::onStart() { tempHp = HP; }

void DamageManager::ApplyDamage(platform::DamagePack damage) {
    if (HP < 0) return;
    LatestHit = damage.Owner;
    ApplyDamage(damage.Damage);
}

void DamageManager::ApplyDamage(int damage) {
    if (HP < 0) return;
    HP -= damage;
    if (healthBar) healthBar->setFillAmount(static_cast<float>(HP) / static_cast<float>(tempHp));
    if (HP <= 0) Dead();
}

// Placeholder: the death is being built.
void DamageManager::Dead() {}
