/*
 * Registers the robot 0 screen, handing modeselection to the shared declare as an extra.
 */
#include "frontend/customhandlingScript.h"

DECLARE_COMPONENT(customhandlingScript, SkinScreen) {
    SkinScreen::declare(type, "modeselection", &customhandlingScript::modeselection);
}
