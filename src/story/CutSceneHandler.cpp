/*
 * Plays a captioned picture story, then starts the level; when the stored story counter is not 1,
 * onStart goes straight to play. Two sequences run side by side: StartCutScenes changes panels and
 * sets captions, while MsgFun, started from onFrame, types the current caption. They meet in two
 * flags: setCaption lowers stop for each caption after the first, MsgFun raises it at the last
 * letter, and captionHeard reads it before the story moves on. The story's end and the Skip button
 * both leave through handOver.
 */
#include "story/CutSceneHandler.h"

#include "level/GameManager.h"
#include "level/PlayMode.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/minimap/MinimapController.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"
#include "story/StoryCommon.h"
#include "story/initialstoyhandlerscript.h"

#include <algorithm>

DECLARE_COMPONENT(CutSceneHandler, platform::Component) {
    type.field("cutScenes", &CutSceneHandler::cutScenes)
        .field("fadeImage", &CutSceneHandler::fadeImage)
        .field("fadeAnim", &CutSceneHandler::fadeAnim)
        .field("count", &CutSceneHandler::count)
        .field("thirdPesonCamera", &CutSceneHandler::thirdPesonCamera)
        .field("MiniMapOn", &CutSceneHandler::MiniMapOn)
        .field("innerMap", &CutSceneHandler::innerMap)
        .field("mapArrowImage", &CutSceneHandler::mapArrowImage)
        .field("skipCanvas", &CutSceneHandler::skipCanvas)
        .field("msg", &CutSceneHandler::msg)
        .field("one", &CutSceneHandler::one)
        .field("two", &CutSceneHandler::two)
        .field("three", &CutSceneHandler::three)
        .field("four", &CutSceneHandler::four)
        .field("cf2", &CutSceneHandler::cf2)
        .field("cfcanvas", &CutSceneHandler::cfcanvas)
        .field("msgText", &CutSceneHandler::msgText)
        .field("textEnterd", &CutSceneHandler::textEnterd)
        .field("textSplit", &CutSceneHandler::textSplit)
        .field("splitToDisplay", &CutSceneHandler::splitToDisplay)
        .field("displayDelay", &CutSceneHandler::displayDelay)
        .field("isPrinting", &CutSceneHandler::isPrinting)
        .field("stop", &CutSceneHandler::stop)
        .field("typeSound", &CutSceneHandler::typeSound)
        .op("skipBtnFun", &CutSceneHandler::skipBtnFun);
}

namespace {
platform::PreferencesStore& cutSceneStore() {
    return platform::Engine::current().require<platform::PreferencesStore>();
}
void showImage(const platform::ObjectRef& ref) {
    platform::SceneObject* o = ref.get();
    if (!o) return;
    o->setActive(true);
    if (auto* picture = o->getComponent<platform::Image>()) picture->setEnabled(true);
}
} // namespace

void CutSceneHandler::onStart() {
    if (Preferences::Instance().Mode() != PlayMode::Mission) return;
    // The story's waits run in game time, so a scale left at 0 would hold it on its first panel.
    platform::Time::setScale(1);
    story::show(cfcanvas, false);
    if (cutSceneStore().getInt(PreferenceKeys::StoryCounter) == 1) {
        story::show(cf2, false);
        story::show(skipCanvas, true);
        story_ = startSequence(StartCutScenes());
    } else {
        story::show(cf2, true);
        enableMinimap();
        story::show(thirdPesonCamera, true);
        if (GameManager* gm = story::levelController("the opening story")) gm->LateStart();
    }
}

// Shows one panel and hides the others. An index outside cutScenes hides them all and warns, and
// the story runs on without a picture.
void CutSceneHandler::showPanel(int index) {
    for (std::size_t i = 0; i < cutScenes.size(); ++i)
        story::show(cutScenes[i], static_cast<int>(i) == index);
    if (index < 0 || static_cast<std::size_t>(index) >= cutScenes.size())
        platform::log::warning(object().path(), ":CutSceneHandler: no story panel ", index, " (",
                               cutScenes.size(), " in cutScenes)");
}

// Raises the flag at once and returns a wait for the caller to co_await. Without that wait
// fadeDone would lower the flag in the same step, before the controller could act on it.
platform::WaitGameTime CutSceneHandler::fade() {
    if (platform::Image* image = fadeImage.get()) image->object().setActive(true);
    if (platform::AnimationController* anim = fadeAnim.get()) anim->setBool("fade", true);
    return platform::waitSeconds(0.001);
}

void CutSceneHandler::setCaption(const char* caption, const platform::Ref<platform::AudioSource>& voice,
                                 bool first) {
    // A caption still being typed gives way: the new one is typed from its first letter, never from the
    // middle of the old one's.
    if (typing_.running()) {
        stopSequence(typing_);
        // A stopped sequence does not reach its own last line, which lowers this flag; left true,
        // it would keep onFrame from typing the new caption.
        isPrinting = false;
    }
    textEnterd = caption;
    textSplit = platform::ui::textCharacters(textEnterd);
    splitToDisplay.assign(textSplit.size(), std::string());
    if (!first) stop = false;
    // The text is set before this return, so with sound off captions are still typed, and
    // captionHeard waits for the letters alone.
    if (story::soundOff()) return;
    if (platform::AudioSource* source = voice.get())
        source->play();
    else
        platform::log::warning(object().path(), ":CutSceneHandler: a caption has no voice-over source");
}

// Each fade is undone as the next step begins.
void CutSceneHandler::fadeDone() {
    if (platform::AnimationController* anim = fadeAnim.get()) anim->setBool("fade", false);
}

// Typing counts as running for one displayDelay after stop is raised, so the last letter has that
// long on screen. An empty voice drops the sound condition.
bool CutSceneHandler::captionHeard(const platform::Ref<platform::AudioSource>& voice) const {
    const platform::AudioSource* source = voice.get();
    return stop && !typing_.running() && !(source && source->playing());
}

// A picture shows at least its own time; a new caption also waits for the one before it to be read and
// heard to its end, so no caption or voice-over is cut off by the next.
platform::Sequence CutSceneHandler::StartCutScenes() {
    co_await platform::waitSeconds(0);
    showPanel(count);
    setCaption(caption1, one, true);
    co_await platform::waitSeconds(2);
    while (!captionHeard(one))
        co_await platform::nextFrame();
    ++count;
    co_await fade();
    fadeDone();
    showPanel(count);
    setCaption(caption2, two, false);
    co_await platform::waitSeconds(5);
    while (!captionHeard(two))
        co_await platform::nextFrame();
    ++count;
    co_await fade();
    fadeDone();
    showPanel(count);
    // This caption spans three panels, indexes 2 to 4 when count starts at 0: the pictures change
    // after 3 and then 6 seconds while typing and voice run on, and captionHeard is asked only on
    // the third of them.
    setCaption(caption3, three, false);
    co_await platform::waitSeconds(3);
    ++count;
    co_await fade();
    fadeDone();
    showPanel(count);
    co_await platform::waitSeconds(6);
    ++count;
    co_await fade();
    fadeDone();
    showPanel(count);
    co_await platform::waitSeconds(5);
    while (!captionHeard(three))
        co_await platform::nextFrame();
    ++count;
    co_await fade();
    fadeDone();
    showPanel(count);
    setCaption(caption4, four, false);
    co_await platform::waitSeconds(4);
    // The last voice-over may run on past the story's end; its caption is read to the end.
    while (!captionHeard({}))
        co_await platform::nextFrame();
    handOver(1);
}

void CutSceneHandler::onFrame() {
    // isPrinting keeps a second typing run from starting beside the first; stop keeps a finished
    // caption from being typed again.
    if (isPrinting || stop) return;
    splitToDisplay.assign(textSplit.size(), std::string());
    typing_ = startSequence(MsgFun());
}

platform::Sequence CutSceneHandler::MsgFun() {
    isPrinting = true;
    // Letters come at displayDelay apart in game time, however long a frame lasts: a frame that lasts
    // several delays types several letters, so a slow device types each caption within its picture's time.
    const double begun = platform::Time::sinceStart();
    std::size_t i = 0;
    while (i < textSplit.size()) {
        std::size_t due = textSplit.size();
        // With a displayDelay of 0.05 and 0.12 seconds gone, the division is cut to 2 and the
        // added 1 makes 3 letters due. A delay of 0 or less types the whole caption in one pass.
        if (displayDelay > 0)
            due = static_cast<std::size_t>((platform::Time::sinceStart() - begun) / displayDelay) + 1;
        // At least one new letter a pass, so the loop advances even if the clock has not moved. i
        // is below the size here, so the bounds cannot cross, as std::clamp requires.
        due = std::clamp(due, i + 1, textSplit.size());
        if (splitToDisplay.size() < textSplit.size()) splitToDisplay.resize(textSplit.size());
        for (; i < due; ++i)
            splitToDisplay[i] = textSplit[i];
        m.clear();
        for (std::size_t k = 0; k < i; ++k)
            m += splitToDisplay[k];
        if (platform::Text* text = msgText.get()) text->text = m;
        // Raised before isPrinting falls: were both false between the two, onFrame would type the
        // same caption over again.
        if (i == textSplit.size()) stop = true;
        co_await platform::waitSeconds(displayDelay);
    }
    isPrinting = false;
}

// Used on both ways into play, with or without the story. Images and controller are handled apart,
// so one missing does not keep the others off.
void CutSceneHandler::enableMinimap() {
    showImage(innerMap);
    showImage(mapArrowImage);
    platform::SceneObject* holder = MiniMapOn.get();
    auto* minimap = holder ? holder->getComponentInChildren<platform::MinimapController>(true) : nullptr;
    if (minimap)
        minimap->setEnabled(true);
    else
        platform::log::warning(object().path(), ":CutSceneHandler: no minimap controller on MiniMapOn");
}

// Stores firstPlay as 1 when the story ran to its end and 5 when it was skipped, before the story
// panel handler is called. cfcanvas, hidden in onStart, comes back here.
void CutSceneHandler::handOver(int firstPlay) {
    story::showAll(cutScenes, false);
    if (platform::Image* image = fadeImage.get()) image->object().setActive(false);
    story::show(skipCanvas, false);
    enableMinimap();
    story::show(thirdPesonCamera, true);
    if (GameManager* gm = story::levelController("the opening story")) gm->LateStart();
    story::show(cfcanvas, true);
    cutSceneStore().setInt(PreferenceKeys::FirstPlay, firstPlay);
    if (initialstoyhandlerscript* panels = initialstoyhandlerscript::instance.get())
        panels->displaystory();
    else
        platform::log::warning(object().path(),
                               ":CutSceneHandler: no story panel handler to show the mode's panel");
}

void CutSceneHandler::skipBtnFun() {
    // Once the story is over (or was skipped) the level has started: a second Skip starts nothing.
    if (!story_.running()) return;
    // Stopped before handing over, or the story would go on changing panels and call handOver a
    // second time at its end.
    stopSequence(story_);
    // Skipped, the story is silent at once: the voice-over under way stops too.
    for (const auto* voice : {&one, &two, &three, &four})
        if (platform::AudioSource* source = voice->get()) source->stop();
    handOver(5);
}
