#include "platform/weapons/ObjectPool.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace platform {

DECLARE_COMPONENT(ObjectPool, Component) {
    type.field("prewarm", &ObjectPool::prewarm)
        .field("prewarmCounts", &ObjectPool::prewarmCounts)
        .readOnly("available", &ObjectPool::available);
}

// Placeholder bodies: the pool itself is being built.
ObjectPool* ObjectPool::current() { return nullptr; }
bool ObjectPool::isPooled(const TemplateRef&) { return false; }
int ObjectPool::available() const { return 0; }

SceneObject* ObjectPool::spawn(const TemplateRef& source, glm::vec3 position, glm::quat rotation, double life) {
    return spawnAnywhere(source, position, rotation, life);
}

SceneObject* ObjectPool::spawnAnywhere(const TemplateRef& source, glm::vec3 position, glm::quat rotation,
                                       double life) {
    SceneObject* made = Engine::current().instantiate(source, position, rotation);
    if (made && life > 0) Engine::current().destroy(*made, life);
    return made;
}

void ObjectPool::giveBack(SceneObject& object, double delay) { Engine::current().destroy(object, delay); }

} // namespace platform
