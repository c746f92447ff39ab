/*
 * Changes scene widgets through references that may be empty. Each helper resolves its reference
 * and does nothing on null, so callers need no test of their own.
 */
#include "level/SceneWidgets.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void setShown(const platform::ObjectRef& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->setActive(shown);
}

void showEntry(const std::vector<platform::ObjectRef>& list, int index, const char* listName) {
    // With 3 entries, 0 to 2 pass, while -1 and 3 are logged and skipped. An entry that is in
    // range but empty is skipped by setShown() without a warning.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        platform::log::warning(listName, "[", index, "] is not in the scene (", list.size(), " entries)");
        return;
    }
    setShown(list[static_cast<std::size_t>(index)], true);
}

void setText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.get()) t->text = value;
}

void showOpaque(const platform::Ref<platform::Image>& image) {
    platform::Image* i = image.get();
    if (!i) return;
    // Only the alpha changes, so the image keeps its tint.
    i->color.a = 1.0f;
    i->object().setActive(true);
}
