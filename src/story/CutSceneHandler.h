#pragma once
// The opening story of the first mission level: six picture panels with a fade between them, four
// captions typed a letter at a time with their voice-overs, and a Skip button. Its end (or Skip) hands
// the level to the player: the minimap and the follow camera come on and the level controller starts.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <string>
#include <vector>

namespace platform {
class Image;
class Text;
class AudioSource;
class AnimationController;
} // namespace platform

class CutSceneHandler : public platform::Component {
  public:
    std::vector<platform::ObjectRef> cutScenes;
    platform::Ref<platform::Image> fadeImage;
    platform::Ref<platform::AnimationController> fadeAnim;
    int count = 0;
    platform::ObjectRef thirdPesonCamera;
    platform::ObjectRef MiniMapOn;
    platform::ObjectRef innerMap, mapArrowImage;
    platform::ObjectRef skipCanvas;
    platform::Ref<platform::Text> msg;
    platform::Ref<platform::AudioSource> one, two, three, four;
    platform::ObjectRef cf2, cfcanvas;
    platform::Ref<platform::Text> msgText;
    std::string textEnterd;
    std::vector<std::string> textSplit;
    std::vector<std::string> splitToDisplay;
    float displayDelay = 0.05f;
    bool isPrinting = false;
    bool stop = false;
    platform::Ref<platform::AudioSource> typeSound;

    static constexpr const char* caption1 = "After the invasion of alien robots on animal\u2019s park";
    static constexpr const char* caption2 = "Police found an injured deer that survived the alien attack";
    static constexpr const char* caption3 =
        "Police department plans to transform the deer into robot to find traces of alien robots";
    static constexpr const char* caption4 =
        "Now deer robot is sent on mission to find and destroy enemy robots";

    void onStart() override;
    void onFrame() override;

    void skipBtnFun();
    // The caption typed so far.
    const std::string& shownText() const { return m; }

  private:
    platform::Sequence StartCutScenes();
    platform::Sequence MsgFun();
    void showPanel(int index);
    platform::WaitGameTime fade();
    void fadeDone();
    void setCaption(const char* caption, const platform::Ref<platform::AudioSource>& voice, bool first);
    // Until the caption on screen is typed to its end and its voice-over has said its last word.
    bool captionHeard(const platform::Ref<platform::AudioSource>& voice) const;
    void enableMinimap();
    void handOver(int firstPlay);

    std::string m;
    platform::SequenceHandle story_;
    platform::SequenceHandle typing_;
};
