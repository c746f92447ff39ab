/*
 * Resolves a binding's names to a live component and operation at the moment of use, then either
 * reports the first problem as text or invokes the operation. Checking and running share the same
 * helpers, so both find the component and choose the arguments in the same way. Nothing is cached
 * between calls, so a target that has gone is noticed at the next one.
 */
#include "platform/ui/Binding.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace platform {

DECLARE_RECORD(Binding) {
    type.field("target", &Binding::target)
        .field("component", &Binding::component)
        .field("operation", &Binding::operation)
        .field("args", &Binding::args);
}

namespace {
// The passed value is used only when the binding has no arguments, the value is not null and the
// operation takes exactly one parameter: a slider's 0.4 reaches such an operation, but a binding
// with the argument 1 still sends 1.
ValueArray argumentsFor(const Binding& binding, const OpInfo& op, const Value& passedValue) {
    if (binding.args.empty() && !passedValue.isNull() && op.params.size() == 1) return {passedValue};
    return binding.args;
}

// Fills `problem` whenever it returns null, so callers need to test only the pointer.
Component* targetComponent(const Binding& binding, std::string& problem) {
    SceneObject* target = binding.target.get();
    if (!target) {
        problem = "has no target object";
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::instance().find(binding.component);
    if (!type || !type->isComponent) {
        problem = "names unknown component type \"" + binding.component + "\"";
        return nullptr;
    }
    Component* c = target->getComponent(*type);
    if (!c) problem = target->path() + " has no " + binding.component;
    return c;
}
} // namespace

std::string checkBinding(const Binding& binding, const Value& passedValue) {
    std::string problem;
    Component* c = targetComponent(binding, problem);
    if (!c) return problem;
    const OpInfo* op = c->type().findOp(binding.operation);
    if (!op) return binding.component + " has no operation \"" + binding.operation + "\"";
    return op->checkArguments(argumentsFor(binding, *op, passedValue));
}

std::string checkBindings(const std::vector<Binding>& bindings, const char* field, const Value& passedValue) {
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const std::string problem = checkBinding(bindings[i], passedValue);
        // Stops at the first bad binding; a second entry without a target gives "onClick[1]: has
        // no target object".
        if (!problem.empty()) return std::string(field) + "[" + std::to_string(i) + "]: " + problem;
    }
    return {};
}

void runBinding(const Binding& binding, const Value& passedValue) {
    std::string problem;
    Component* c = targetComponent(binding, problem);
    if (!c) {
        log::warning("binding to ", binding.operation, " skipped: ", problem);
        return;
    }
    const OpInfo* op = c->type().findOp(binding.operation);
    if (!op) {
        log::warning("binding skipped: ", binding.component, " has no operation \"", binding.operation, "\"");
        return;
    }
    op->invoke(TypeInfo::instance(*c, op->owner), argumentsFor(binding, *op, passedValue));
}

} // namespace platform
