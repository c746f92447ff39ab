#pragma once
// Breaks objects into fragments that fly apart, fade and are removed (one per play scene). The same
// object may be handed over twice in one death, or after it is gone: the extra requests change nothing.
//
// Every shown mesh renderer of the object and its children becomes fragments: a model gives one per part,
// a single primitive a few smaller pieces of itself. Each fragment is its own scene object with a small
// rigid body on `fragmentLayer`, thrown outwards from the object's centre; in the last part of its life it
// shrinks and fades, and after `fragmentLife` seconds of game time it is gone. The object's own renderers
// are switched off (removing the object is the caller's business), which is also why a second request for
// the same object finds nothing left to break.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <deque>

namespace platform {

class MeshRenderer;
class SceneObject;

class MeshShatter : public Component {
  public:
    // The physics layer fragments live on, so a character controller can leave them out of its mask.
    static constexpr int fragmentLayer = 9;

    int maxFragments = 120;    // alive at once, at most: the oldest go first to make room
    float fragmentLife = 3.0f; // seconds before a fragment is gone
    float fadeShare = 0.4f;    // the last share of that life spent shrinking and fading
    float burstSpeed = 5.0f;   // how fast fragments leave the centre, metres per second
    int primitivePieces = 6;   // pieces of an object that is one primitive (clamped to 2..8)

    // The active scene's shatterer, or nullptr.
    static MeshShatter* current();

    int requests() const { return requests_; } // objects handed over so far
    int fragments() const;                     // alive now
    void Shatter(ObjectRef target);

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

  private:
    struct Fragment {
        ObjectRef root;  // carries the body and collider; never rescaled
        ObjectRef piece; // the visible child that shrinks
        Ref<MeshRenderer> renderer;
        glm::vec3 pieceScale{1.0f};
        float alpha = 1.0f;
        double born = 0;
    };
    struct Piece; // what one fragment will look like, gathered before any is made

    void makeFragment(const Piece& piece, glm::vec3 centre, double now);
    void makeRoom(int wanted);
    void removeOldest();

    int requests_ = 0;
    std::deque<Fragment> live_; // oldest first
};

} // namespace platform
