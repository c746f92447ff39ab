#pragma once
// Six small pieces that hide (or remove) their own object a fixed time after it shows: the first three at
// every showing, in real time so they work while the game is paused; the last three once per life.
#include "platform/core/Component.h"

class Falseenough : public platform::Component {
  public:
    void onEnabled() override;
};
class falsedimondaswell : public platform::Component {
  public:
    void onEnabled() override;
};
class myFalseDimondimg : public platform::Component {
  public:
    void onEnabled() override;
};
class newsetfalse : public platform::Component {
  public:
    void onStart() override;
};
class setactivefalse : public platform::Component {
  public:
    void onStart() override;
};
class setbulletfalse : public platform::Component {
  public:
    void onStart() override;
};
