#pragma once
// Which output the audio service of each new engine uses. Headless engines are always silent; a windowed
// one opens the sound device unless told otherwise here (offscreen runs, say). Silent or not, every source
// keeps the same play state and every play is recorded in the event log.
namespace platform::Audio {

// Applies to engines created after the call.
void useSilentBackend(bool silent = true);
bool silentBackendChosen();

} // namespace platform::Audio
