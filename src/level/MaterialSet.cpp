/*
 * Registers the record's material list with reflection under the name "materials".
 */
#include "level/MaterialSet.h"

#include "platform/core/Reflection.h"

DECLARE_RECORD(MaterialSet) { type.field("materials", &MaterialSet::materials); }
