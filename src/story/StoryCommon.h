#pragma once
// Small steps the story pieces share: showing a referenced object (skipped when the reference is empty),
// the sound setting, and the level controller's start.
#include "platform/core/Handles.h"

#include <string>
#include <vector>

class GameManager;

namespace story {

void show(const platform::ObjectRef& ref, bool shown);
void showAll(const std::vector<platform::ObjectRef>& refs, bool shown);
// The sound setting is 2: the player turned sound off.
bool soundOff();
// The level controller, or a logged warning naming who wanted it.
GameManager* levelController(const char* who);

} // namespace story
