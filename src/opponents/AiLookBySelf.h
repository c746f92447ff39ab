#pragma once
// A marker the level designer leaves on some opponents; it does nothing by itself.
#include "platform/core/Component.h"

class AiLookBySelf : public platform::Component {};
