/*
 * Starts the single-enemy panel: on LM mission 2 it sets the picture and both texts, and on every
 * mission it hands the panel's objects to the reveal sequence and stops game time.
 */
#include "story/f1handler.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"
#include "story/RevealPanel.h"

DECLARE_COMPONENT(f1handler, platform::Component) {
    type.field("eimg", &f1handler::eimg)
        .field("eg", &f1handler::eg)
        .field("et1", &f1handler::et1)
        .field("et2", &f1handler::et2)
        .field("arrow", &f1handler::arrow)
        .field("croc", &f1handler::croc)
        .field("ok", &f1handler::ok)
        .field("ok1", &f1handler::ok1)
        .field("_name", &f1handler::_name)
        .field("_des", &f1handler::_des);
}

void f1handler::onStart() {
    if (Preferences::Instance().LevelMissionLM() == 2) {
        reveal::picture(eg, croc, "f1handler");
        reveal::line(_name, reveal::crocName, "f1handler");
        reveal::line(_des, reveal::crocDes, "f1handler");
    }
    startSequence(reveal::build({eimg}, {arrow}, {et1, et2}, ok1, ok));
    // This class does not set the scale back; enabletime in initialstoyhandlerscriptLm returns it
    // to 1.
    platform::Time::setScale(0);
}
