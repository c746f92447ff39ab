#pragma once
// The powers overview panel: each power shows its lock placeholder until earned (by the mission level, in
// the TM campaign and free mode at once, or for good once its flag is stored). Tapping a power shows its
// detail panel alone; while the power is still locked, its note (`lockNotes`: when it unlocks, one per power in
// the order of the powers table) shows in place of the detail, so a locked badge says why it is locked.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

class DummyPowerHandler : public platform::Component {
  public:
    platform::ObjectRef robotmisslepanel, dummyRmissle;
    platform::ObjectRef robotfootepanel, dummyRfoot;
    platform::ObjectRef deerheadpanel, dummydeerhead;
    platform::ObjectRef deerjumppanel, dummydeerjump;
    platform::ObjectRef deermisslepanel, dummydeermissle;
    platform::ObjectRef carmisslepanel, dummyCarMissle;
    std::vector<platform::ObjectRef> lockNotes; // robot missile, robot foot, car missile, deer head, jump, missile

    void onEnabled() override;

    void OnClickRMissle();
    void OnClickRfoot();
    void onclickcarmissle();
    void onclickdeerhead();
    void onclickdeerjump();
    void onclickdeermissle();

  private:
    void showOnly(const platform::ObjectRef& panel) const;
};
