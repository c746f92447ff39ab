#pragma once
// A notice a player must see in a window, such as progress that cannot be saved this run: a panel over
// every scene with the message and an OK button that puts it away.
#include "platform/core/Component.h"

#include <string>

namespace platform {

class Engine;
class Text;

class NoticePanel : public Component {
public:
    ObjectRef panel;
    Ref<Text> message;

    // Puts up the "NoticePanel" template with `text`, kept across scene loads. Does nothing (with a
    // warning) when the template cannot be made.
    static void show(Engine& engine, const std::string& text);

    void Close();
};

} // namespace platform
