#pragma once
// The health of an avatar form, shared by the robot, the deer and the car: hits through
// "ApplyDamagePlayer", the health bar, dying (which loses the level), the "Boost" and "Power" pickups and
// ramming opponents while boosted. Each form keeps its own health; a switch neither copies nor resets it.
//
// A boost taken while one still runs extends it: the normal speeds are kept from the first one, the
// pending end is moved to a full `boostTime` from now and the gauge fills up again, so the boost always
// ends with the form's normal speeds.
#include "platform/core/Component.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Handles.h"
#include "platform/services/Tweens.h"

namespace platform {
class AudioSource;
class Image;
class PooledObject;
class SceneObject;
class ThirdPersonController;
} // namespace platform

class FormHealth : public platform::Component {
  public:
    platform::TemplateRef Effect;
    int HP = 100;
    platform::Ref<platform::PooledObject> objPool;
    platform::Ref<platform::Image> HpBar;
    int tempHp = 100;
    platform::Ref<platform::Image> boostFill;
    float boostTime = 5.0f;
    platform::ObjectRef voltageParticles;
    platform::Ref<platform::AudioSource> powerSound;

    static constexpr int powerHealth = 500;
    static constexpr int rammingDamage = 100;

    void ApplyDamagePlayer(platform::DamagePack pack);
    void ApplyDamagePlayer(int damage);
    virtual void backToNormal() = 0;
    virtual bool boosted() const = 0;
    bool dead() const { return dead_; }

    void onCreate() override;
    void onEnabled() override;
    void onStart() override;
    void onTriggerEntry(const platform::Contact& contact) override;
    void onCollisionEntry(const platform::Contact& contact) override;
    std::string checkFields() const override;

  protected:
    // The form's own part of a "Boost" pickup; `extending` when a boost already runs.
    virtual void takeBoost(bool extending) = 0;

    void takePower();
    // Takes the pickup's marker off the minimaps and hides the pickup.
    static void removePickup(platform::SceneObject& pickup);
    void playPowerSound() const;
    void tweenBar(float to, double duration);
    // The gauge from full to empty over `boostTime`.
    void drainGauge();
    // The end of the boost a full `boostTime` from now, replacing one already pending.
    void scheduleBoostEnd();
    static void show(const platform::ObjectRef& object, bool shown);
    void die();

  private:
    platform::TweenHandle barTween_;
    platform::TweenHandle gaugeTween_;
    bool dead_ = false;
};

// The robot and the deer: a boost speeds up their character controller.
class WalkingFormHealth : public FormHealth {
  public:
    float origionalRunValue = 0.0f;
    platform::Ref<platform::Image> boostParent;
    bool boostChk = false;

    static constexpr float runBoostFactor = 3.0f;

    void backToNormal() override;
    bool boosted() const override { return boostChk; }

  protected:
    void takeBoost(bool extending) override;
    platform::ThirdPersonController* controller() const;
    // The robot adds its sprint speed and jump height to what a boost raises.
    virtual void raiseMore(platform::ThirdPersonController&) {}
    virtual void restoreMore(platform::ThirdPersonController&) {}
};
