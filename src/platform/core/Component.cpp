/*
 * Ties a component to the engine's shared services: sequences and scheduled calls go to the
 * current engine with the component itself as the key by which they are later stopped, cancelled
 * or looked up. The destructor and setEnabled test for a running engine before they reach for it,
 * so both also work without one. Named operations need no engine and are found through the
 * component's type.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/ScheduledCalls.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceRunner.h"

namespace platform {

DECLARE_COMPONENT(Component, Component) {}

Component::~Component() {
    if (Engine::running() && !sequences_.empty()) Engine::current().sequences().stopAll(*this);
    componentSlots().remove(slot_);
    if (type_ && type_->contactHooks) --contactListeners_;
    if (object_) object_->componentsChanged(); // its receivers are no longer the object's
}

void Component::setEnabled(bool enabled) {
    // Setting the value it already has ends here, so the engine hears of real changes only.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ && Engine::running()) Engine::current().enableChanged(*this);
}

SequenceHandle Component::startSequence(Sequence sequence) {
    return Engine::current().sequences().start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle handle) {
    if (handle.id) Engine::current().sequences().stop(handle.id);
}

void Component::stopAllSequences() { Engine::current().sequences().stopAll(*this); }

void Component::schedule(std::string operation, double delay) {
    // An interval of 0 asks for a single call, which is why scheduleRepeating turns away 0 and
    // below.
    Engine::current().scheduledCalls().schedule(*this, std::move(operation), delay, 0);
}

void Component::scheduleRepeating(std::string operation, double delay, double interval) {
    if (interval <= 0) {
        log::warning("repeating call ", operation, " on ", object().path(), " needs an interval above 0");
        return;
    }
    Engine::current().scheduledCalls().schedule(*this, std::move(operation), delay, interval);
}

void Component::cancelScheduled(std::string_view operation) {
    Engine::current().scheduledCalls().cancel(*this, operation);
}

void Component::cancelAllScheduled() { Engine::current().scheduledCalls().cancelAll(*this); }

bool Component::isScheduled(std::string_view operation) const {
    return Engine::current().scheduledCalls().isScheduled(*this, operation);
}

Value Component::callOperation(std::string_view operation, const ValueArray& args) {
    const OpInfo* op = type().findOp(operation);
    if (!op) throw ArgumentError(type().name + " has no operation \"" + std::string(operation) + "\"");
    // The call goes to this component as seen by op->owner, the type the operation is listed
    // under, which need not be the component's own type.
    return op->invoke(TypeInfo::instance(*this, op->owner), args);
}

} // namespace platform
