#pragma once
// The play scene's shared pool of reusable objects (projectiles, effects, pooled opponents). A template
// that carries a PooledObject is handed out from here: once warm, no shot or effect creates an object.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace platform {

class ObjectPool : public Component {
public:
    // Instances made ahead at start, template by template.
    std::vector<TemplateRef> prewarm;
    std::vector<int> prewarmCounts;

    // The active scene's pool, or nullptr.
    static ObjectPool* current();
    // Does this template's root carry a PooledObject?
    static bool isPooled(const TemplateRef& source);

    // Instances waiting in the pool, all templates together.
    int available() const;

    // An instance at this place: a pooled one when the template is pooled, else a plain new object. With
    // `life` above 0 it goes back (or is destroyed) after that many seconds. nullptr for an empty template.
    SceneObject* spawn(const TemplateRef& source, glm::vec3 position, glm::quat rotation, double life = 0);
    // spawn() through the scene's pool when there is one, else a plain new object.
    static SceneObject* spawnAnywhere(const TemplateRef& source, glm::vec3 position, glm::quat rotation,
                                      double life = 0);
    // Takes an instance back (hidden, kept for the next spawn); after `delay` seconds when given.
    void giveBack(SceneObject& object, double delay = 0);
};

} // namespace platform
