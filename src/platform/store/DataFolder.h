#pragma once
// Where the game keeps files that belong to the player: preferences, saves.
#include <filesystem>
#include <string>

namespace platform {

// $XDG_DATA_HOME/stagshift when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/stagshift.
// A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
std::filesystem::path defaultDataFolder();

// A lock on a data folder, held from construction to destruction, so that a second game started on the same
// folder can tell and keep away from the first one's files. It is an flock() on "stagshift.lock" in the
// folder: the system drops it when the game ends in any way, kill -9 included, so it is never left stale.
class DataFolderLock {
  public:
    enum class State {
        Held,         // ours for as long as this object lives
        TakenByOther, // another game on this machine holds it
        NotPossible,  // the lock file cannot be created or locked (a folder that is not writable)
    };

    static constexpr const char* fileName = "stagshift.lock";

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Unless held: a sentence naming the lock file and what stands in the way.
    const std::string& problem() const { return problem_; }

  private:
    int fd_ = -1;
    State state_ = State::NotPossible;
    std::string problem_;
};

} // namespace platform
