/*
 * Registers the robot 3 screen with the fields that SkinScreen::declare adds.
 */
#include "frontend/customhandling3.h"

DECLARE_COMPONENT(customhandling3, SkinScreen) {
    SkinScreen::declare(type);
}
