#pragma once
// Marks the skin screens' Buy buttons; it has no fields and does nothing of its own.
#include "platform/core/Component.h"

class buyBtnAnimation : public platform::Component {};
