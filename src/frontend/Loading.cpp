/*
 * Starts a background load, then repeats one step that moves the bar towards the reported progress
 * until the load counts as done. The last step fills the bar and only then allows the new scene to
 * take over.
 */
#include "frontend/Loading.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoad.h"
#include "platform/core/Time.h"
#include "platform/services/Tweens.h"
#include "platform/ui/Image.h"

DECLARE_COMPONENT(Loading, platform::Component) {
    type.sceneField("sceneToLoad", &Loading::sceneToLoad)
        .field("fillImag", &Loading::fillImag)
        .readOnly("progress", &Loading::progress)
        .op("_Loading", &Loading::_Loading);
}

void Loading::onStart() {
    platform::Time::setScale(1); // the bar and the waits must run even when play was paused
    async = platform::Engine::current().loadSceneInBackground(sceneToLoad);
    _Loading();
}

float Loading::progress() const { return async ? async->progress() : 0.0f; }

void Loading::_Loading() {
    if (!async) return;
    const float p = async->progress();
    platform::Image* bar = fillImag.get();
    if (!bar) platform::log::warning("the loading bar is missing from ", object().path());
    // The callbacks run later, when this component may be gone, so they hold a Ref and check it
    // instead of using a bare this.
    platform::Ref<Loading> self(this);
    if (p >= 0.9f) {
        // Loaded: a last second of bar to full, then the switch.
        auto activate = [self] {
            if (Loading* l = self.get(); l && l->async) l->async->setAllowActivation(true);
        };
        if (bar) platform::Tweens::fillAmount(*bar, 1.0f, 1.0, false, activate);
        else activate();
    } else {
        // At progress 0.4 the bar takes one second to reach 0.4, then progress is read again half
        // a second later. Without a bar, only the half second remains.
        auto again = [self] {
            if (Loading* l = self.get()) l->schedule("_Loading", 0.5);
        };
        if (bar) platform::Tweens::fillAmount(*bar, p, 1.0, false, again);
        else again();
    }
}
