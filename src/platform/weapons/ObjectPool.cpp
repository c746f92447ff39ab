/*
 * Keeps instances of pooled templates in lists by template name and hands them out again. spawn()
 * first tries takeWaiting() and builds a new instance through make() when that finds none. A
 * return goes straight to returnNow() or waits in a time-ordered queue that onFrame() empties. The
 * mark's inPool_ flag keeps an instance from being filed twice, and its outing_ count lets
 * onFrame() tell a stale timed return from a current one. The static entry points work through the
 * pool that onCreate() registered and have a fallback when there is none.
 */
#include "platform/weapons/ObjectPool.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/weapons/PooledObject.h"

#include <algorithm>

namespace platform {

DECLARE_COMPONENT(ObjectPool, Component) {
    type.field("prewarm", &ObjectPool::prewarm)
        .field("prewarmCounts", &ObjectPool::prewarmCounts)
        .readOnly("available", &ObjectPool::available)
        .readOnly("created", &ObjectPool::created);
}

namespace {

// Not owned: onCreate() points it at the newest pool and onDestroy() clears it.
ObjectPool* currentPool = nullptr;

bool usable(const SceneObject* o) {
    return o && !o->isDestroyed();
}

// A reused instance starts as still as a fresh one would.
void stillBodies(SceneObject& object) {
    for (const auto& c : object.components())
        if (c->type().isA(&typeOf<RigidBody>())) {
            auto& body = static_cast<RigidBody&>(*c);
            body.setVelocity(glm::vec3(0.0f));
            body.setAngularVelocity(glm::vec3(0.0f));
        }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        stillBodies(*object.child(i));
}

} // namespace

ObjectPool* ObjectPool::current() {
    return currentPool;
}

void ObjectPool::onCreate() {
    if (currentPool && currentPool != this)
        log::warning("a second object pool at ", object().path(), " takes over from ",
                     currentPool->object().path());
    currentPool = this;
}

void ObjectPool::onDestroy() {
    // A pool that was replaced may be destroyed after its successor registered, so it must not
    // clear the successor's entry.
    if (currentPool == this) currentPool = nullptr;
}

// Answers from what the current pool has learnt, else builds a throwaway instance, looks at its
// root and lets the unique_ptr discard it. A failed build gives false but is not remembered, so
// the next call tries again.
bool ObjectPool::isPooled(const TemplateRef& source) {
    if (source.empty()) return false;
    if (ObjectPool* pool = current()) {
        auto known = pool->pooledTemplates_.find(source.name);
        if (known != pool->pooledTemplates_.end()) return known->second;
    }
    try {
        const std::unique_ptr<SceneObject> probe = Engine::current().content().buildTemplate(source.name);
        const bool pooled = probe->getComponent<PooledObject>() != nullptr;
        if (ObjectPool* pool = current()) pool->pooledTemplates_.emplace(source.name, pooled);
        return pooled;
    } catch (const std::exception& e) {
        log::warning("template ", source.name, ": ", e.what());
        return false;
    }
}

int ObjectPool::available() const {
    int count = 0;
    // Destroyed instances stay listed until takeWaiting() reaches them, so the list sizes alone
    // would count too many.
    for (const auto& [name, list] : waiting_)
        for (const ObjectRef& o : list)
            if (usable(o.get())) ++count;
    return count;
}

int ObjectPool::availableFor(const TemplateRef& source) const {
    auto it = waiting_.find(source.name);
    if (it == waiting_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const ObjectRef& o) { return usable(o.get()); }));
}

// A ContentError is logged and becomes nullptr, which callers must check; other exceptions pass
// through.
SceneObject* ObjectPool::make(const TemplateRef& source, glm::vec3 position, glm::quat rotation,
                              SceneObject* parent) {
    try {
        return Engine::current().instantiate(source, position, rotation, parent);
    } catch (const ContentError& e) {
        log::warning("object pool at ", object().path(), ": ", e.what());
        return nullptr;
    }
}

// Takes from the back, so the instance returned last goes out first. Entries that fail the checks
// are dropped for good. The one returned still has inPool_ set; spawn() must clear it.
SceneObject* ObjectPool::takeWaiting(const std::string& name) {
    auto it = waiting_.find(name);
    if (it == waiting_.end()) return nullptr;
    std::vector<ObjectRef>& list = it->second;
    while (!list.empty()) {
        SceneObject* o = list.back().get();
        list.pop_back();
        // Someone else may have destroyed it, or taken its PooledObject away, while it waited.
        if (!usable(o)) continue;
        PooledObject* mark = o->getComponent<PooledObject>();
        if (mark && mark->inPool_) return o;
    }
    return nullptr;
}

SceneObject* ObjectPool::spawn(const TemplateRef& source, glm::vec3 position, glm::quat rotation,
                               double life) {
    if (source.empty()) {
        log::warning("object pool at ", object().path(), ": cannot spawn an empty template reference");
        return nullptr;
    }
    if (SceneObject* reused = takeWaiting(source.name)) {
        PooledObject& mark = *reused->getComponent<PooledObject>();
        // Cleared before the object is shown: returnToPool() does nothing while the flag is set,
        // so a component that returns the object as soon as it is enabled would be ignored.
        mark.inPool_ = false;
        // Makes timed returns from earlier outings stale. A return timed in outing 3 is dropped by
        // onFrame() once this makes it 4.
        ++mark.outing_;
        if (reused->parent()) reused->setParent(nullptr, false);
        // Place and rotation must be set before the object is shown, because
        // Projectile::onEnabled() takes its launch velocity from the object's forward.
        reused->setPosition(position);
        reused->setRotation(rotation);
        stillBodies(*reused);
        // Shown by someone while it waited: hide it first so its components start afresh.
        if (reused->activeSelf()) reused->setActive(false);
        reused->setActive(true);
        if (life > 0) returnLater(*reused, life);
        return reused;
    }
    SceneObject* made = make(source, position, rotation, nullptr);
    if (!made) return nullptr;
    PooledObject* mark = made->getComponent<PooledObject>();
    // Replaces an earlier answer, so isPooled() follows the latest instance built.
    pooledTemplates_.insert_or_assign(source.name, mark != nullptr);
    if (!mark) {
        if (life > 0) Engine::current().destroy(*made, life);
        return made;
    }
    mark->source = source;
    // The first outing is 1. A prewarmed instance stays at 0 while it waits and reaches 1 when
    // spawn() first takes it.
    mark->outing_ = 1;
    ++created_;
    if (life > 0) returnLater(*made, life);
    return made;
}

SceneObject* ObjectPool::spawnAnywhere(const TemplateRef& source, glm::vec3 position, glm::quat rotation,
                                       double life) {
    if (ObjectPool* pool = current()) return pool->spawn(source, position, rotation, life);
    if (source.empty()) {
        log::warning("cannot spawn an empty template reference");
        return nullptr;
    }
    SceneObject* made = nullptr;
    try {
        made = Engine::current().instantiate(source, position, rotation);
    } catch (const ContentError& e) {
        log::warning(e.what());
        return nullptr;
    }
    if (made && life > 0) Engine::current().destroy(*made, life);
    return made;
}

void ObjectPool::giveBack(SceneObject& object, double delay) {
    if (delay > 0)
        returnLater(object, delay);
    else
        returnNow(object);
}

void ObjectPool::returnLater(SceneObject& target, double delay) {
    const PooledObject* mark = target.getComponent<PooledObject>();
    // The outing is recorded now and compared when the return falls due. An object without a mark
    // gets 0, which is not compared. dueOrder_ makes returns due at the same time run in the order
    // they were asked for.
    due_.push({Time::sinceStart() + delay, dueOrder_++, ObjectRef(&target), mark ? mark->outing_ : 0});
}

void ObjectPool::returnNow(SceneObject& target) {
    if (target.isDestroyed()) return;
    PooledObject* mark = target.getComponent<PooledObject>();
    if (!mark) {
        log::info(target.path(), " carries no PooledObject: destroyed instead of kept");
        Engine::current().destroy(target);
        return;
    }
    // A second return would list the instance twice, and two spawns could then share one object.
    if (mark->inPool_) return;
    // Set before hiding, so a returnToPool() call made while the object is being hidden has no
    // effect.
    mark->inPool_ = true;
    target.setActive(false);
    // Filed under the name stored in the mark, which has to match the name spawn() looks up.
    waiting_[mark->source.name].emplace_back(&target);
}

void ObjectPool::onFrame() {
    const double now = Time::sinceStart();
    while (!due_.empty() && due_.top().due <= now) {
        // Copied, because pop() ends the life of the element top() refers to.
        const DueReturn due = due_.top();
        due_.pop();
        SceneObject* o = due.object.get();
        if (!usable(o)) continue;
        const PooledObject* mark = o->getComponent<PooledObject>();
        // Returned and handed out again since this return was timed: the new outing keeps it.
        if (mark && (mark->inPool_ || mark->outing_ != due.outing)) continue;
        returnNow(*o);
    }
}

void ObjectPool::onStart() {
    if (prewarm.empty()) return;
    // Made under a hidden holder, so they are never shown (no sounds, no particles) until handed out.
    SceneObject& holder = Engine::current().createObject("Prewarming", &object());
    holder.setActive(false);
    for (std::size_t i = 0; i < prewarm.size(); ++i) {
        // With three templates and counts {4}, this makes 4, 1 and 1. A count of zero or less
        // makes none.
        const int count = i < prewarmCounts.size() ? prewarmCounts[i] : 1;
        for (int k = 0; k < count; ++k) {
            SceneObject* made = make(prewarm[i], glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &holder);
            if (!made) break;
            PooledObject* mark = made->getComponent<PooledObject>();
            pooledTemplates_.insert_or_assign(prewarm[i].name, mark != nullptr);
            if (!mark) {
                log::warning("object pool at ", object().path(), ": template ", prewarm[i].name,
                             " carries no PooledObject, so none are made ahead");
                Engine::current().destroy(*made);
                break;
            }
            mark->source = prewarm[i];
            mark->inPool_ = true;
            // Its own active flag must be off before it leaves the hidden holder, or unparenting
            // would show it. It must also leave before the holder is destroyed below.
            made->setActive(false);
            made->setParent(nullptr, false);
            waiting_[prewarm[i].name].emplace_back(made);
            ++created_;
        }
    }
    Engine::current().destroy(holder);
}

} // namespace platform
