#pragma once
// A behaviour attached to one scene object. The engine calls the hooks below; a hidden object's components
// get none of them. Every component type declares its fields and operations with DECLARE_COMPONENT.
#include "platform/core/Handles.h"
#include "platform/core/Sequence.h"
#include "platform/core/SlotTable.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;
class TypeInfo;
struct Contact;

// The hooks the engine calls on every live component each frame (or physics step).
enum FrameHook : int { EveryFrame = 0, AfterEveryFrame = 1, EveryPhysicsStep = 2 };
constexpr int frameHookCount = 3;
constexpr std::size_t notListed = static_cast<std::size_t>(-1);

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy: the state in which the engine calls it.
    bool activeAndEnabled() const { return live_; }
    // Its creation call has run: it belongs to a live scene (not one still being loaded).
    bool created() const { return created_; }

    // ---- Engine hooks ----
    virtual void onCreate() {}          // once, when its object is first active in the hierarchy
    virtual void onEnabled() {}         // each time it becomes enabled and active in the hierarchy
    virtual void onDisabled() {}        // each time it stops being so
    virtual void onStart() {}           // once, before its first per-frame call
    virtual void onFrame() {}           // every frame
    virtual void onLateFrame() {}       // every frame, after all per-frame calls
    virtual void onPhysicsStep() {}     // every physics step (0.02 s of game time)
    virtual void onDestroy() {}         // when its object is destroyed, if it was ever created
    virtual void onTriggerEntry(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEntry(const Contact&) {}
    virtual void onCollisionExit(const Contact&) {}

    // A content or console check on the loaded fields: empty when fine, else "field: what is wrong".
    virtual std::string checkFields() const { return {}; }

    // ---- Timed sequences ----
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    // ---- Scheduled calls: run a declared operation by name after a game-time delay ----
    void schedule(std::string operation, double delay);
    void scheduleRepeating(std::string operation, double delay, double interval);
    void cancelScheduled(std::string_view operation);
    void cancelAllScheduled();
    bool isScheduled(std::string_view operation) const;

    // Runs a declared operation of this component by name (bindings, events, console).
    Value callOperation(std::string_view operation, const ValueArray& args = {});

    SlotId slot() const { return slot_; }

    // How many components whose type has a trigger or collision hook exist now (hidden ones too).
    static std::size_t contactListenerCount() { return contactListeners_; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class SequenceRunner;
    friend class ContentLoader;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    SlotId slot_;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    // Its object (or it alone) is to be destroyed at the end of the frame: no further per-frame calls.
    bool destroyQueued_ = false;
    // One bit per kind of engine call whose failure has been logged, so a fault each frame logs once.
    std::uint16_t faultsLogged_ = 0;
    // Where this component sits in each of the engine's per-frame lists, while it is there.
    std::size_t frameIndex_[frameHookCount] = {notListed, notListed, notListed};
    std::vector<SequenceId> sequences_;
    static inline std::size_t contactListeners_ = 0;
};

} // namespace platform
