/*
 * Prepares a panel of two enemies as the component starts. The LM mission number picks which
 * pictures and texts to set, then one reveal sequence is built for both enemies and game time is
 * stopped. The pictures and texts are set first, so they are in place when the sequence starts.
 */
#include "story/f2Handler.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"
#include "story/RevealPanel.h"

DECLARE_COMPONENT(f2Handler, platform::Component) {
    type.field("eimg", &f2Handler::eimg)
        .field("eg", &f2Handler::eg)
        .field("et1", &f2Handler::et1)
        .field("et2", &f2Handler::et2)
        .field("arrow", &f2Handler::arrow)
        .field("croc", &f2Handler::croc)
        .field("eimg2", &f2Handler::eimg2)
        .field("eg2", &f2Handler::eg2)
        .field("et12", &f2Handler::et12)
        .field("et22", &f2Handler::et22)
        .field("arrow2", &f2Handler::arrow2)
        .field("croc2", &f2Handler::croc2)
        .field("l5img1", &f2Handler::l5img1)
        .field("l5img2", &f2Handler::l5img2)
        .field("l6img1", &f2Handler::l6img1)
        .field("l6img2", &f2Handler::l6img2)
        .field("ok", &f2Handler::ok)
        .field("ok1", &f2Handler::ok1)
        .field("_name", &f2Handler::_name)
        .field("_des", &f2Handler::_des)
        .field("_name1", &f2Handler::_name1)
        .field("_des1", &f2Handler::_des1);
}

void f2Handler::onStart() {
    const char* self = "f2Handler";
    switch (Preferences::Instance().LevelMissionLM()) {
    case 4:
        reveal::picture(eg, croc, self);
        reveal::line(_name, reveal::crocName, self);
        reveal::line(_des, reveal::crocDes, self);
        reveal::picture(eg2, croc2, self);
        reveal::line(_name1, reveal::hunterName, self);
        reveal::line(_des1, reveal::hunterDes, self);
        break;
    // Missions 5 and 6 change the two pictures only, so the four texts keep what they held before.
    case 5:
        reveal::picture(eg, l5img1, self);
        reveal::picture(eg2, l5img2, self);
        break;
    case 6:
        reveal::picture(eg, l6img1, self);
        reveal::picture(eg2, l6img2, self);
        break;
    // Mission 3 lands here: nothing is replaced, yet the sequence below still starts.
    default:
        break;
    }
    // Each list puts the first enemy's objects ahead of the second's, and ok1 goes before ok, the
    // reverse of their declaration.
    startSequence(reveal::build({eimg, eimg2}, {arrow, arrow2}, {et1, et2, et12, et22}, ok1, ok));
    platform::Time::setScale(0);
}
