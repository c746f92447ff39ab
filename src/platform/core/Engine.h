#pragma once
// The running game world: the active scene and the objects that survive loads, the frame loop, the
// lifecycle calls, and the services every component reaches through it (see service()).
#include "platform/core/Clock.h"
#include "platform/core/EngineService.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform {

class ContentLibrary;
class EventLog;
class SequenceRunner;
class ScheduledCalls;
class SceneLoad;

// A mistake in a content file: names the file, the object path and the field. Loading stops; the game
// exits non-zero, or a console command fails, with this message.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct EngineOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    bool headless = true;
    // Created with the self-registered services, in one order; the application adds those that need its
    // settings (the preferences store, analytics, ads, the device, the audio clips).
    std::vector<ServiceRegistration> services;
};

namespace detail {
std::size_t newServiceType();
// A small number per service type, so a lookup is an index instead of a scan.
template <class S> std::size_t serviceType() {
    static const std::size_t type = newServiceType();
    return type;
}
[[noreturn]] void missingService(const std::type_info& type);
} // namespace detail

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool running();

    const EngineOptions& options() const { return options_; }
    Clock& clock() { return clock_; }
    RandomGenerator& random() { return random_; }
    EventLog& events() { return *events_; }
    ContentLibrary& content() { return *content_; }
    SequenceRunner& sequences() { return *sequences_; }
    ScheduledCalls& scheduledCalls() { return *scheduled_; }

    // The first service that is an S, or nullptr. The answer is kept per type until the services change.
    template <class S> S* service() const {
        const std::size_t type = detail::serviceType<S>();
        if (type < serviceLookup_.size() && serviceLookup_[type].known)
            return static_cast<S*>(serviceLookup_[type].service);
        S* found = nullptr;
        for (const auto& s : services_)
            if ((found = dynamic_cast<S*>(s.get()))) break;
        if (serviceLookup_.size() <= type) serviceLookup_.resize(type + 1);
        serviceLookup_[type] = {true, found};
        return found;
    }
    // As service(), for services every game run has; throws std::logic_error when it is not there.
    template <class S> S& require() const {
        if (S* found = service<S>()) return *found;
        detail::missingService(typeid(S));
    }
    EngineService& addService(std::unique_ptr<EngineService> service);

    // ---- Scenes ----
    const std::string& sceneName() const { return sceneName_; }
    // Replaces the current scene at the end of this frame.
    void loadScene(std::string name);
    // Replaces it now; between frames only (start-up, the console). Throws ContentError.
    void loadSceneNow(const std::string& name);
    // Loads in the background; see SceneLoad. A bad scene name throws ContentError at once.
    std::shared_ptr<SceneLoad> loadSceneInBackground(std::string name);
    // True while a scene's objects are being destroyed because another replaces it (or the engine stops).
    bool sceneUnloading() const { return unloading_; }
    // The active scene's roots, then the objects kept across loads.
    std::vector<SceneObject*> roots() const;
    void keepAcrossLoads(SceneObject& object);

    // ---- Objects ----
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // A copy of a template's objects, placed at a world position and rotation. nullptr (with a warning)
    // for an empty template reference.
    SceneObject* instantiate(const TemplateRef& source, glm::vec3 position, glm::quat rotation,
                             SceneObject* parent = nullptr);
    // Takes effect at the end of the frame (after `delay` seconds of game time, if given).
    void destroy(SceneObject& object, double delay = 0);
    void destroy(Component& component);
    // Active objects only, as a player would see them.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // "/Root/Child": hidden objects too.
    SceneObject* findPath(std::string_view path) const;

    // ---- The loop ----
    void frame(double realDelta);
    bool quitRequested() const;

    // ---- Called by scene objects and components ----
    void activationChanged(const std::vector<SceneObject*>& changed);
    void componentAdded(Component& component);
    void enableChanged(Component& component);

private:
    friend class SceneLoad;
    friend class SceneObject;
    struct FrameBucket {
        int priority;
        std::vector<Component*> items;
        bool holes = false;
    };
    struct FrameList {
        std::vector<FrameBucket> buckets;
        // Who joins while the list is being walked waits here, so the walk never sees the list move; they
        // are called from the next walk on.
        std::vector<Component*> joining;
        bool walking = false;
    };
    // The calls made to components, each guarded and logged once per component when it fails.
    enum class Call : std::uint8_t {
        Creation,
        Enable,
        Disable,
        Start,
        Frame,
        LateFrame,
        PhysicsStep,
        Destruction
    };
    class FaultScope;

    void activate(std::vector<Component*> components);
    void deactivate(Component& component);
    void addToFrameList(Component& component);
    void insertIntoBuckets(FrameList& list, int hook, Component& component);
    void removeFromFrameList(Component& component);
    void compactFrameList(int hook);
    void callEach(int hook, Call call, void (Component::*fn)());
    void runPendingStarts();
    void runPhysics();
    void endOfFrame();
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    // Takes an object out of its parent's children or the root lists, handing over its ownership.
    std::unique_ptr<SceneObject> detach(SceneObject& object);
    void adoptRoot(std::unique_ptr<SceneObject> object);
    void installScene(std::string name, std::vector<std::unique_ptr<SceneObject>> roots);
    void makeLive(SceneObject& object);
    void guarded(Component& component, Call call, void (Component::*fn)());
    // Runs a hook of every service, each guarded like a component's call.
    template <class... Params, class... Args>
    void eachService(const char* hook, void (EngineService::*fn)(Params...), Args&&... args);
    // Inside a catch block: logs the fault if asked, and keeps a content mistake to report once the
    // work under way (the frame, the load, the activation) is complete.
    void absorbFault(const std::string& where, bool log);

    EngineOptions options_;
    Clock clock_;
    RandomGenerator random_;
    // Behind a pointer, so that the JSON library stays out of every file that includes this one.
    std::unique_ptr<EventLog> events_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<SequenceRunner> sequences_;
    std::unique_ptr<ScheduledCalls> scheduled_;
    std::vector<std::unique_ptr<EngineService>> services_;
    struct ServiceLookup {
        bool known = false;
        void* service = nullptr;
    };
    mutable std::vector<ServiceLookup>
        serviceLookup_; // by detail::serviceType; cleared when services_ changes

    std::string sceneName_;
    std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
    std::vector<std::unique_ptr<SceneObject>> keptRoots_;
    std::optional<std::string> pendingLoad_;
    std::shared_ptr<SceneLoad> backgroundLoad_;

    // One list per per-frame hook, each sorted by priority; a component is on the lists of the hooks its
    // type overrides.
    FrameList frameLists_[frameHookCount];
    std::vector<ComponentRef> pendingStarts_;
    std::vector<ObjectRef> pendingDestroys_;
    std::vector<ComponentRef> pendingComponentDestroys_;
    struct DelayedDestroy {
        double due;
        std::uint64_t order;
        ObjectRef object;
        bool operator>(const DelayedDestroy& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    std::priority_queue<DelayedDestroy, std::vector<DelayedDestroy>, std::greater<>> delayedDestroys_;
    std::uint64_t destroyOrder_ = 0;
    double physicsAccumulator_ = 0;
    bool unloading_ = false;
    // How deep we are in work that reports its first content mistake at its end, and that mistake.
    int faultDepth_ = 0;
    std::exception_ptr firstFault_;
    std::set<std::pair<const EngineService*, std::string>> loggedServiceFaults_;
};

} // namespace platform
