/*
 * Registers the robot 1 screen with the fields that SkinScreen::declare adds.
 */
#include "frontend/customhandling1.h"

DECLARE_COMPONENT(customhandling1, SkinScreen) {
    SkinScreen::declare(type);
}
