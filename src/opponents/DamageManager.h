#pragma once
// The health of every destructible opponent and target: enemy robots, armed vehicles, snipers, traffic
// cars, jeeps and animal cages. Its death reports the kill by play mode, shatters the object's visual parts
// and removes, hides or revives the object by its tag.
#include "platform/core/Component.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Handles.h"

#include <string>
#include <vector>

namespace platform {
class AudioSource;
class Image;
class PooledObject;
} // namespace platform

class DamageManager : public platform::Component {
  public:
    platform::TemplateRef Effect;
    int HP = 100;
    platform::ObjectRef LatestHit;
    std::vector<platform::ObjectRef> parent;
    int destroyReward = 0;
    platform::Ref<platform::Image> healthBar;
    platform::ObjectRef destroyObj;
    std::vector<platform::ObjectRef> destroySniper;
    bool is_Robot = false;
    platform::Ref<platform::AudioSource> deathSound;
    std::string deaths;
    platform::TemplateRef effectparticles;
    bool isjeep = false;

    void ApplyDamage(platform::DamagePack damage);
    void ApplyDamage(int damage);
    // A power's blow (the stomp's wave, a boosted form ramming): amount only, like the kick's, but with no
    // report of its own, so in mission mode its kill counts toward the level's target here.
    void ApplyPowerDamage(int damage);
    void Dead();
    // What the "ApplyDamage" operation takes by name (named messages, the console): a DamagePack, or a
    // bare amount, which counts as a hit by a pack without owner.
    void ApplyDamageValue(const platform::Value& damage);

    // Hit points at start: the health bar's full value.
    int startHp() const { return tempHp; }

    void onCreate() override;
    void onEnabled() override;
    void onStart() override;

  private:
    // Both hits: `byPack` is a projectile's or explosion's pack, which mission mode counts as a target.
    void takeHit(int damage, bool countsTarget);
    void fillBar();

    platform::Ref<platform::PooledObject> objPool;
    int tempHp = 100;
};
