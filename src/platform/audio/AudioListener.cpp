/*
 * Tells the audio service when this component goes on or off, so the service's list of listeners
 * follows it; without that service it does nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace platform {

DECLARE_COMPONENT(AudioListener, Component) {}

void AudioListener::onEnabled() {
    if (auto* service = Engine::current().service<AudioService>()) service->listenerEnabled(*this);
}

void AudioListener::onDisabled() {
    if (auto* service = Engine::current().service<AudioService>()) service->listenerDisabled(*this);
}

} // namespace platform
