/*
 * Encodes the picture into memory, then writes it out in one piece, checking the write, the flush
 * and the close for failure. Encoding comes before opening, so a picture that cannot be encoded
 * leaves an existing file untouched.
 */
#include "platform/render/PngFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

std::string writePngFile(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint8_t>& rgb) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return "cannot write " + file.string() + ": no picture to write";
    // Encoded in memory first: stb's own file writing does not report a full disk.
    std::string png;
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 3, rgb.data(), width * 3))
        return "cannot write " + file.string() + ": the picture could not be encoded";
    std::unique_ptr<std::FILE, CloseFile> out(std::fopen(file.c_str(), "wb"));
    if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);
    // fwrite can come up short without setting errno, so it is cleared first; otherwise an older
    // error could be reported.
    errno = 0;
    bool written = std::fwrite(png.data(), 1, png.size(), out.get()) == png.size();
    written = std::fflush(out.get()) == 0 && written;
    const int writeError = errno;
    // release() gives up ownership so that CloseFile does not close the file a second time. errno
    // was saved above because fclose may overwrite it.
    written = std::fclose(out.release()) == 0 && written;
    if (written) return {};
    const std::string reason = std::strerror(writeError ? writeError : errno ? errno : EIO);
    // A regular file cut short is no picture; a device (/dev/full) is left alone.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    return "cannot write " + file.string() + ": " + reason;
}

} // namespace platform
