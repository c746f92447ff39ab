/*
 * Registers objectOff by name so that scene bindings can call it.
 */
#include "level/scoreOff.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(scoreOff, platform::Component) { type.op("objectOff", &scoreOff::objectOff); }
