/*
 * Passes an object's return, with its delay, to the current pool, or has the engine destroy it
 * when no pool is registered.
 */
#include "platform/weapons/PooledObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/weapons/ObjectPool.h"

namespace platform {

DECLARE_COMPONENT(PooledObject, Component) {
    type.readOnly("inPool", &PooledObject::inPool).op("returnToPool", &PooledObject::returnToPool);
}

void PooledObject::returnToPool(double delay) {
    // Already waiting, so a late caller can neither file nor destroy it again.
    if (inPool_) return;
    if (ObjectPool* pool = ObjectPool::current()) {
        pool->giveBack(object(), delay);
        return;
    }
    Engine::current().destroy(object(), delay);
}

} // namespace platform
