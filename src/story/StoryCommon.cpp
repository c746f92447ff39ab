/*
 * Helpers that tolerate missing scene pieces: empty references are passed over, and a missing
 * level controller gives a warning and null, which callers must test.
 */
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

// Any value other than 2 counts as sound on.
bool soundOff() {
    return Preferences::Instance().Sound() == 2;
}

GameManager* levelController(const char* who) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) platform::log::warning(who, " finds no level controller in the scene: the step is skipped");
    return gm;
}

} // namespace story
