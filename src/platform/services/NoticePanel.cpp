/*
 * Builds a message window from a template, fills in its text and switches its panel on; closing
 * only hides that panel, so the object stays alive and the next show makes a new one.
 */
#include "platform/services/NoticePanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace platform {

DECLARE_COMPONENT(NoticePanel, Component) {
    type.field("panel", &NoticePanel::panel).field("message", &NoticePanel::message).op("Close", &NoticePanel::Close);
}

void NoticePanel::show(Engine& engine, const std::string& text) {
    SceneObject* made = nullptr;
    try {
        made = engine.instantiate({"NoticePanel"}, {}, glm::quat(1, 0, 0, 0));
    } catch (const ContentError& e) {
        log::warning("cannot show the notice \"", text, "\": ", e.what());
        return;
    }
    if (!made) return;
    engine.keepAcrossLoads(*made);
    NoticePanel* notice = made->getComponent<NoticePanel>();
    if (!notice) return;
    // The text and the panel are looked up separately, so a template lacking one still gets the
    // other.
    if (Text* t = notice->message.get()) t->text = text;
    if (SceneObject* p = notice->panel.get()) p->setActive(true);
}

void NoticePanel::Close() {
    if (SceneObject* p = panel.get()) p->setActive(false);
}

} // namespace platform
