#pragma once
// The one-enemy reveal panel of the first LM levels.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <string>

namespace platform {
class Image;
class Text;
} // namespace platform

class f1handler : public platform::Component {
  public:
    platform::ObjectRef eimg;
    platform::Ref<platform::Image> eg;
    platform::ObjectRef et1, et2, arrow;
    std::string croc;
    platform::ObjectRef ok, ok1;
    platform::Ref<platform::Text> _name, _des;

    void onStart() override;
};
