/*
 * Owns the live scene trees and drives everything in them: loading, creation, enabling, start,
 * per-frame and physics calls, and destruction. Each frame advances a background load, runs
 * pending starts, physics steps, frame calls, due sequences and scheduled calls, then late frame
 * calls, and only at its end frees objects and switches scenes. Component calls go through guarded
 * and service calls through eachService, which pass exceptions to absorbFault, while a FaultScope
 * around the work rethrows the first content mistake once the rest has run. Component and object
 * handles are held across calls that may destroy their targets, and are tested again before use.
 */
#include "platform/core/Engine.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/ScheduledCalls.h"
#include "platform/core/SequenceRunner.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace platform {

namespace {
// Set in the constructor before any service factory runs and cleared only after the last service
// is gone, so both can reach current().
Engine* currentEngine = nullptr;

// Marks a frame-list index as one into the list's joiners rather than its buckets.
constexpr std::size_t joiningMark = ~(notListed >> 1);

// The value indexes the table directly, so the order of the names must match the numbering of
// Call. A value past the end gives the plain word "call".
const char* callName(std::uint8_t call) {
    static const char* const names[] = {"creation", "enable",     "disable",      "start",
                                        "frame",    "late frame", "physics step", "destruction"};
    return call < std::size(names) ? names[call] : "call";
}

// The bare throw raises the exception being handled again to learn its type, so this may only run
// inside a catch block; elsewhere it would end the program.
std::string currentFaultMessage() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

bool currentFaultIsContentError() {
    try {
        throw;
    } catch (const ContentError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The demangler allocates its result with malloc and returns null on failure, so the name is
// copied before the free and the raw type name is the fallback.
std::string serviceName(const EngineService& service) {
    const char* mangled = typeid(service).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

// Sets the clock's physics-step flag for the length of one step, however the step ends.
class PhysicsStepFlag {
  public:
    explicit PhysicsStepFlag(Clock& clock) : clock_(clock) { clock_.setInPhysicsStep(true); }
    ~PhysicsStepFlag() { clock_.setInPhysicsStep(false); }
    PhysicsStepFlag(const PhysicsStepFlag&) = delete;
    PhysicsStepFlag& operator=(const PhysicsStepFlag&) = delete;

  private:
    Clock& clock_;
};

struct RegisteredService {
    int order;
    std::size_t sequence;
    ServiceFactory factory;
};
// A static inside the function is built on first use, so registrations made during static
// initialisation work whatever order the source files are initialised in.
std::vector<RegisteredService>& serviceFactories() {
    static std::vector<RegisteredService> factories;
    return factories;
}
} // namespace

// The constant true result lets a call initialise a variable, which is how a registration can
// happen before main.
bool registerService(int order, ServiceFactory factory) {
    auto& list = serviceFactories();
    list.push_back({order, list.size(), std::move(factory)});
    return true;
}

namespace detail {
// Numbers run 0, 1, 2 and so on in the order of the calls, so they are unique within one run but
// not fixed between runs.
std::size_t newServiceType() {
    static std::size_t count = 0;
    return count++;
}

void missingService(const std::type_info& type) {
    std::string name = type.name();
#if defined(__GNUG__)
    int status = 0;
    if (char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status)) {
        if (status == 0) name = readable;
        std::free(readable);
    }
#endif
    throw std::logic_error("no service of type " + name +
                           " is registered with the engine (see EngineOptions::services)");
}
} // namespace detail

// Work (a frame, a load, an activation) that reports its first content mistake once it is complete, so
// one component's mistake never stops the calls of the others. Nested scopes report at the outermost.
class Engine::FaultScope {
  public:
    // With loadSceneNow called inside a frame the depth goes from 1 to 2; the inner finish brings
    // it back to 1 and keeps the fault, and the frame's own finish throws it.
    explicit FaultScope(Engine& engine) : engine_(engine) { ++engine_.faultDepth_; }
    ~FaultScope() {
        // Left by an exception of its own: that one is reported instead.
        if (!finished_ && --engine_.faultDepth_ == 0) engine_.firstFault_ = nullptr;
    }
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;
    void finish() {
        // Set before the possible throw, so the destructor that runs while it unwinds does not
        // lower the depth a second time. The exchange empties the stored fault, leaving nothing
        // for the next scope to report.
        finished_ = true;
        if (--engine_.faultDepth_ == 0 && engine_.firstFault_)
            std::rethrow_exception(std::exchange(engine_.firstFault_, nullptr));
    }

  private:
    Engine& engine_;
    bool finished_ = false;
};

// Content, sequences and scheduled calls are ready before the first factory runs, since a factory
// receives this engine and may use them. An exception leaving a constructor skips the destructor,
// which is why the catch block does its own cleanup.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)), random_(options_.seed), events_(std::make_unique<EventLog>()) {
    if (currentEngine) throw std::logic_error("only one engine runs at a time");
    content_ = std::make_unique<ContentLibrary>(options_.contentDir);
    sequences_ = std::make_unique<SequenceRunner>(clock_);
    scheduled_ = std::make_unique<ScheduledCalls>(clock_);
    currentEngine = this;
    // The self-registered ones first at equal order, then the application's, each in the order given.
    auto factories = serviceFactories();
    // The list is a copy of the registered factories, so the application's additions last for this
    // engine alone and a later engine starts from the same registrations.
    for (ServiceRegistration& s : options_.services)
        factories.push_back({s.order, factories.size(), std::move(s.factory)});
    options_.services.clear();
    // Stability keeps equal orders as they were listed: orders 10, 0, 10 become 0 and then the two
    // tens, first one first.
    std::stable_sort(
        factories.begin(), factories.end(),
        [](const RegisteredService& a, const RegisteredService& b) { return a.order < b.order; });
    try {
        for (const RegisteredService& s : factories) {
            // An empty factory is passed over, and a factory may also return null to add no
            // service.
            if (!s.factory) continue;
            if (auto service = s.factory(*this)) addService(std::move(service));
        }
    } catch (...) {
        // Services built so far go in reverse order, as in the destructor, while current() still
        // answers.
        while (!services_.empty())
            services_.pop_back();
        serviceLookup_.clear();
        currentEngine = nullptr;
        throw;
    }
}

Engine::~Engine() {
    // Everything gets its disabled and destruction calls while the engine is still there to take them.
    unloading_ = true;
    try {
        // The scope lets every root be taken down even if some component reports a content
        // mistake; that mistake is then logged, because a destructor must not throw.
        FaultScope faults(*this);
        for (auto& root : sceneRoots_) destroyNow(*root);
        for (auto& root : keptRoots_) destroyNow(*root);
        faults.finish();
    } catch (const std::exception& e) {
        log::error("while shutting down: ", e.what());
    }
    // Memory is released only after all trees had their calls, so a component being destroyed can
    // still reach objects of another tree. The services are still present here too.
    sceneRoots_.clear();
    keptRoots_.clear();
    backgroundLoad_.reset();
    // Later services may lean on earlier ones: take them down in reverse.
    while (!services_.empty()) {
        // Out of the list before it goes, so nothing finds a service that is being taken down.
        std::unique_ptr<EngineService> last = std::move(services_.back());
        services_.pop_back();
        serviceLookup_.clear();
        last.reset();
    }
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}

bool Engine::running() { return currentEngine != nullptr; }

// The lookup is emptied with every change to the list, so it holds nothing from before the change.
EngineService& Engine::addService(std::unique_ptr<EngineService> service) {
    services_.push_back(std::move(service));
    serviceLookup_.clear();
    return *services_.back();
}

bool Engine::quitRequested() const {
    for (const auto& s : services_)
        if (s->quitAsked()) return true;
    return false;
}

// ---- Scenes -------------------------------------------------------------------------------------------

void Engine::loadScene(std::string name) {
    // The name is checked at the call, but the switch waits for endOfFrame, so the caller's scene
    // stays intact for the rest of the frame. A second request before then replaces the first.
    content_->checkSceneName(name);
    pendingLoad_ = std::move(name);
}

void Engine::loadSceneNow(const std::string& name) {
    FaultScope faults(*this);
    // The new scene is built in full before the old one is touched, so a build that throws leaves
    // the current scene playing.
    auto roots = content_->buildScene(name);
    installScene(name, std::move(roots));
    faults.finish();
}

std::shared_ptr<SceneLoad> Engine::loadSceneInBackground(std::string name) {
    content_->checkSceneName(name);
    // The engine follows one background load at a time: a new one takes the place of the previous
    // one, which is then no longer advanced.
    backgroundLoad_ = std::make_shared<SceneLoad>(*content_, std::move(name));
    return backgroundLoad_;
}

// Takes down the old scene, puts the new roots in place and activates them. Kept roots are not
// touched. Callers hold a FaultScope, so a content mistake in one component does not cut the
// switch short.
void Engine::installScene(std::string name, std::vector<std::unique_ptr<SceneObject>> roots) {
    unloading_ = true;
    try {
        for (auto& root : sceneRoots_) destroyNow(*root);
    } catch (...) {
        unloading_ = false;
        throw;
    }
    unloading_ = false;
    sceneRoots_.clear();
    // Drops a load still waiting by name, including one requested by the old scene's disable or
    // destruction calls.
    pendingLoad_.reset();
    sceneName_ = std::move(name);
    sceneRoots_ = std::move(roots);
    events_->record({{"kind", "scene"}, {"name", sceneName_}});
    // Services hear of the change while the new roots are already in the list but before any of
    // their components is created.
    eachService("scene change", &EngineService::sceneChanged);
    std::vector<Component*> toActivate;
    std::vector<SceneObject*> stack;
    // Roots and children are pushed in reverse because the stack hands out the last one first: for
    // roots A and B, B is pushed, then A, so A and its whole tree come before B.
    for (auto it = sceneRoots_.rbegin(); it != sceneRoots_.rend(); ++it) stack.push_back(it->get());
    // Depth first, parents before children: the order every creation and enable call follows.
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        object->engine_ = this;
        object->inLiveScene_ = true;
        // Needs the parent's flag to be final, which holds because a parent is popped before its
        // children are pushed. Components are only collected here, so every object has its flags
        // before the first creation call.
        object->activeInHierarchy_ = object->activeSelf_ && (!object->parent_ || object->parent_->activeInHierarchy_);
        if (object->activeInHierarchy_)
            for (auto& c : object->components_) toActivate.push_back(c.get());
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) stack.push_back(it->get());
    }
    activate(std::move(toActivate));
}

std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> out;
    out.reserve(sceneRoots_.size() + keptRoots_.size());
    for (const auto& r : sceneRoots_) out.push_back(r.get());
    for (const auto& r : keptRoots_) out.push_back(r.get());
    return out;
}

// Climbs to the root, because only whole trees are kept: asking for a child keeps its parents and
// siblings as well. The tree changes lists without any disable or enable call.
void Engine::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_) root = root->parent_;
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](const auto& r) { return r.get() == root; });
    if (it == sceneRoots_.end()) return; // already kept, or not in this scene
    keptRoots_.push_back(std::move(*it));
    sceneRoots_.erase(it);
}

// Hands the caller ownership without running any lifecycle call, or returns null if no list holds
// the object. The parent pointer is left as it was; adoptRoot is what clears it.
std::unique_ptr<SceneObject> Engine::detach(SceneObject& object) {
    auto take = [&](std::vector<std::unique_ptr<SceneObject>>& list) -> std::unique_ptr<SceneObject> {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &object; });
        if (it == list.end()) return nullptr;
        std::unique_ptr<SceneObject> out = std::move(*it);
        list.erase(it);
        return out;
    };
    if (object.parent_) return take(object.parent_->children_);
    if (auto out = take(sceneRoots_)) return out;
    return take(keptRoots_);
}

// The object joins the scene's roots, so a tree that was kept across loads goes with the scene
// again after passing through detach and here.
void Engine::adoptRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    sceneRoots_.push_back(std::move(object));
}

// ---- Objects ------------------------------------------------------------------------------------------

void Engine::makeLive(SceneObject& object) {
    // Marks the whole tree as belonging to the engine but leaves the active flags alone; they are
    // worked out afterwards.
    object.engine_ = this;
    object.inLiveScene_ = true;
    for (auto& c : object.children_) makeLive(*c);
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject& created = *object;
    created.engine_ = this;
    created.parent_ = parent;
    if (parent) parent->children_.push_back(std::move(object));
    else sceneRoots_.push_back(std::move(object));
    created.inLiveScene_ = true;
    // With no parent the object is active at once; under an inactive parent it begins inactive. No
    // activation runs here, as componentAdded does that for components added later.
    created.activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    return created;
}

SceneObject* Engine::instantiate(const TemplateRef& source, glm::vec3 position, glm::quat rotation,
                                 SceneObject* parent) {
    if (source.empty()) {
        log::warning("cannot create an object from an empty template reference");
        return nullptr;
    }
    std::unique_ptr<SceneObject> object = content_->buildTemplate(source.name);
    SceneObject& created = *object;
    created.parent_ = parent;
    if (parent) parent->children_.push_back(std::move(object));
    else sceneRoots_.push_back(std::move(object));
    // The parent is linked and the place set before activation, so the creation and enable calls
    // already see the object where it belongs.
    created.setPosition(position);
    created.setRotation(rotation);
    makeLive(created);
    std::vector<SceneObject*> changed;
    // Starting from inactive makes the refresh see each object that becomes active as a change,
    // and those changes are what activationChanged acts on.
    created.activeInHierarchy_ = false;
    created.refreshActiveInHierarchy(!parent || parent->activeInHierarchy_, changed);
    activationChanged(changed);
    return &created;
}

// A delayed request is stored with its due time: at clock time 10 a delay of 2.5 comes due at
// 12.5. It holds a handle, so an object that is gone by then is skipped. Without a positive delay
// the object lives until the end of the frame.
void Engine::destroy(SceneObject& object, double delay) {
    if (delay > 0) {
        delayedDestroys_.push({clock_.time() + delay, destroyOrder_++, ObjectRef(&object)});
        return;
    }
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    pendingDestroys_.emplace_back(&object);
    // Components in the whole tree are marked at once, so frame calls and starts skip them
    // although the objects still exist until endOfFrame.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_)
            c->destroyQueued_ = true;
        for (auto& child : o->children_)
            stack.push_back(child.get());
    }
}

void Engine::destroy(Component& component) {
    component.destroyQueued_ = true;
    const ComponentRef ref(&component);
    // A component asked for twice is queued once, so its destruction calls are not repeated.
    if (std::find(pendingComponentDestroys_.begin(), pendingComponentDestroys_.end(), ref) == pendingComponentDestroys_.end())
        pendingComponentDestroys_.push_back(ref);
}

// Goes depth first through scene roots and then kept roots, and returns the first match. An
// inactive object is skipped together with everything below it, since its children are never
// pushed.
SceneObject* Engine::find(std::string_view name) const {
    std::vector<SceneObject*> stack = roots();
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        if (o->name_ == name) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

// Same walk and same skipping of inactive trees as find, so the results come in hierarchy order,
// parents before children.
std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack = roots();
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        if (o->tag_ == tag) out.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// The path must begin with a slash: "/Canvas/Panel/Title" looks for a root called Canvas and
// passes "Panel/Title" to its findChild. Several roots may share a name, so a root without the
// rest of the path does not end the search. Roots are matched whether active or not.
SceneObject* Engine::findPath(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : roots()) {
        if (root->name_ != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (SceneObject* found = root->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// ---- Lifecycle ----------------------------------------------------------------------------------------

void Engine::absorbFault(const std::string& where, bool log) {
    // Must be called from a catch block, because both the message and the rethrow use the
    // exception being handled. The log flag limits only the log line, not what is reported further
    // up.
    if (log) log::error(where, " failed: ", currentFaultMessage(), " (later failures of it are not logged)");
    // Other exceptions end here after the log line. A content mistake is kept for the enclosing
    // scope, or thrown on at once if there is none; mistakes after the first are dropped.
    if (!currentFaultIsContentError()) return;
    if (faultDepth_ == 0) throw;
    if (!firstFault_) firstFault_ = std::current_exception();
}

void Engine::guarded(Component& component, Call call, void (Component::*fn)()) {
    try {
        (component.*fn)();
    } catch (...) {
        // One bit per kind of call, so each kind is logged once per component: a failing start has
        // index 3 and sets bit 8, and a later failure in a frame call is still logged.
        const auto bit = static_cast<std::uint16_t>(1u << static_cast<unsigned>(call));
        const bool first = (component.faultsLogged_ & bit) == 0;
        component.faultsLogged_ |= bit;
        absorbFault(log::concat(callName(static_cast<std::uint8_t>(call)), " of ", component.object().path(),
                                ":", component.type().name),
                    first);
    }
}

// The arguments are passed on as they are rather than forwarded, because the same ones go to each
// service and a move would leave later services with emptied values.
template <class... Params, class... Args>
void Engine::eachService(const char* hook, void (EngineService::*fn)(Params...), Args&&... args) {
    // By index: a service's hook may add services.
    for (std::size_t i = 0; i < services_.size(); ++i) {
        // Refers to the service itself, not to its slot in the list, so it stays valid when the
        // hook adds services and the list reallocates.
        EngineService& service = *services_[i];
        try {
            (service.*fn)(args...);
        } catch (...) {
            const bool first = loggedServiceFaults_.emplace(&service, hook).second;
            absorbFault(log::concat(hook, " of service ", serviceName(service)), first);
        }
    }
}

void Engine::activate(std::vector<Component*> components) {
    std::stable_sort(components.begin(), components.end(),
                     [](const Component* a, const Component* b) { return a->type().priority < b->type().priority; });
    // Sorted while the pointers are known to be good, then turned into handles, because any call
    // below may destroy components later in the list. Equal priorities keep the order they were
    // collected in.
    std::vector<ComponentRef> refs(components.begin(), components.end());
    for (const ComponentRef& ref : refs) {
        Component* c = ref.get();
        // An earlier call may have hidden the object again or destroyed the component.
        if (!c || !c->object_->activeInHierarchy_) continue;
        // Creation runs once, on first activation, and does not depend on the component being
        // enabled. The flag is set before the call so a nested activation cannot repeat it.
        if (!c->created_) {
            c->created_ = true;
            guarded(*c, Call::Creation, &Component::onCreate);
        }
        // The handle and both flags are tested again because onCreate may have destroyed, disabled
        // or hidden the component, or already made it live through a nested call.
        if (ref.get() && c->enabled_ && c->object_->activeInHierarchy_ && !c->live_) {
            c->live_ = true;
            // A component that was started before returns straight to the frame lists. One that
            // was not waits for runPendingStarts, and the queued flag keeps quick toggling from
            // queuing it twice.
            if (c->started_) addToFrameList(*c);
            else if (!c->startQueued_) {
                c->startQueued_ = true;
                pendingStarts_.emplace_back(c);
            }
            guarded(*c, Call::Enable, &Component::onEnabled);
        }
    }
}

void Engine::deactivate(Component& c) {
    if (!c.live_) return;
    // Cleared before onDisabled runs, so a nested request to disable the same component returns
    // early and the call is made once for each time it was live.
    c.live_ = false;
    removeFromFrameList(c);
    guarded(c, Call::Disable, &Component::onDisabled);
}

void Engine::activationChanged(const std::vector<SceneObject*>& changed) {
    FaultScope faults(*this);
    std::vector<Component*> toActivate;
    std::vector<ObjectRef> hidden;
    for (SceneObject* object : changed) {
        if (object->activeInHierarchy_)
            for (auto& c : object->components_) toActivate.push_back(c.get());
        else hidden.emplace_back(object);
    }
    // Hiding comes before activation. Each object is tested again, since an earlier disable call
    // may have destroyed it or shown it again.
    for (const ObjectRef& ref : hidden) {
        SceneObject* object = ref.get();
        if (!object || object->activeInHierarchy_) continue;
        // Walks by index because onDisabled may add components to this object. Sequences are
        // stopped for disabled components too.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            sequences_->stopAll(c);
            deactivate(c);
        }
        eachService("hiding", &EngineService::objectHidden, *object);
    }
    if (!toActivate.empty()) activate(std::move(toActivate));
    faults.finish();
}

void Engine::componentAdded(Component& component) {
    FaultScope faults(*this);
    // On an inactive object nothing happens yet; creation waits until activationChanged reports
    // the object as active.
    if (component.object_->activeInHierarchy_) activate({&component});
    faults.finish();
}

void Engine::enableChanged(Component& component) {
    // While an object is still being built its flags may change freely without calls; activation
    // picks up the final state later.
    if (!component.object_->inLiveScene_) return;
    FaultScope faults(*this);
    if (component.enabled_) activate({&component});
    else deactivate(component);
    faults.finish();
}

void Engine::addToFrameList(Component& c) {
    for (int hook = 0; hook < frameHookCount; ++hook) {
        if (!c.type().overrides[hook]) continue; // nothing to call: stay off that list
        FrameList& list = frameLists_[hook];
        // During a walk the component goes to the joiners, and its index records that position
        // with the mark added. It enters the buckets after the walk and so gets its first call on
        // the next one.
        if (list.walking) {
            c.frameIndex_[hook] = joiningMark | list.joining.size();
            list.joining.push_back(&c);
        } else
            insertIntoBuckets(list, hook, c);
    }
}

void Engine::insertIntoBuckets(FrameList& list, int hook, Component& c) {
    const int priority = c.type().priority;
    auto& buckets = list.buckets;
    // Buckets stay sorted by priority, low first: with buckets 0 and 10, a component of priority 5
    // gets a new bucket between them. Within a bucket the order is that of joining.
    auto it = std::lower_bound(buckets.begin(), buckets.end(), priority,
                               [](const FrameBucket& b, int p) { return b.priority < p; });
    if (it == buckets.end() || it->priority != priority) it = buckets.insert(it, FrameBucket{priority, {}});
    c.frameIndex_[hook] = it->items.size();
    it->items.push_back(&c);
}

void Engine::removeFromFrameList(Component& c) {
    for (int hook = 0; hook < frameHookCount; ++hook) {
        std::size_t& index = c.frameIndex_[hook];
        // Ruled out first, so the index below is a real position. Hooks the component does not
        // override were never listed and end here.
        if (index == notListed) continue;
        FrameList& list = frameLists_[hook];
        if (index & joiningMark) {
            const std::size_t at = index & ~joiningMark;
            // The slot is emptied rather than erased, because the indices stored in the other
            // joiners would otherwise point one place too far.
            if (at < list.joining.size() && list.joining[at] == &c) list.joining[at] = nullptr;
        } else {
            for (FrameBucket& bucket : list.buckets) {
                if (bucket.priority != c.type().priority) continue;
                if (index < bucket.items.size() && bucket.items[index] == &c) {
                    bucket.items[index] = nullptr; // the walk skips it; compacted after the walk
                    bucket.holes = true;
                }
            }
        }
        index = notListed;
    }
}

// Closes the gaps while keeping the order and rewriting the stored positions: A, empty, C becomes
// A at 0 and C at 1. It must not run during a walk, whose own index would then skip entries.
void Engine::compactFrameList(int hook) {
    for (FrameBucket& bucket : frameLists_[hook].buckets) {
        if (!bucket.holes) continue;
        std::size_t out = 0;
        for (Component* c : bucket.items)
            if (c) {
                c->frameIndex_[hook] = out;
                bucket.items[out++] = c;
            }
        bucket.items.resize(out);
        bucket.holes = false;
    }
}

void Engine::callEach(int hook, Call call, void (Component::*fn)()) {
    FrameList& list = frameLists_[hook];
    list.walking = true;
    // Nothing is added to or moved in the buckets during the walk: joiners wait, leavers leave a hole.
    for (std::size_t b = 0; b < list.buckets.size(); ++b) {
        for (std::size_t i = 0; i < list.buckets[b].items.size(); ++i) {
            Component* c = list.buckets[b].items[i];
            if (c && !c->destroyQueued_) guarded(*c, call, fn);
        }
    }
    list.walking = false;
    compactFrameList(hook);
    // Runs after compaction, so new members are appended behind the settled ones. Joiners that
    // left again during the walk are null and are passed over.
    for (Component* c : std::exchange(list.joining, {}))
        if (c) insertIntoBuckets(list, hook, *c);
}

void Engine::runPendingStarts() {
    // Repeats until nothing is queued, because onStart may activate further components, and those
    // start in the same frame, before its physics and frame calls.
    while (!pendingStarts_.empty()) {
        std::vector<ComponentRef> batch = std::exchange(pendingStarts_, {});
        std::stable_sort(batch.begin(), batch.end(), [](const ComponentRef& a, const ComponentRef& b) {
            const Component* ca = a.get();
            const Component* cb = b.get();
            // A handle may have turned empty since it was queued; it sorts as priority 0 and is
            // skipped in the loop below.
            return (ca ? ca->type().priority : 0) < (cb ? cb->type().priority : 0);
        });
        for (const ComponentRef& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks, so a component that is disabled now can be queued again
            // when it is next enabled.
            c->startQueued_ = false;
            if (!c->live_ || c->started_) continue; // queued again when it is next enabled
            if (c->destroyQueued_) continue;        // it goes at the end of this frame
            c->started_ = true;
            guarded(*c, Call::Start, &Component::onStart);
            if (ref.get() && c->live_) addToFrameList(*c);
        }
    }
}

void Engine::runPhysics() {
    // Frame time is saved up and spent in fixed steps: 2.5 steps' worth runs two and carries half
    // a step into the next frame. The cap drops time beyond it, so one long frame cannot call for
    // an endless run of steps.
    physicsAccumulator_ = std::min(physicsAccumulator_ + clock_.delta(), Clock::maxPhysicsPerFrame);
    // The small tolerance lets a sum that rounding left just short of a full step still count as
    // one.
    while (physicsAccumulator_ >= Clock::physicsStep - 1e-9) {
        physicsAccumulator_ -= Clock::physicsStep;
        // Covers the component calls and the services' step alike, and is cleared at the end of
        // each pass of the loop.
        const PhysicsStepFlag inStep(clock_);
        callEach(EveryPhysicsStep, Call::PhysicsStep, &Component::onPhysicsStep);
        eachService("physics step", &EngineService::physicsStep, Clock::physicsStep);
    }
}

// The order is part of what components rely on: a start comes before the first frame call, late
// calls see the results of all frame calls, and nothing queued for destruction is freed before
// endOfFrame.
void Engine::frame(double realDelta) {
    FaultScope faults(*this);
    clock_.beginFrame(realDelta);
    if (backgroundLoad_) {
        try {
            backgroundLoad_->advance();
        } catch (const ContentError&) {
            backgroundLoad_.reset(); // the scene that was playing stays
            absorbFault({}, false);
        }
    }
    eachService("frame start", &EngineService::frameStart);
    runPendingStarts();
    runPhysics();
    callEach(EveryFrame, Call::Frame, &Component::onFrame);
    eachService("after frame calls", &EngineService::afterFrameCalls);
    // Both finish their whole lists, then report the first content mistake among them.
    try {
        sequences_->checkWaits();
    } catch (const ContentError&) {
        absorbFault({}, false);
    }
    try {
        scheduled_->runDue();
    } catch (const ContentError&) {
        absorbFault({}, false);
    }
    // Due requests only join the normal queue here and are carried out in endOfFrame below. The
    // tolerance accepts a due time missed by rounding alone.
    while (!delayedDestroys_.empty() && delayedDestroys_.top().due <= clock_.time() + 1e-6) {
        if (SceneObject* o = delayedDestroys_.top().object.get()) destroy(*o);
        delayedDestroys_.pop();
    }
    callEach(AfterEveryFrame, Call::LateFrame, &Component::onLateFrame);
    eachService("frame end", &EngineService::frameEnd);
    endOfFrame();
    faults.finish();
}

// Sequences and scheduled calls stop first, so none is left to run for a component that has had
// its destruction call. A component that was never created gets no destruction call.
void Engine::destroyComponentNow(Component& c) {
    sequences_->stopAll(c);
    scheduled_->cancelAll(c);
    deactivate(c);
    if (c.created_) guarded(c, Call::Destruction, &Component::onDestroy);
}

// Runs the calls but frees nothing; the owner of the object does that afterwards. Children go last
// to first, and the index is checked again because those calls may have removed some of them.
void Engine::destroyNow(SceneObject& object) {
    // Children first, each with its disabled and then its destruction calls.
    for (std::size_t i = object.children_.size(); i-- > 0;)
        if (i < object.children_.size()) destroyNow(*object.children_[i]);
    object.destroyQueued_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) destroyComponentNow(*object.components_[i]);
    // Cleared after the calls, so the object still counts as active while its components are being
    // disabled and destroyed.
    object.activeInHierarchy_ = false;
}

void Engine::endOfFrame() {
    // Destruction calls may queue more objects or components, so this repeats until both queues
    // are empty. Each batch is swapped out first, which keeps new requests from changing the list
    // being walked.
    while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        for (const ComponentRef& ref : std::exchange(pendingComponentDestroys_, {})) {
            Component* c = ref.get();
            if (!c) continue;
            destroyComponentNow(*c);
            auto& list = c->object_->components_;
            // Looked up by pointer, because the calls above may have changed the object's
            // component list and with it the position.
            std::erase_if(list, [&](const auto& p) { return p.get() == c; });
        }
        for (const ObjectRef& ref : std::exchange(pendingDestroys_, {})) {
            SceneObject* object = ref.get();
            if (!object) continue;
            destroyNow(*object);
            std::unique_ptr<SceneObject> owned = detach(*object); // freed here: handles turn empty
        }
    }
    // A finished background load goes ahead of a load waiting by name, and installScene then
    // clears that waiting name. Switching after the destruction queues are empty means none of
    // their entries belongs to the scene going away.
    if (backgroundLoad_ && backgroundLoad_->readyToSwitch()) {
        // Moved out before the switch, so a background load begun by the new scene's first calls
        // is kept as the current one.
        auto load = std::move(backgroundLoad_);
        installScene(load->sceneName(), load->takeRoots());
        load->markDone();
    } else if (pendingLoad_) {
        // A copy, because installScene resets pendingLoad_ while the name is still in use. An
        // unfinished background load is given up in favour of this one.
        const std::string name = *pendingLoad_;
        backgroundLoad_.reset();
        loadSceneNow(name);
    }
}

} // namespace platform
