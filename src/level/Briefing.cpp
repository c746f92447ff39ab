#include "level/Briefing.h"

#include "level/GameManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

namespace {
// The characters of a text, whole UTF-8 sequences each, so typing never shows half a letter.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xe  ? 3
                             : (lead >> 3) == 0x1e ? 4
                                                   : 1;
        if (i + length > text.size()) length = text.size() - i;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}
} // namespace

void Briefing::tick() {
    if (gm_.isPrinting || gm_.stop) return;
    if (gm_.textSplit.empty()) {
        gm_.stop = true; // an empty briefing is typed at once: nothing to show
        return;
    }
    gm_.splitToDisplay.assign(gm_.textSplit.size(), std::string());
    gm_.startSequence(MsgFun());
}

void Briefing::prepare(const std::string& text) {
    gm_.textEnterd = text;
    gm_.textSplit = characters(text);
    gm_.splitToDisplay.assign(gm_.textSplit.size(), std::string());
}

platform::Sequence Briefing::MsgFun() {
    gm_.isPrinting = true;
    for (std::size_t i = 0; i < gm_.textSplit.size(); ++i) {
        if (i < gm_.splitToDisplay.size()) gm_.splitToDisplay[i] = gm_.textSplit[i];
        gm_.m.clear();
        for (const std::string& c : gm_.splitToDisplay)
            gm_.m += c;
        if (i + 1 == gm_.textSplit.size()) gm_.stop = true;
        setText(gm_.msgText, gm_.m);
        if (platform::AudioSource* click = gm_.typeSound.get(); click && Preferences::Instance().Sound() != 2)
            click->play();
        co_await platform::waitRealSeconds(gm_.displayDelay);
    }
    gm_.isPrinting = false;
}
