#pragma once
// The powers of one form: kick, stomp, spell, deer kick and horn hit. Kick and stomp share one cooldown
// (both buttons go non-interactive, both gauges fill, both come back together); the other three have none.
// Each power drives the form's animation, switches its short-lived damage collider on and off, spawns its
// effect and, for the stomp, shakes the camera and spins the deer while the shock wave is out.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/services/Tweens.h"

#include <glm/vec3.hpp>

#include <set>
#include <string>

namespace platform {
class AnimationController;
class AudioSource;
class Button;
class Image;
} // namespace platform

class playerFireEfectSc : public platform::Component {
  public:
    platform::Ref<platform::AnimationController> playerAnim;
    platform::ObjectRef footCollider;
    platform::ObjectRef HornCollider;
    platform::TemplateRef fire;
    platform::TemplateRef stompFire;
    platform::ObjectRef spawnPos;
    platform::Ref<platform::Button> kickBtn, StompBtn;
    platform::Ref<platform::Image> kickFilling, StompFilling;
    platform::ObjectRef turtle;
    glm::vec3 speed{0.0f, 700.0f, 0.0f};
    platform::Ref<platform::AudioSource> stompSound, deerKickSound;
    platform::ObjectRef playerCamera;
    platform::ObjectRef KickEffect;

    // True while a stomp's shock wave is out: every form's deer spins.
    static bool stomp;

    void Kick();
    void Stomp();
    void SpeelFire();
    void DeetKick();
    void DeerHIt();

    void onFrame() override;
    void onDisabled() override;

    platform::Sequence kickOff();
    platform::Sequence StompOff();
    platform::Sequence speffOff();
    platform::Sequence DeerkickOff();
    platform::Sequence HitOff();

  private:
    void setAnim(const char* parameter, bool value);
    void play(const platform::Ref<platform::AudioSource>& sound) const;
    void startCooldown(double seconds);
    void endCooldown();
    void spawn(const platform::TemplateRef& effect, const char* fieldName, double life) const;

    platform::TweenHandle kickGauge_, stompGauge_;
    bool openedStompWindow_ = false;
    std::set<std::string> raised_; // animation flags set true and not yet put back
};
