#pragma once
// Marks a template whose instances the object pool keeps and hands out again instead of creating and
// destroying them. While it waits in the pool its object is hidden and `inPool` reads true.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <cstdint>

namespace platform {

class PooledObject : public Component {
  public:
    // The template the pool made it from (set by the pool).
    TemplateRef source;

    bool inPool() const { return inPool_; }
    // Hands its object back to the scene's pool after `delay` seconds of game time; destroys it when
    // the scene has no pool. A second return of the same instance does nothing.
    void returnToPool(double delay = 0);

    // Counts the times the pool handed this instance out, so a return timed for an earlier outing never
    // takes back a later one.
    std::uint32_t outing() const { return outing_; }

  private:
    friend class ObjectPool;
    bool inPool_ = false;
    std::uint32_t outing_ = 0;
};

} // namespace platform
