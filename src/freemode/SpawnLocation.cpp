/*
 * Registers the index and its two accessors with reflection, under their own names.
 */
#include "freemode/SpawnLocation.h"

#include "platform/core/Reflection.h"

DECLARE_COMPONENT(SpawnLocation, platform::Component) {
    type.field("spawnIndex", &SpawnLocation::spawnIndex)
        .op("GetIndex", &SpawnLocation::GetIndex)
        .op("SetIndex", &SpawnLocation::SetIndex);
}
