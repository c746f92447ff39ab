/*
 * Carries voices to OpenAL through a pool of at most 64 device sources. Starting a voice uploads
 * its clip once, takes a source from the pool and plays it; later calls look the voice up by id
 * and do nothing if it is gone, as when its source was taken for another sound. A finished voice
 * moves to the draining list instead of being cut, and acquire collects its source later. A
 * successful open comes first, as the AL calls need the current context it sets up.
 */
#include "platform/audio/OpenAlOutput.h"

#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace platform {

namespace {
// Device sources are few (a few hundred at most); past this many the oldest one-off sound gives way.
constexpr std::size_t maxSources = 64;
// Full volume within this many metres of the listener, fading with distance beyond it.
constexpr float referenceDistance = 4.0f;
// With the clamped inverse model and OpenAL's default rolloff of 1, gain beyond 4 metres is 4 /
// distance: 0.5 at 8 metres. Past 150 metres it stays at about 0.027 and does not reach silence.
constexpr float maxDistance = 150.0f;

struct DeviceCloser {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
struct ContextCloser {
    void operator()(ALCcontext* context) const {
        // A context must not be current while it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};

// The device's frame is right-handed with -Z ahead; ours has +Z ahead.
void toDevice(const glm::vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
} // namespace

struct OpenAlOutput::Device {
    struct Voice {
        ALuint source = 0;
        bool loop = false;
    };

    std::unique_ptr<ALCdevice, DeviceCloser> device;
    // Declared after the device so that it is destroyed before it: the context has to go while its
    // device is still open.
    std::unique_ptr<ALCcontext, ContextCloser> context;
    std::map<std::string, ALuint, std::less<>> buffers; // by clip name; 0: the clip would not load
    std::map<VoiceId, Voice> voices;                    // oldest first
    std::vector<ALuint> draining;                       // finished voices whose sound may still be heard
    std::vector<ALuint> idle;
    std::size_t created = 0;

    // Runs while the context member is still alive. Sources go before buffers, because OpenAL
    // refuses to delete a buffer that a source still holds.
    ~Device() {
        std::vector<ALuint> all = idle;
        all.insert(all.end(), draining.begin(), draining.end());
        for (const auto& [id, voice] : voices)
            all.push_back(voice.source);
        for (ALuint s : all)
            alSourceStop(s);
        if (!all.empty()) alDeleteSources(static_cast<ALsizei>(all.size()), all.data());
        for (const auto& [name, buffer] : buffers)
            if (buffer) alDeleteBuffers(1, &buffer);
    }

    ALuint buffer(const AudioClip& clip) {
        if (auto it = buffers.find(clip.name); it != buffers.end()) return it->second;
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(b, format, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            log::warning("sound clip \"", clip.name, "\" cannot be handed to the sound device (error ", error,
                         ")");
            if (b) alDeleteBuffers(1, &b);
            b = 0;
        }
        // A failed upload is stored as 0 too, so later plays skip it without another warning.
        buffers.emplace(clip.name, b);
        return b;
    }

    bool stopped(ALuint source) const {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state != AL_PLAYING && state != AL_PAUSED;
    }

    void release(ALuint source) {
        // OpenAL rejects a buffer change on a playing source, so the stop comes first.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        idle.push_back(source);
    }

    // A free device source: an idle one, one whose sound has died away, a new one, or the oldest one-off.
    ALuint acquire() {
        // Goes backwards, so erasing an entry does not shift those still to be visited.
        for (std::size_t i = draining.size(); i-- > 0;) {
            if (!stopped(draining[i])) continue;
            release(draining[i]);
            draining.erase(draining.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // The count of created sources never falls, since released ones go to the idle list for
        // reuse.
        if (idle.empty() && created < maxSources) {
            alGetError();
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() == AL_NO_ERROR) {
                ++created;
                alSourcef(s, AL_REFERENCE_DISTANCE, referenceDistance);
                alSourcef(s, AL_MAX_DISTANCE, maxDistance);
                idle.push_back(s);
            }
        }
        // A finished voice's tail is given up before a voice that is still playing; the front one
        // finished first.
        if (idle.empty() && !draining.empty()) {
            release(draining.front());
            draining.erase(draining.begin());
        }
        if (idle.empty()) {
            auto oldest =
                std::find_if(voices.begin(), voices.end(), [](const auto& v) { return !v.second.loop; });
            // Only looping voices are left, and these are never taken; 0 tells start to give up.
            if (oldest == voices.end()) return 0;
            release(oldest->second.source);
            voices.erase(oldest);
        }
        const ALuint s = idle.back();
        idle.pop_back();
        return s;
    }
};

namespace {
void applyMix(ALuint source, const VoiceMix& mix) {
    alSourcef(source, AL_GAIN, std::max(0.0f, mix.gain));
    alSourcef(source, AL_PITCH, mix.pitch);
    alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, mix.spatial ? AL_FALSE : AL_TRUE);
    // A flat sound is placed relative to the listener at zero distance, so neither the listener's
    // place nor its facing changes it.
    ALfloat position[3] = {0, 0, 0};
    if (mix.spatial) toDevice(mix.position, position);
    alSourcefv(source, AL_POSITION, position);
}
} // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::open() {
    auto device = std::make_unique<Device>();
    device->device.reset(alcOpenDevice(nullptr));
    if (!device->device) {
        log::warning("no sound device could be opened: the game plays silently");
        return nullptr;
    }
    device->context.reset(alcCreateContext(device->device.get(), nullptr));
    if (!device->context || !alcMakeContextCurrent(device->context.get())) {
        log::warning("the sound device would not start: the game plays silently");
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    const ALCchar* name = alcGetString(device->device.get(), ALC_DEVICE_SPECIFIER);
    log::info("sound device: ", name ? name : "(unnamed)");
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(device)));
}

OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device) : device_(std::move(device)) {}

// Defined here because the header only declares Device, and unique_ptr needs the full type to
// delete it.
OpenAlOutput::~OpenAlOutput() = default;

void OpenAlOutput::start(VoiceId voice, const AudioClip& clip, const VoiceMix& mix) {
    const ALuint buffer = device_->buffer(clip);
    if (!buffer) return;
    const ALuint source = device_->acquire();
    if (!source) {
        log::warning("every sound device source holds a looping sound: \"", clip.name, "\" is not heard");
        return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    applyMix(source, mix);
    alSourcePlay(source);
    device_->voices[voice] = {source, mix.loop};
}

void OpenAlOutput::update(VoiceId voice, const VoiceMix& mix) {
    auto it = device_->voices.find(voice);
    if (it == device_->voices.end()) return;
    // Kept current because acquire reads it: a loop turned off makes the voice eligible to be
    // taken.
    it->second.loop = mix.loop;
    applyMix(it->second.source, mix);
}

void OpenAlOutput::stop(VoiceId voice) {
    auto it = device_->voices.find(voice);
    if (it == device_->voices.end()) return;
    device_->release(it->second.source);
    device_->voices.erase(it);
}

void OpenAlOutput::finish(VoiceId voice) {
    auto it = device_->voices.find(voice);
    if (it == device_->voices.end()) return;
    // Without this a looping source would never stop by itself and would sit in the draining list
    // until taken.
    alSourcei(it->second.source, AL_LOOPING, AL_FALSE);
    device_->draining.push_back(it->second.source);
    device_->voices.erase(it);
}

void OpenAlOutput::setListener(const ListenerPose& pose) {
    ALfloat position[3];
    toDevice(pose.position, position);
    alListenerfv(AL_POSITION, position);
    // OpenAL takes forward and up as one array of six; our forward (0, 0, 1) becomes (0, 0, -1).
    ALfloat orientation[6];
    toDevice(pose.forward, orientation);
    toDevice(pose.up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace platform
