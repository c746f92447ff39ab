/*
 * Registers the robot 2 screen with the fields that SkinScreen::declare adds.
 */
#include "frontend/customhandling2.h"

DECLARE_COMPONENT(customhandling2, SkinScreen) {
    SkinScreen::declare(type);
}
