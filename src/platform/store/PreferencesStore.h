#pragma once
// The preferences store: a persistent map from string keys to integers and floats, kept in one SQLite
// file. Reads come from memory (some callers read every frame); every write goes to disk before it
// returns, or, inside a group, with the rest of the group at its end. When the file cannot be written
// (see the constructor) the same calls answer the same way from memory, for the run only. Used from the
// main loop only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class DataFolderLock;

class PreferencesStore {
  public:
    // Opens or creates the store at `file` (creating parent folders) and locks its folder for as long as it
    // lives. A file that is not a database, fails SQLite's integrity check, or holds a table of the wrong
    // shape is renamed aside to "<file>.bad-YYYYMMDD-HHMMSS" (its -wal/-shm companions too; "-2", "-3"... is
    // appended when that name is taken), a warning names both paths, and the store starts empty.
    // Problems that are not the file's fault (a folder or file the player may not write or read, a folder
    // locked by another game, a file SQLite cannot open for want of access) leave every file where it is:
    // the store then runs in memory for this run, starting from what could still be read, and says why in
    // notSavedReason(). Never throws for a bad file or folder.
    explicit PreferencesStore(std::filesystem::path file);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int getInt(std::string_view key) const;     // 0 when absent or when the key holds a float
    float getFloat(std::string_view key) const; // 0.0 when absent or when the key holds an integer
    bool hasKey(std::string_view key) const;
    std::vector<std::string> keys() const;        // sorted
    void setInt(std::string_view key, int value); // on disk before it returns (unless inside a group)
    // A key holds one type: the last write decides. NaN cannot be stored and is refused with a warning.
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Everything committed so far is durable when it returns. Writes of a group still open are not
    // committed: they land together at the group's end.
    void flush();

    // Writes between beginGroup and the matching endGroup commit as one transaction at endGroup:
    // after a crash either all of them are on disk or none. Groups nest; the outermost one commits.
    void beginGroup();
    void endGroup();

    class Group {
      public:
        explicit Group(PreferencesStore& s);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

      private:
        PreferencesStore& store_;
    };

    const std::filesystem::path& file() const;
    // Where a bad file was moved on open, if one was.
    const std::optional<std::filesystem::path>& movedAside() const;

    // False while changes are kept in memory only: from the start (see the constructor) or since the file
    // was lost during the run. Reads and writes then behave as before, they only do not outlive the run.
    bool persistent() const;
    // Why changes are not saved: a sentence naming the file or folder and the cause; empty while persistent.
    const std::string& notSavedReason() const;
    // Another game holds the data folder: this one must not write there.
    bool heldByAnotherGame() const;

    // How a failed open is answered: a file at fault is moved aside and replaced by a fresh one; any other
    // failure keeps every file in place and runs in memory.
    enum class OpenFailure { BadFile, NotSaved };
    struct Access {
        bool exists = false;
        bool regularFile = false;
        bool readable = false;       // the player may read the file
        bool writable = false;       // and write it
        bool folderWritable = false; // and create files beside it (SQLite's -wal and -shm)
    };
    // `sqliteCode` is the (extended) result code of the failing call.
    static OpenFailure judgeOpenFailure(int sqliteCode, const Access& access);
    static Access accessOf(const std::filesystem::path& file);

  private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    using Value = std::variant<int, float>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    enum class OpenOutcome { Ready, BadFile, NotSaved };

    OpenOutcome open(std::string& reason);
    void keepInMemory(std::string reason);
    void readWhatIsThere();
    void checkFile();
    void loadCache();
    Statement prepare(const char* sql);
    std::string queryText(const char* sql);
    void execute(const char* sql);
    void closeDatabase();
    bool moveAside(const std::string& reason);

    void put(std::string_view key, Value value);
    bool databaseWritable();
    bool stillInPlace();
    bool run(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key = {});
    void saveValue(std::string_view key, const Value& value);
    void rollbackOpenTransaction();

    std::filesystem::path file_;
    std::optional<std::filesystem::path> movedAside_;
    std::unique_ptr<DataFolderLock> lock_;
    std::string notSavedReason_;
    bool heldByAnotherGame_ = false;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
    int groupDepth_ = 0;
    bool groupFailed_ = false; // a write of the open group failed: the rest of it stays in memory only

    // Declared before the statements so they are finalized first.
    Database db_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
};

} // namespace platform
