/*
 * Picks the story panel from the play mode and the saved progress, then makes the rest of the
 * level start wait for it. displaystory shows a card and holdFor hides what follows, remembering
 * it in held_. onFrame polls the card and, once it is no longer visible, restores those objects
 * and shows the LM panel if that was waiting too.
 */
#include "story/initialstoyhandlerscript.h"

#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"
#include "story/StoryCommon.h"

platform::Ref<initialstoyhandlerscript> initialstoyhandlerscript::instance;

DECLARE_COMPONENT(initialstoyhandlerscript, platform::Component) {
    type.field("storycm", &initialstoyhandlerscript::storycm)
        .field("storylm", &initialstoyhandlerscript::storylm)
        .field("storyThirdMode", &initialstoyhandlerscript::storyThirdMode)
        .field("afterStory", &initialstoyhandlerscript::afterStory)
        .staticField("instance", &initialstoyhandlerscript::instance)
        .op("displaystory", &initialstoyhandlerscript::displaystory);
}

void initialstoyhandlerscript::onStart() {
    instance = this;
    displaystory();
}

void initialstoyhandlerscript::onDestroy() {
    // Another component may have taken over instance by now; only the current holder clears it.
    if (instance.get() == this) instance = {};
}

void initialstoyhandlerscript::displaystory() {
    const Preferences& record = Preferences::Instance();
    const int firstPlay =
        platform::Engine::current().require<platform::PreferencesStore>().getInt(PreferenceKeys::FirstPlay);
    const bool lm = record.Mode() == PlayMode::LM;
    if (record.Mode() == PlayMode::TM) {
        story::show(storyThirdMode, true);
        holdFor(storyThirdMode);
        return;
    }
    // The LM panel starts the level: it shows also to a player who never saw the opening story, whose
    // level would otherwise never start. After the common card, when there is one.
    if (record.LevelMission() == 1 && firstPlay == 0) { // the opening story is still to come
        if (lm) story::show(storylm, true);
        return;
    }
    story::show(storycm, true);
    holdFor(storycm);
    if (!lm) return;
    // card_ is set only if holdFor found the common card really visible. Otherwise no closing
    // would ever be noticed, so the LM panel shows now.
    if (card_)
        revealAfterCard_ = true;
    else
        story::show(storylm, true);
}

void initialstoyhandlerscript::holdFor(const platform::ObjectRef& card) {
    const platform::SceneObject* c = card.get();
    if (!c || !c->activeInHierarchy()) return;
    card_ = card;
    // Only objects that are active themselves are recorded, so one that was already hidden stays
    // hidden when the card closes.
    for (const platform::ObjectRef& ref : afterStory)
        if (platform::SceneObject* o = ref.get(); o && o->activeSelf()) {
            o->setActive(false);
            held_.push_back(ref);
        }
}

void initialstoyhandlerscript::onFrame() {
    if (!card_) return;
    // A card that was destroyed, or whose parent was hidden, counts as closed too.
    if (const platform::SceneObject* c = card_.get(); c && c->activeInHierarchy()) return;
    card_ = {};
    for (const platform::ObjectRef& ref : held_)
        story::show(ref, true);
    held_.clear();
    if (revealAfterCard_) story::show(storylm, true);
    revealAfterCard_ = false;
}
