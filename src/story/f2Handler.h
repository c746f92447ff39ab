/*
 * Declares a component that holds the objects, picture strings and texts of two enemies and uses
 * them when it starts.
 */
#pragma once
// The two-enemy reveal panel of LM levels 3 to 6.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <string>

namespace platform {
class Image;
class Text;
} // namespace platform

class f2Handler : public platform::Component {
  public:
    platform::ObjectRef eimg;
    platform::Ref<platform::Image> eg;
    platform::ObjectRef et1, et2, arrow;
    std::string croc;
    platform::ObjectRef eimg2;
    platform::Ref<platform::Image> eg2;
    platform::ObjectRef et12, et22, arrow2;
    std::string croc2;
    std::string l5img1, l5img2, l6img1, l6img2;
    platform::ObjectRef ok, ok1;
    // The second enemy's texts end in 1 though its picture ends in 2: mission 4 fills _name1 and
    // _des1 together with eg2.
    platform::Ref<platform::Text> _name, _des, _name1, _des1;

    void onStart() override;
};
