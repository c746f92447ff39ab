#pragma once
// A marker component the city's free-mode objects carry; it has no behaviour of its own.
#include "platform/core/Component.h"

class FreeRobotHandling : public platform::Component {};
