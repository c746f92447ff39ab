#pragma once
// A button's or slider's call: an operation of a component on some object, with constant arguments.
#include "platform/core/Handles.h"
#include "platform/core/Value.h"

#include <string>
#include <vector>

namespace platform {

struct Binding {
    ObjectRef target;
    std::string component;
    std::string operation;
    std::vector<Value> args;
};

// What is wrong with a binding, or empty. `passedValue`: the caller adds one argument of this kind when the
// binding has none of its own (a slider passes its value).
std::string checkBinding(const Binding& binding, const Value& passedValue = {});
// Runs it; a binding whose target is gone is skipped with a warning.
void runBinding(const Binding& binding, const Value& passedValue = {});
std::string checkBindings(const std::vector<Binding>& bindings, const char* field,
                          const Value& passedValue = {});

} // namespace platform
