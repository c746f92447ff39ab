/*
 * Types a level's briefing one character at a time, keeping all its state in `gm_`. `prepare` has
 * to come first to split the text; `tick` then starts `MsgFun` once the label is visible.
 * `isPrinting` stops a second sequence from starting meanwhile, and `stop` keeps a finished text
 * from being typed again.
 */
#include "level/Briefing.h"

#include "level/GameManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "progress/Preferences.h"

void Briefing::tick() {
    if (gm_.isPrinting || gm_.stop) return;
    // Typed where the player can read it: not under the story card, not while the HUD is away.
    const platform::Text* shown = gm_.msgText.get();
    if (shown && !shown->object().activeInHierarchy()) return;
    if (gm_.textSplit.empty()) {
        gm_.stop = true; // an empty briefing is typed at once: nothing to show
        return;
    }
    gm_.splitToDisplay.assign(gm_.textSplit.size(), std::string());
    gm_.startSequence(MsgFun());
}

void Briefing::prepare(const std::string& text) {
    gm_.textEnterd = text;
    gm_.textSplit = platform::ui::textCharacters(text);
    gm_.splitToDisplay.assign(gm_.textSplit.size(), std::string());
}

platform::Sequence Briefing::MsgFun() {
    gm_.isPrinting = true;
    for (std::size_t i = 0; i < gm_.textSplit.size(); ++i) {
        // `gm_` owns both lists and they can be replaced during a wait, so the index is checked on
        // every pass.
        if (i < gm_.splitToDisplay.size()) gm_.splitToDisplay[i] = gm_.textSplit[i];
        gm_.m.clear();
        for (const std::string& c : gm_.splitToDisplay)
            gm_.m += c;
        // Set with the last character: for "Go!" that is at `i` 2.
        if (i + 1 == gm_.textSplit.size()) gm_.stop = true;
        setText(gm_.msgText, gm_.m);
        if (platform::AudioSource* click = gm_.typeSound.get(); click && Preferences::Instance().Sound() != 2)
            click->play();
        co_await platform::waitRealSeconds(gm_.displayDelay);
    }
    gm_.isPrinting = false;
}
