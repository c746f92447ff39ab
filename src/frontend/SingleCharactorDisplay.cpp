/*
 * Reveals a text through a sequence that onFrame starts and that waits between characters.
 * isPrinting is true while a pass runs and stop once it has reached the end; onFrame starts a pass
 * only when both are false. onStart has to split the text first, since the sequence works on the
 * pieces.
 */
#include "frontend/SingleCharactorDisplay.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

DECLARE_COMPONENT(SingleCharactorDisplay, platform::Component) {
    type.field("msgText", &SingleCharactorDisplay::msgText)
        .field("textEnterd", &SingleCharactorDisplay::textEnterd)
        .field("textSplit", &SingleCharactorDisplay::textSplit)
        .field("splitToDisplay", &SingleCharactorDisplay::splitToDisplay)
        .field("displayDelay", &SingleCharactorDisplay::displayDelay)
        .field("isPrinting", &SingleCharactorDisplay::isPrinting)
        .field("stop", &SingleCharactorDisplay::stop)
        .field("typeSound", &SingleCharactorDisplay::typeSound)
        .field("m", &SingleCharactorDisplay::m);
}

void SingleCharactorDisplay::onStart() {
    // textEnterd is read only here, so text assigned to it later is not typed.
    textSplit = platform::ui::textCharacters(textEnterd);
    splitToDisplay.assign(textSplit.size(), std::string());
}

void SingleCharactorDisplay::onFrame() {
    if (isPrinting || stop) return;
    splitToDisplay.assign(textSplit.size(), std::string());
    startSequence(typing());
}

platform::Sequence SingleCharactorDisplay::typing() {
    isPrinting = true;
    if (textSplit.empty()) stop = true; // nothing to type: not every frame again
    for (std::size_t i = 0; i < textSplit.size(); ++i) {
        splitToDisplay[i] = textSplit[i];
        // The line is rebuilt from its first character at each step: "abc" is shown as "a", "ab",
        // "abc".
        m.clear();
        for (std::size_t k = 0; k <= i; ++k)
            m += splitToDisplay[k];
        // Set before the last wait, so stop is already true when isPrinting falls and onFrame does
        // not start the line over.
        if (i + 1 == textSplit.size()) stop = true;
        if (platform::Text* text = msgText.get()) text->text = m;
        if (platform::AudioSource* tick = typeSound.get()) tick->play();
        co_await platform::waitSeconds(displayDelay);
    }
    isPrinting = false;
}
