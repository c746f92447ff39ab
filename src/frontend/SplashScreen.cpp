/*
 * Registers the component and defines the coroutine, started from onStart, that loads MainMenu.
 */
#include "frontend/SplashScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(SplashScreen, platform::Component) {}

platform::Sequence SplashScreen::showThenLoad() {
    co_await platform::waitSeconds(1.0);
    platform::Engine::current().loadScene("MainMenu");
}
