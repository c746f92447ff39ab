#pragma once
// Marks a template whose instances the object pool keeps and hands out again instead of creating and
// destroying them. While it waits in the pool its object is hidden and `inPool` reads true.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

namespace platform {

class PooledObject : public Component {
public:
    // The template the pool made it from (set by the pool).
    TemplateRef source;

    bool inPool() const { return inPool_; }
    // Hands its object back to the scene's pool after `delay` seconds of game time; destroys it when
    // the scene has no pool.
    void returnToPool(double delay = 0);

private:
    friend class ObjectPool;
    bool inPool_ = false;
};

} // namespace platform
