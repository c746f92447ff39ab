#include "platform/audio/AudioClips.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {

namespace {
std::uint32_t little32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t little16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

double wavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) || std::memcmp(header + 8, "WAVE", 4))
        return 0;
    std::uint32_t byteRate = 0;
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return 0;
        const std::uint32_t size = little32(chunk + 4);
        if (!std::memcmp(chunk, "fmt ", 4)) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = little32(fmt + 8);
            (void)little16(fmt);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (!std::memcmp(chunk, "data", 4)) {
            return byteRate ? static_cast<double>(size) / byteRate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}
} // namespace

double AudioClips::length(const std::string& clip) {
    auto it = lengths_.find(clip);
    if (it != lengths_.end()) return it->second;
    double seconds = 0;
    if (isSafeContentName(clip, true)) seconds = wavLength(folder_ / (clip + ".wav"));
    if (seconds <= 0) log::warning("sound clip \"", clip, "\" is missing from content/audio");
    lengths_.emplace(clip, seconds);
    return seconds;
}

} // namespace platform
