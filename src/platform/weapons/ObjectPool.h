#pragma once
// The play scene's shared pool of reusable objects (projectiles, effects, pooled opponents). A template
// that carries a PooledObject is handed out from here: once warm, no shot or effect creates an object.
// Instances waiting in the pool stay where they were returned, hidden; handing one out places it and
// shows it again, so its components get their enabled calls as on a fresh show.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <string>
#include <vector>

namespace platform {

class ObjectPool : public Component {
  public:
    // Instances made ahead at start, template by template (a missing count makes one).
    std::vector<TemplateRef> prewarm;
    std::vector<int> prewarmCounts;

    // The active scene's pool, or nullptr.
    static ObjectPool* current();
    // Does this template's root carry a PooledObject?
    static bool isPooled(const TemplateRef& source);

    // Instances waiting in the pool, all templates together.
    int available() const;
    // Those waiting for one template.
    int availableFor(const TemplateRef& source) const;
    // Instances of pooled templates this pool has created so far (prewarmed ones included).
    int created() const { return created_; }

    // An instance at this place: a pooled one when the template is pooled, else a plain new object. With
    // `life` above 0 it goes back (or is destroyed) after that many seconds. nullptr for an empty template.
    SceneObject* spawn(const TemplateRef& source, glm::vec3 position, glm::quat rotation, double life = 0);
    // spawn() through the scene's pool when there is one, else a plain new object.
    static SceneObject* spawnAnywhere(const TemplateRef& source, glm::vec3 position, glm::quat rotation,
                                      double life = 0);
    // Takes an instance back (hidden, kept for the next spawn); after `delay` seconds when given. An
    // object without a PooledObject cannot be handed out again, so it is destroyed instead.
    void giveBack(SceneObject& object, double delay = 0);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

  private:
    struct DueReturn {
        double due;
        std::uint64_t order;
        ObjectRef object;
        std::uint32_t outing;
        bool operator>(const DueReturn& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    void returnNow(SceneObject& object);
    void returnLater(SceneObject& object, double delay);
    SceneObject* takeWaiting(const std::string& name);
    SceneObject* make(const TemplateRef& source, glm::vec3 position, glm::quat rotation, SceneObject* parent);

    std::map<std::string, std::vector<ObjectRef>, std::less<>> waiting_;
    std::priority_queue<DueReturn, std::vector<DueReturn>, std::greater<>> due_;
    std::uint64_t dueOrder_ = 0;
    // What each template turned out to be, learnt from its first instance.
    std::map<std::string, bool, std::less<>> pooledTemplates_;
    int created_ = 0;
};

} // namespace platform
