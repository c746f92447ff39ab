/*
 * Keeps one process-wide flag that the audio service reads in its constructor.
 */
#include "platform/audio/Audio.h"

namespace platform::Audio {

namespace {
bool silentChosen = false;
}

void useSilentBackend(bool silent) {
    silentChosen = silent;
}
bool silentBackendChosen() {
    return silentChosen;
}

} // namespace platform::Audio
