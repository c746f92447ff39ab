/*
 * Fills three picture cards according to the LM level, then starts the timed build-up of the panel
 * and stops game time. The pictures are chosen before the sequence starts, so the cards already
 * hold them when they appear. The build-up waits in real time, which is why it carries on although
 * the time scale is 0.
 */
#include "story/F3Handler.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"
#include "story/RevealPanel.h"

DECLARE_COMPONENT(F3Handler, platform::Component) {
    type.field("eimg", &F3Handler::eimg)
        .field("eg", &F3Handler::eg)
        .field("et1", &F3Handler::et1)
        .field("et2", &F3Handler::et2)
        .field("arrow", &F3Handler::arrow)
        .field("croc", &F3Handler::croc)
        .field("eimg2", &F3Handler::eimg2)
        .field("eg2", &F3Handler::eg2)
        .field("et12", &F3Handler::et12)
        .field("et22", &F3Handler::et22)
        .field("arrow2", &F3Handler::arrow2)
        .field("croc2", &F3Handler::croc2)
        .field("eimg3", &F3Handler::eimg3)
        .field("eg3", &F3Handler::eg3)
        .field("et13", &F3Handler::et13)
        .field("et23", &F3Handler::et23)
        .field("arrow3", &F3Handler::arrow3)
        .field("croc3", &F3Handler::croc3)
        .field("l8img1", &F3Handler::l8img1)
        .field("l8img2", &F3Handler::l8img2)
        .field("l8img3", &F3Handler::l8img3)
        .field("l9img1", &F3Handler::l9img1)
        .field("l9img2", &F3Handler::l9img2)
        .field("l9img3", &F3Handler::l9img3)
        .field("ok", &F3Handler::ok)
        .field("ok1", &F3Handler::ok1);
}

void F3Handler::firstSet() {
    reveal::picture(eg, l8img1, "F3Handler");
    reveal::picture(eg2, l8img2, "F3Handler");
    reveal::picture(eg3, l8img3, "F3Handler");
}

void F3Handler::secondSet() {
    reveal::picture(eg, l9img1, "F3Handler");
    reveal::picture(eg2, l9img2, "F3Handler");
    reveal::picture(eg3, l9img3, "F3Handler");
}

void F3Handler::onStart() {
    const int level = Preferences::Instance().LevelMissionLM();
    // A level below 8 matches no branch and keeps the pictures the cards already have. Level 8
    // takes the croc set and level 9 the l8 set. From 10 on the l9 set is put in first, and the l8
    // set overwrites it when the draw is 1.
    if (level == 8) {
        reveal::picture(eg, croc, "F3Handler");
        reveal::picture(eg2, croc2, "F3Handler");
        reveal::picture(eg3, croc3, "F3Handler");
    } else if (level == 9) {
        firstSet();
    } else if (level >= 10) {
        secondSet();
        if (platform::Random::range(0, 2) == 1) firstSet();
    }
    // The texts go in card by card, two for each, and ok1 is passed before ok because build shows
    // it a second earlier.
    startSequence(reveal::build({eimg, eimg2, eimg3}, {arrow, arrow2, arrow3},
                                {et1, et2, et12, et22, et13, et23}, ok1, ok));
    platform::Time::setScale(0);
}
