/*
 * Builds up an enemy panel step by step on real-time waits, and swaps the pictures and text lines
 * of its cards. A missing target is logged under the panel's name and skipped, so the other cards
 * are still filled.
 */
#include "story/RevealPanel.h"

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "story/StoryCommon.h"

namespace reveal {

// The lists are taken by value because the sequence outlives the call: references to the caller's
// temporaries would dangle after the first wait. The delays add up: cards at 0.5 s, arrows at 1.2,
// texts at 1.7, ok1 at 1.8 and ok at 2.8.
platform::Sequence build(std::vector<platform::ObjectRef> cards, std::vector<platform::ObjectRef> arrows,
                         std::vector<platform::ObjectRef> texts, platform::ObjectRef ok1,
                         platform::ObjectRef ok) {
    co_await platform::waitRealSeconds(cardsAfter);
    story::showAll(cards, true);
    co_await platform::waitRealSeconds(arrowsAfter);
    story::showAll(arrows, true);
    co_await platform::waitRealSeconds(textsAfter);
    story::showAll(texts, true);
    co_await platform::waitRealSeconds(ok1After);
    story::show(ok1, true);
    co_await platform::waitRealSeconds(okAfter);
    story::show(ok, true);
}

void picture(const platform::Ref<platform::Image>& image, const std::string& sprite, const char* panel) {
    if (platform::Image* target = image.get())
        target->sprite = sprite;
    else
        platform::log::warning(panel, ": a card has no picture to show ", sprite, " in");
}

void line(const platform::Ref<platform::Text>& text, const char* value, const char* panel) {
    if (platform::Text* target = text.get())
        target->text = value;
    else
        platform::log::warning(panel, ": a card has no text line for \"", value, "\"");
}

} // namespace reveal
