#include "platform/store/DataFolder.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr const char* gameFolderName = "stagshift";

// HOME first, as the user may point it elsewhere; the password database covers sessions started without it.
std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;

    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0')
        return found->pw_dir;

    std::error_code ignored;
    std::filesystem::path fallback = std::filesystem::temp_directory_path(ignored);
    if (fallback.empty()) fallback = "/tmp";
    log::warning("no home folder is known (HOME is unset); keeping player data under ", fallback.string());
    return fallback;
}

} // namespace

std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / gameFolderName;
        log::warning("XDG_DATA_HOME is not an absolute path (", xdg, "); ignoring it");
    }
    return homeFolder() / ".local" / "share" / gameFolderName;
}

} // namespace platform
