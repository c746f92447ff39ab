#include "story/StoryCommon.h"

#include "level/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

namespace story {

void show(const platform::ObjectRef& ref, bool shown) {
    if (platform::SceneObject* o = ref.get()) o->setActive(shown);
}

void showAll(const std::vector<platform::ObjectRef>& refs, bool shown) {
    for (const platform::ObjectRef& ref : refs)
        show(ref, shown);
}

bool soundOff() {
    return Preferences::Instance().Sound() == 2;
}

GameManager* levelController(const char* who) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) platform::log::warning(who, " finds no level controller in the scene: the step is skipped");
    return gm;
}

std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        if (i + length > text.size()) length = text.size() - i;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace story
