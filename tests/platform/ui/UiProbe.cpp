/*
 * Registers the probe's two methods as operations that scene JSON can bind to, and builds the JSON
 * of such a binding.
 */
#include "UiProbe.h"

#include "platform/core/Reflection.h"

namespace testing_support {

DECLARE_COMPONENT(UiProbe, platform::Component) {
    type.op("Clicked", &UiProbe::Clicked).op("Changed", &UiProbe::Changed);
}

std::string clickBinding(const std::string& label) {
    return R"({"target": "/Probe", "component": "UiProbe", "operation": "Clicked", "args": [")" + label +
           R"("]})";
}

} // namespace testing_support
