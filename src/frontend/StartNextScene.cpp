/*
 * Loads MainMenu from a coroutine that reads its delay from the registered field
 * mPlaySceneInSeconds once, as the wait begins.
 */
#include "frontend/StartNextScene.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(StartNextScene, platform::Component) {
    type.field("mPlaySceneInSeconds", &StartNextScene::mPlaySceneInSeconds);
}

platform::Sequence StartNextScene::PlayScene() {
    co_await platform::waitSeconds(mPlaySceneInSeconds);
    platform::Engine::current().loadScene("MainMenu");
}
