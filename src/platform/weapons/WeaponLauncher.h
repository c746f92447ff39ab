#pragma once
// Launches one projectile template from a muzzle point, no faster than its rate of fire, spread by a
// random angle, with a muzzle effect and sound. Each projectile's damage components learn their owner.
// With `ray` set it is a hit-scan weapon instead (the minigun): each shot casts a ray from the muzzle
// along its forward over `range`, and the first object met that is not its own nor its owner's takes
// "ApplyDamage" then "ReduceEnemyHealth"; a tracer and a hit effect show the shot.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace platform {

class AudioSource;

// `aim` turned off its forward by a random angle of at most `degrees`, evenly over the cone's disc.
glm::quat spreadWithin(glm::quat aim, float degrees);

class WeaponLauncher : public Component {
  public:
    TemplateRef projectile;
    ObjectRef muzzle;      // where projectiles leave; its own object when empty
    float fireRate = 5.0f; // shots per second at most; 0 or less: every call shoots
    float spread = 0.0f;   // degrees off the muzzle's forward, at most
    // How well whoever holds it aims: the cone is `spread` times `spreadScale`, widened by `extraSpread`
    // degrees (at most 180). The owner's side sets these, an opponent's from the chosen difficulty.
    float spreadScale = 1.0f;
    float extraSpread = 0.0f;
    TemplateRef muzzleEffect;
    float muzzleEffectLife = 0.2f;
    Ref<AudioSource> sound;
    bool muted = false;
    ObjectRef owner; // who the projectiles count as fired by; the launcher's root when empty

    // The hit-scan kind.
    bool ray = false;
    float range = 100.0f;
    int rayDamage = 10;
    TemplateRef hitEffect; // left where a ray strikes
    float hitEffectLife = 1.0f;
    TemplateRef tracer; // a streak one metre long on its forward, stretched over the ray
    float tracerLife = 0.06f;
    std::vector<std::string> ignoreTags; // rays pass through objects with these tags
    bool hitTriggers = false;
    // Assisted aim, for touch screens: a shot leaves toward the nearest shown object with one of `aimTags`
    // within `aimAssist` degrees of the muzzle's forward and `aimRange` metres, aimed `aimHeight` above its
    // feet. 0 degrees: every shot leaves as the muzzle points.
    float aimAssist = 0.0f;
    float aimRange = 60.0f;
    float aimHeight = 1.0f;
    std::vector<std::string> aimTags;

    // Launches one projectile (or casts one ray) when the rate of fire allows; true when it did.
    bool Shoot();
    int shots() const { return shots_; } // launched so far
    // The cone its shots leave in, in degrees off the muzzle's forward.
    float effectiveSpread() const;
    // The object its shots count as fired by.
    SceneObject& shooter() const;
    // Rays: what the last shot struck (empty for a miss) and where.
    ObjectRef lastHit() const { return lastHit_; }

    std::string checkFields() const override;

  private:
    glm::quat assistedAim(glm::vec3 from, glm::quat aim) const;
    void launch(glm::vec3 from, glm::quat aim);
    void castRay(glm::vec3 from, glm::quat aim);

    int shots_ = 0;
    double lastShot_ = -1e9;
    bool warnedEmpty_ = false;
    ObjectRef lastHit_;
};

} // namespace platform
