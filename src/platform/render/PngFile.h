#pragma once
// Writing a picture as a PNG file, for screenshots.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// `rgb` holds width x height pixels, three bytes each, rows top down. Returns "" when the whole file is on
// disk, else what went wrong, naming the file. A failed write leaves no partial file behind.
std::string writePngFile(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint8_t>& rgb);

} // namespace platform
