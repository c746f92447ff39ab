#pragma once
// The sound clips under content/audio, by name ("coin" is content/audio/coin.wav): decoded once, on first
// use, and kept for the engine's life.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    int sampleRate = 0;
    int channels = 0;                  // 1 or 2
    std::vector<std::int16_t> samples; // interleaved when stereo

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    // Seconds of sound at pitch 1.
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

class AudioClips {
  public:
    explicit AudioClips(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // nullptr, with one warning per name, for a clip that is missing or cannot be decoded.
    const AudioClip* find(const std::string& name);
    // Seconds of sound at pitch 1; 0 for a missing clip.
    double length(const std::string& name);

    // Decodes one sound file (any format the decoder reads, mono or stereo). nullptr with the reason in
    // `error` when it cannot.
    static std::unique_ptr<AudioClip> decode(const std::filesystem::path& file, std::string name,
                                             std::string& error);

  private:
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<const AudioClip>, std::less<>> clips_; // nullptr: missing
};

} // namespace platform
