/*
 * Ends the level when a body tagged "Player" enters the goal's trigger. The handler first takes
 * away what marks the goal (animation, renderer, minimap marker), then reads the stored play mode
 * and calls the matching completion routine on the level controller.
 */
#include "level/LevelComplete.h"

#include "level/GameManager.h"
#include "level/PlayMode.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/Contact.h"
#include "platform/render/MeshRenderer.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(LevelComplete, platform::Component) {}

namespace {
// Searches the object itself first, then each parent up to the root, and returns the nearest
// match. The result is null when the whole chain has none, so callers must test it.
template <class T> T* onSelfOrParents(platform::SceneObject& object) {
    for (platform::SceneObject* at = &object; at; at = at->parent())
        if (T* found = at->getComponent<T>()) return found;
    return nullptr;
}
} // namespace

void LevelComplete::onTriggerEntry(const platform::Contact& contact) {
    if (!contact.hasTag("Player")) return;
    if (auto* marker = onSelfOrParents<platform::AnimationController>(object())) marker->setEnabled(false);
    if (auto* renderer = onSelfOrParents<platform::MeshRenderer>(object())) renderer->setEnabled(false);
    // Reached: nothing is left to find there.
    if (auto* marker = onSelfOrParents<platform::MinimapMarker>(object())) marker->Remove();
    // The markers are already gone here, so a scene without a controller still clears the goal and
    // only the completion is skipped.
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        platform::log::warning("a goal volume has no level controller to complete the level");
        return;
    }
    // Each campaign completes through its own routine: the general one counts no TM or LM level.
    switch (Preferences::Instance().Mode()) {
    case PlayMode::TM:
        gm->LevelCompleteTM();
        break;
    case PlayMode::LM:
        gm->LevelCompleteLM();
        break;
    default:
        gm->LevelComplete();
    }
}
