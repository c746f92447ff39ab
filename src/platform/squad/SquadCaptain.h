#pragma once
// Leads a squad of formation followers. It walks its own navigation agent round its patrol points (or
// holds where it started) until a target with `targetTag` comes within `sightRange`; then it and its squad
// engage it, until the target is hidden, destroyed or farther than `loseRange`, when they fall back into
// formation and the patrol goes on.
//
// The squad is the list it is given (setSquad), joined at start by the followers among its own children:
// those leave it for the scene's roots, keeping their place, so that each walks on its own. A member that
// dies, is destroyed, hidden or disabled, or is taken by another captain is dropped, and the slots behind
// close up.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/squad/SquadFighting.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {

class FormationFollower;
class NavigationAgent;
class WeaponController;
class WeaponLauncher;

class SquadCaptain : public Component {
  public:
    std::vector<Ref<FormationFollower>> squad;
    std::string formation = "wedge"; // "wedge", "line" (abreast, one row behind) or "column"
    float spacing = 3.0f;            // metres between neighbouring slots
    std::vector<ObjectRef> patrolPoints;
    float arriveDistance = 1.0f; // a patrol point this near counts as reached
    std::string targetTag = "Player";
    float sightRange = 30.0f;
    float loseRange = 45.0f;
    float engageRange = 18.0f;
    float fireInterval = 1.0f;
    float aimHeight = 1.0f;
    Ref<WeaponController> weapon; // found on its object or children when empty
    Ref<WeaponLauncher> launcher; // used when it has no weapon controller
    std::string walkParameter = "walking";
    std::string aimParameter = "aiming";

    // Takes these followers as its squad, in this order (the slot order), in place of the one it had.
    // Empty handles are left out; each follower's captain becomes this one.
    void setSquad(std::vector<Ref<FormationFollower>> members);
    // Adds one follower at the end of the squad (a second add of the same one does nothing).
    void addMember(Ref<FormationFollower> member);
    void removeMember(Ref<FormationFollower> member);

    // Where a member should stand now: behind the captain by the formation, on the navigation mesh when
    // there is one near. None for a follower that is not in the squad.
    std::optional<glm::vec3> slotFor(const FormationFollower& member) const;
    // The slot of the k-th place in the formation, from a position and a facing.
    glm::vec3 slotAt(int place, glm::vec3 position, glm::vec3 forward) const;

    ObjectRef target() const { return target_; }
    bool engaging() const { return static_cast<bool>(target_.get()); }
    int patrolIndex() const { return patrolIndex_; }
    int shotsFired() const { return fighting_.shots; }
    int memberCount() const { return static_cast<int>(squad.size()); }
    // Dead (its health said "OnDead"): it stops, and its followers go on without it, until its object is
    // shown again.
    bool down() const { return down_; }
    void OnDead();

    void onCreate() override;
    void onStart() override;
    void onEnabled() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroy() override;
    std::string checkFields() const override;

  private:
    void adoptChildren();
    void dropGone();
    void look();
    void patrol();
    int placeOf(const FormationFollower& member) const;

    SquadFighting fighting_;
    ObjectRef target_;
    glm::vec3 home_{0.0f};
    int patrolIndex_ = 0;
    double nextLook_ = 0;
    bool warnedPatrol_ = false;
    bool down_ = false;
};

} // namespace platform
