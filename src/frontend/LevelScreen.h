#pragma once
// What the four level screens share: numbered level buttons opened up to the campaign's unlock index,
// and a press that stores the level and goes to the loading scene. Each screen says which index it reads,
// where the pressed level goes and what it reports to analytics.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class Text;
} // namespace platform

class LevelScreen : public platform::Component {
  public:
    platform::ObjectRef dailLevelSelection, ModeSelectionPanel, loadingPanel;
    std::vector<platform::Ref<platform::Button>> Levels; // the button at j stands for level j + 1
    platform::Ref<platform::Text> userCash;

    void onStart() override;
    void PressLevel(int levelNo);
    void Back();

  protected:
    virtual int unlockIndex() const { return 0; }
    virtual void storeLevel(int /*levelNo*/) {}
    virtual std::string analyticsLabel() const { return {}; }
};
