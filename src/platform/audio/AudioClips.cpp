/*
 * Turns sound files into 16-bit samples held in memory and hands them out by name. A lookup goes
 * to the map first; on a miss it checks the name, then the file, then decodes, and stores the
 * outcome either way. Returned pointers last as long as the AudioClips object, since entries are
 * never erased or replaced.
 */
#include "platform/audio/AudioClips.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Log.h"

#include <sndfile.h>

namespace platform {

namespace {
// Longer than any effect or voice line; a header claiming more is damaged, not a long sound.
constexpr sf_count_t maxFrames = sf_count_t{48000} * 60 * 10;

struct FileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
} // namespace

std::unique_ptr<AudioClip> AudioClips::decode(const std::filesystem::path& file, std::string name,
                                              std::string& error) {
    // Zeroed because libsndfile expects the format field to be 0 when it opens a file for reading;
    // sf_open then fills the struct from the header.
    SF_INFO info{};
    std::unique_ptr<SNDFILE, FileCloser> handle(sf_open(file.c_str(), SFM_READ, &info));
    if (!handle) {
        // There is no handle to ask, so a null one fetches the error of the failed open.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2) {
        error = "it has " + std::to_string(info.channels) + " channels; clips are mono or stereo";
        return nullptr;
    }
    // Checked before the buffer is sized, since the frame count comes from the file: at the limit,
    // stereo already needs 57,600,000 samples.
    if (info.frames <= 0 || info.frames > maxFrames || info.samplerate <= 0) {
        error = "it holds no usable sound (" + std::to_string(info.frames) + " frames at " +
                std::to_string(info.samplerate) + " Hz)";
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = info.samplerate;
    clip->channels = info.channels;
    clip->samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    // Counts frames, not samples: a stereo file that claims 1000 frames but yields 600 is sized to
    // 2000 samples, then cut to 1200.
    const sf_count_t read = sf_readf_short(handle.get(), clip->samples.data(), info.frames);
    if (read <= 0) {
        error = std::string("its samples cannot be read: ") + sf_strerror(handle.get());
        return nullptr;
    }
    // A truncated file keeps what could be read.
    clip->samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    return clip;
}

const AudioClip* AudioClips::find(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    std::unique_ptr<const AudioClip> clip;
    const std::filesystem::path file = folder_ / (name + ".wav");
    std::error_code ec;
    if (!isSafeContentName(name, true)) {
        log::warning("sound clip \"", name, "\" is not a usable clip name");
    } else if (!std::filesystem::is_regular_file(file, ec)) {
        log::warning("sound clip \"", name, "\" is missing: no ", file.string());
    } else {
        std::string error;
        clip = decode(file, name, error);
        if (!clip)
            log::warning("sound clip \"", name, "\" cannot be decoded from ", file.string(), ": ", error);
    }
    // Missing clips are remembered too, so the warning comes once and the disk is not asked again.
    return clips_.emplace(name, std::move(clip)).first->second.get();
}

double AudioClips::length(const std::string& name) {
    const AudioClip* clip = find(name);
    return clip ? clip->seconds() : 0;
}

} // namespace platform
