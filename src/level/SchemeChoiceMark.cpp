/*
 * Colours its button by comparing the car's steering scheme in use with its own. It compares again
 * on enabling and on every late frame, so a scheme changed elsewhere shows without any
 * notification.
 */
#include "level/SchemeChoiceMark.h"

#include "level/CarSchemeInUse.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

DECLARE_COMPONENT(SchemeChoiceMark, platform::Component) {
    type.field("scheme", &SchemeChoiceMark::scheme)
        .field("chosenColor", &SchemeChoiceMark::chosenColor)
        .field("otherColor", &SchemeChoiceMark::otherColor);
}

void SchemeChoiceMark::onEnabled() {
    mark();
}

void SchemeChoiceMark::onLateFrame() {
    mark();
}

void SchemeChoiceMark::mark() {
    platform::Image* image = object().getComponent<platform::Image>();
    if (!image) return;
    image->color = carSchemeInUse() == scheme ? chosenColor : otherColor;
}
