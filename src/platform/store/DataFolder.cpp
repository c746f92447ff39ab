#include "platform/store/DataFolder.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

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

namespace {

// The holder writes its process id into the lock file, so a second game can say who holds the folder.
std::string holderOf(int fd) {
    std::array<char, 32> text{};
    const ssize_t got = pread(fd, text.data(), text.size() - 1, 0);
    if (got <= 0) return {};
    std::string id(text.data(), static_cast<std::size_t>(got));
    id.erase(std::find_if(id.begin(), id.end(), [](char c) { return c < '0' || c > '9'; }), id.end());
    return id;
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / fileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A lock file left by another user of the folder can still be locked through a read-only descriptor.
    if (fd_ < 0 && errno == EACCES) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) {
        problem_ = "cannot open or create the lock file " + file.string() + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    do {
        result = flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            state_ = State::TakenByOther;
            const std::string holder = holderOf(fd_);
            problem_ = "another game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                       " is running on the data folder " + folder.string() + " and holds " + file.string();
        } else {
            problem_ = "cannot lock " + file.string() + ": " + std::strerror(error);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    const std::string id = std::to_string(getpid()) + "\n";
    // Only a courtesy for the message above: the lock holds whether or not this lands.
    [[maybe_unused]] const bool noted =
        ftruncate(fd_, 0) == 0 && pwrite(fd_, id.data(), id.size(), 0) == static_cast<ssize_t>(id.size());
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace platform
