#pragma once
// The three-enemy reveal panel of LM levels from 7 on; from level 10 on its pictures are one of two sets,
// drawn at random.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <string>

namespace platform {
class Image;
}

class F3Handler : public platform::Component {
  public:
    platform::ObjectRef eimg;
    platform::Ref<platform::Image> eg;
    platform::ObjectRef et1, et2, arrow;
    std::string croc;
    platform::ObjectRef eimg2;
    platform::Ref<platform::Image> eg2;
    platform::ObjectRef et12, et22, arrow2;
    std::string croc2;
    platform::ObjectRef eimg3;
    platform::Ref<platform::Image> eg3;
    platform::ObjectRef et13, et23, arrow3;
    std::string croc3;
    std::string l8img1, l8img2, l8img3;
    std::string l9img1, l9img2, l9img3;
    platform::ObjectRef ok, ok1;

    void onStart() override;

  private:
    void firstSet();
    void secondSet();
};
