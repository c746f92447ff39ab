#pragma once
// A component that buttons and sliders in UI tests bind to: it keeps what reached it.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace testing_support {

class UiProbe : public platform::Component {
  public:
    std::vector<std::string> clicks;
    std::vector<float> values;
    void Clicked(std::string label) { clicks.push_back(std::move(label)); }
    void Changed(float value) { values.push_back(value); }
};

// A binding of a button to /Probe's Clicked with this label, as scene JSON.
std::string clickBinding(const std::string& label);

} // namespace testing_support
