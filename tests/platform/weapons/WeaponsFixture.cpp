/*
 * Registers the two test components for use in scene JSON and binds damage messages to DamageLog's
 * methods.
 */
#include "WeaponsFixture.h"

#include "platform/core/Reflection.h"

namespace testing_support {

DECLARE_COMPONENT(DamageLog, platform::Component) {
    type.op("ApplyDamage", &DamageLog::ApplyDamage).op("ReduceEnemyHealth", &DamageLog::ReduceEnemyHealth);
}

DECLARE_COMPONENT(EnableCount, platform::Component) {}

} // namespace testing_support
