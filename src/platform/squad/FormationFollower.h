#pragma once
// A squad member: it keeps its slot in its captain's formation through its navigation agent, and when the
// captain engages a target it walks to a firing position within `engageRange` of it and fires its weapon
// every `fireInterval` seconds. Once the target is lost it falls back into formation. Without a captain
// (none given, or the captain destroyed) it holds where it stands, and fights on its own what comes within
// its own `sightRange`.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/squad/SquadFighting.h"

#include <glm/vec3.hpp>

#include <string>

namespace platform {

class SquadCaptain;
class WeaponController;
class WeaponLauncher;

class FormationFollower : public Component {
  public:
    Ref<SquadCaptain> captain;
    float engageRange = 15.0f;
    float fireInterval = 1.2f;
    float aimHeight = 1.0f;
    std::string targetTag = "Player"; // what it looks for on its own, without a captain
    float sightRange = 25.0f;
    float loseRange = 40.0f;
    Ref<WeaponController> weapon; // found on its object or children when empty
    Ref<WeaponLauncher> launcher; // used when it has no weapon controller
    std::string walkParameter = "walking";
    std::string aimParameter = "aiming";

    // The captain it follows now: empty when it has none, or its captain is destroyed, hidden or disabled.
    SquadCaptain* leader() const;
    ObjectRef target() const { return target_; }
    bool engaging() const { return static_cast<bool>(target_.get()); }
    // Where it was last sent in formation (its own position while it has no slot).
    glm::vec3 slot() const { return slot_; }
    int shotsFired() const { return fighting_.shots; }
    // Dead (its health said "OnDead"): it neither walks nor fires, and its captain lets it go, until its
    // object is shown again (a pooled one back in play).
    bool down() const { return down_; }
    void OnDead();

    void onCreate() override;
    void onEnabled() override;
    void onFrame() override;
    void onDisabled() override;
    std::string checkFields() const override;

  private:
    SquadFighting fighting_;
    ObjectRef target_;
    glm::vec3 slot_{0.0f};
    double nextLook_ = 0;
    bool down_ = false;
};

} // namespace platform
