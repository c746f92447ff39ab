/*
 * Registers the damage amount and its owner with reflection under their own names.
 */
#include "platform/core/DamagePack.h"

#include "platform/core/Reflection.h"

namespace platform {

DECLARE_RECORD(DamagePack) { type.field("Damage", &DamagePack::Damage).field("Owner", &DamagePack::Owner); }

} // namespace platform
