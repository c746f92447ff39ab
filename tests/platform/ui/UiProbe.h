#pragma once
// A component that buttons and sliders in UI tests bind to: it keeps what reached it.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace testing_support {

// A widget's rectangle from its top-left corner, in canvas units (pixels of a 1280 x 720 window).
inline std::string at(float x, float y, float w, float h) {
    return R"({"type": "RectPlacement", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "size": [)" + std::to_string(w) + ", " +
           std::to_string(h) + "]}}";
}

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
