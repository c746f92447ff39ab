#include "opponents/DoorAnimHandler.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(DoorAnimHandler, platform::Component) {
    type.field("animController", &DoorAnimHandler::animController)
        .field("mmDoorAnim", &DoorAnimHandler::mmDoorAnim)
        .op("SetAnimStatusTrue", &DoorAnimHandler::SetAnimStatusTrue)
        .op("SetAnimStatusFalse", &DoorAnimHandler::SetAnimStatusFalse)
        .op("ToResetMMDoor", &DoorAnimHandler::ToResetMMDoor);
}

namespace {
platform::AnimationController* doorController(const platform::Ref<platform::AnimationController>& ref,
                                              const platform::Component& owner, const char* field) {
    if (auto* c = ref.get()) return c;
    platform::log::warning(owner.object().path(), ":DoorAnimHandler: ", field, " is empty");
    return nullptr;
}
} // namespace

void DoorAnimHandler::SetAnimStatusTrue() {
    if (auto* c = doorController(animController, *this, "animController")) c->setEnabled(true);
}

void DoorAnimHandler::SetAnimStatusFalse() {
    if (auto* c = doorController(animController, *this, "animController")) c->setEnabled(false);
}

void DoorAnimHandler::ToResetMMDoor() {
    // Off and on again, as the menu door's loop expects. Our controllers keep their place while switched
    // off, so it is also loaded afresh, which puts it back at the start of its entry state.
    if (auto* c = doorController(mmDoorAnim, *this, "mmDoorAnim")) {
        c->setEnabled(false);
        c->setEnabled(true);
        if (!c->controller().empty()) c->setController(c->controller());
    }
}
