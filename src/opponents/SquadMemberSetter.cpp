/*
 * Passes the list of followers to the captain in a single call at creation. Both come from the
 * reflected fields, so they have to be filled in before onCreate runs; without a captain the list
 * goes nowhere.
 */
#include "opponents/SquadMemberSetter.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/squad/FormationFollower.h"
#include "platform/squad/SquadCaptain.h"

DECLARE_COMPONENT(SquadMemberSetter, platform::Component) {
    type.field("captain", &SquadMemberSetter::captain).field("squadMembers", &SquadMemberSetter::squadMembers);
}

void SquadMemberSetter::onCreate() {
    if (platform::SquadCaptain* c = captain.get())
        c->setSquad(squadMembers);
    else
        platform::log::warning(object().path(), ":SquadMemberSetter: no captain to give the squad to");
}
