#pragma once
// The deer form's health. Its boost raises the running speed only.
#include "avatar/FormHealth.h"

class DamageManagerTurtle : public WalkingFormHealth {};
