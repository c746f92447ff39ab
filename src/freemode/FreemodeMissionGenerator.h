#pragma once
// A mission giver standing in the free-mode city: stepping on it shows its briefing (robots, cars and
// snipers to destroy) and starts its time limit; once any giver's mission is accepted, every giver leaves.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <string>

class FreemodeMissionGenerator : public platform::Component {
  public:
    // A giver's mission is running; shared by every giver and the level controller.
    static bool MissionActive;

    int KillEnemise = 0;
    int destroyCars = 0;
    int destroySnipers = 0;
    float time = 60.0f;
    platform::ObjectRef missionDialogue;
    platform::ObjectRef spwnPointObject;
    std::string killEnemiestxt, desteroyCarstxt, destroySniperstxt;

    void onStart() override;
    void onFrame() override;
    void onTriggerEntry(const platform::Contact& contact) override;
    void onTriggerExit(const platform::Contact& contact) override;
    void onDestroy() override;
};
