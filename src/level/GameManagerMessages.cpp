// The HUD's transient texts: the typed briefing, the second message and the reward popup.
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
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
        if (i + length > text.size()) length = text.size() - i;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}
} // namespace

void GameManager::prepareBriefing(const std::string& text) {
    textEnterd = text;
    textSplit = characters(text);
    splitToDisplay.assign(textSplit.size(), std::string());
}

platform::Sequence GameManager::MsgFun() {
    isPrinting = true;
    for (std::size_t i = 0; i < textSplit.size(); ++i) {
        if (i < splitToDisplay.size()) splitToDisplay[i] = textSplit[i];
        m.clear();
        for (const std::string& c : splitToDisplay) m += c;
        if (i + 1 == textSplit.size()) stop = true;
        setText(msgText, m);
        if (platform::AudioSource* click = typeSound.get(); click && Preferences::Instance().Sound() != 2) click->play();
        co_await platform::waitRealSeconds(displayDelay);
    }
    isPrinting = false;
}

void GameManager::SecondMshShw(std::string x, float time) {
    setShown(secondMsg, true);
    setText(secondText, x);
    schedule("off", time); // every call hides after its own time, even a later message's
}

void GameManager::off() { setShown(secondMsg, false); }

void GameManager::scorePlus(int x) {
    if (platform::Text* popup = scoreText.get()) {
        popup->object().setActive(true);
        popup->text = "+" + std::to_string(x);
    }
    showBalances();
}
