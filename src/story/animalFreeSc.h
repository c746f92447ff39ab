#pragma once
// A caged animal's rescue: once every counted enemy is dead the view cuts to the cage for a moment; after
// that the avatar's bullets burst it, the animal runs off along its path and the level is complete.
#include "platform/core/Component.h"
#include "platform/core/DamagePack.h"
#include "platform/core/Handles.h"

#include <string>
#include <vector>

namespace platform {
class AnimationController;
class AudioSource;
} // namespace platform

class animalFreeSc : public platform::Component {
  public:
    platform::Ref<platform::AnimationController> animalAnim;
    platform::ObjectRef animal;
    platform::ObjectRef AnimalCam, AnimalCam2;
    std::vector<platform::ObjectRef> playerCam;
    platform::ObjectRef effect, effect2;
    std::vector<platform::ObjectRef> childsOff;
    std::string msgToFree;
    platform::ObjectRef playerControls;
    platform::Ref<platform::AudioSource> explodeSound;
    std::vector<platform::ObjectRef> allControlsOff;
    platform::Ref<platform::AudioSource> AnimalSound;
    int cameraNum = 0;

    // How long the view stays on the cage, and the escape's two waits.
    static constexpr double cutSeconds = 3.0;
    static constexpr double runAfter = 2.3;
    static constexpr double completeAfterRun = 4.0;

    void onFrame() override;
    void onCollisionEntry(const platform::Contact& contact) override;
    // The avatar's projectiles report their hits as "ApplyDamage" from the avatar: such a hit is one of
    // its bullets striking the cage, as a collision with it would be.
    void ApplyDamage(platform::DamagePack damage);

    void change();
    void freeIt();

    bool isFree() const { return free_; }
    bool isAfterView() const { return afterView_; }

  private:
    void bulletHit();
    platform::Sequence complete();
    platform::SceneObject* playerCamera(const char* why) const;

    bool free_ = false;
    bool afterView_ = false;
};
