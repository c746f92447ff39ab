#pragma once
// The sound clips under content/audio, by name ("coin" is content/audio/coin.wav).
#include <filesystem>
#include <map>
#include <string>

namespace platform {

class AudioClips {
public:
    explicit AudioClips(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // Seconds of sound in the clip's WAV header; 0 for a clip that is missing or unreadable.
    double length(const std::string& clip);

private:
    std::filesystem::path folder_;
    std::map<std::string, double> lengths_;
};

} // namespace platform
