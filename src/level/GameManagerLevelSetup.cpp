// Setting up the current level: which avatar form starts, and whether the briefing is typed.
#include "level/GameManager.h"

#include "level/PlayMode.h"
#include "progress/Preferences.h"

void GameManager::LevelMsgInitializer() {
    const int mode = Preferences::Instance().Mode();
    if (mode == PlayMode::TM) {
        // Deer levels; their briefing is not typed.
        setShown(deerPlayer, true);
        setShown(Player, false);
        return;
    }
    setShown(Player, true);
    isPrinting = false;
}
