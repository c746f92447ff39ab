#include "platform/store/PreferencesStore.h"

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A file locked by another process gets this long before we give up on it.
constexpr int busyTimeoutMilliseconds = 2000;

// Companions SQLite keeps beside the database; they move aside with it so the pair can still be opened.
constexpr std::array<const char*, 3> companionSuffixes{"-wal", "-shm", "-journal"};

// Why opening failed, with SQLite's result code; judgeOpenFailure decides whose fault it was.
struct OpenError {
    int code;
    std::string message;
};

OpenError sqliteFailure(sqlite3* db, int code) {
    return {code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// What SQLite could read but we would never have written.
OpenError badFile(std::string message) {
    return {SQLITE_CORRUPT, std::move(message)};
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr
               ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string();
}

bool sameWord(const std::string& a, const char* b) {
    return sqlite3_stricmp(a.c_str(), b) == 0;
}

// SQLite binds a null pointer as NULL, and an empty string_view may carry one.
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

bool present(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool anyPresent(const std::string& base) {
    return present(base) || std::any_of(companionSuffixes.begin(), companionSuffixes.end(),
                                        [&](const char* suffix) { return present(base + suffix); });
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

} // namespace

void PreferencesStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void PreferencesStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferencesStore::PreferencesStore(std::filesystem::path file) : file_(std::move(file)) {
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        std::error_code ignored;
        keepInMemory(fs::exists(folder, ignored) || error == std::errc::not_a_directory
                         ? "the data folder " + folder.string() + " is not a folder or lies under a file"
                         : "the data folder " + folder.string() + " cannot be created: " + error.message());
        return;
    }

    // Before anything is opened: a second game must not touch the first one's files, not even to check them.
    lock_ = std::make_unique<DataFolderLock>(folder);
    if (lock_->state() != DataFolderLock::State::Held) {
        heldByAnotherGame_ = lock_->state() == DataFolderLock::State::TakenByOther;
        keepInMemory(lock_->problem());
        readWhatIsThere();
        return;
    }

    // SQLite would open what it may only read and fail each save later: ask first.
    if (const Access access = accessOf(file_); !access.folderWritable) {
        keepInMemory("the data folder " + folder.string() + " is not writable by this user");
        readWhatIsThere();
        return;
    } else if (access.exists && access.regularFile && (!access.readable || !access.writable)) {
        keepInMemory(file_.string() + " may not be " + (access.readable ? "written" : "read") +
                     " by this user");
        readWhatIsThere();
        return;
    }

    std::string reason;
    switch (open(reason)) {
    case OpenOutcome::Ready:
        return;
    case OpenOutcome::NotSaved:
        keepInMemory(file_.string() + " cannot be opened for writing (" + reason + ")");
        readWhatIsThere();
        return;
    case OpenOutcome::BadFile:
        break;
    }

    if (!moveAside(reason)) {
        keepInMemory(file_.string() + " is unusable (" + reason + ") and cannot be moved aside");
        return;
    }
    if (open(reason) != OpenOutcome::Ready)
        keepInMemory("a fresh " + file_.string() + " cannot be created (" + reason + ")");
}

void PreferencesStore::keepInMemory(std::string reason) {
    notSavedReason_ = std::move(reason);
}

// A store this run may not write can still show the player's progress: read it once, through a read-only
// connection that leaves the file, its companions and any other game's work as they are.
void PreferencesStore::readWhatIsThere() {
    const Access access = accessOf(file_);
    if (!access.exists || !access.regularFile || !access.readable) return;
    // A read-only open of a WAL database needs a -shm it can use; without a -wal beside the file everything
    // is in the file itself, and SQLite may then read it as it stands.
    std::string name = file_.string();
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        db_.reset(raw);
        if (code == SQLITE_OK) {
            sqlite3_extended_result_codes(db_.get(), 1);
            sqlite3_busy_timeout(db_.get(), busyTimeoutMilliseconds);
            try {
                checkFile();
                loadCache();
                db_.reset();
                return;
            } catch (const OpenError&) {
                cache_.clear();
            }
        }
        db_.reset();
        if (attempt > 0 || present(file_.string() + "-wal")) return;
        std::string uri = "file:";
        for (const char c : file_.string()) {
            if (c == '%' || c == '?' || c == '#') {
                static constexpr char hex[] = "0123456789ABCDEF";
                uri += '%';
                uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
                uri += hex[static_cast<unsigned char>(c) & 0xf];
            } else {
                uri += c;
            }
        }
        name = uri + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
}

PreferencesStore::OpenFailure PreferencesStore::judgeOpenFailure(int sqliteCode, const Access& access) {
    // Something other than a file where the store should be (a folder, a socket) was not put there by the
    // player's progress; set it aside.
    if (access.exists && !access.regularFile) return OpenFailure::BadFile;
    switch (sqliteCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return OpenFailure::BadFile;
    default:
        break;
    }
    // From here on SQLite could not look inside: unless we may read and write, nothing says the file is bad.
    if (!access.folderWritable || (access.exists && (!access.readable || !access.writable)))
        return OpenFailure::NotSaved;
    switch (sqliteCode & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_AUTH:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
        return OpenFailure::NotSaved;
    default:
        return OpenFailure::BadFile;
    }
}

PreferencesStore::Access PreferencesStore::accessOf(const fs::path& file) {
    Access access;
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    access.exists = !error && fs::exists(status);
    access.regularFile = access.exists && fs::is_regular_file(status);
    access.readable = access.exists && ::access(file.c_str(), R_OK) == 0;
    access.writable = access.exists && ::access(file.c_str(), W_OK) == 0;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    access.folderWritable = ::access(folder.c_str(), W_OK | X_OK) == 0;
    return access;
}

PreferencesStore::~PreferencesStore() {
    if (groupDepth_ > 0 && db_) {
        log::warning("preferences store ", file_.string(),
                     " closed inside a group of changes; that group is not saved");
        rollbackOpenTransaction();
    }
}

PreferencesStore::OpenOutcome PreferencesStore::open(std::string& reason) {
    try {
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(
            file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        db_.reset(raw);
        if (code != SQLITE_OK) throw sqliteFailure(raw, code);
        sqlite3_extended_result_codes(db_.get(), 1);
        sqlite3_busy_timeout(db_.get(), busyTimeoutMilliseconds);
        // Writable or nothing: a file opened read-only would refuse every save of the run one by one.
        if (sqlite3_db_readonly(db_.get(), "main") == 1) throw OpenError{SQLITE_READONLY, "it is read-only"};

        // Read-only checks first, so nothing is written into a file that turns out not to be ours. Closing
        // would checkpoint and delete a -wal beside it, so that is held off until the file has passed.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        checkFile();
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        // WAL with synchronous=FULL: each commit appends to the log and fsyncs it before returning, so a
        // write is durable through a crash or power cut once setInt/endGroup returns, at one fsync per
        // commit. synchronous=NORMAL would skip that fsync and could lose the last commits on power loss.
        const std::string mode = queryText("PRAGMA journal_mode=WAL");
        if (!sameWord(mode, "wal"))
            log::warning("preferences store ", file_.string(), " stays in journal mode '", mode,
                         "'; commits are still durable, only slower");
        execute("PRAGMA synchronous=FULL");
        // No declared type on value: SQLite then keeps integers as INTEGER and floats as REAL, which is how
        // a key's type is told apart.
        execute("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                "WITHOUT ROWID");
        loadCache();

        upsert_ = prepare("INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        delete_ = prepare("DELETE FROM preferences WHERE key = ?1");
        deleteAll_ = prepare("DELETE FROM preferences");
        // IMMEDIATE takes the write lock at the start, so a group never fails half way for want of it.
        begin_ = prepare("BEGIN IMMEDIATE");
        commit_ = prepare("COMMIT");
        rollback_ = prepare("ROLLBACK");
        return OpenOutcome::Ready;
    } catch (const OpenError& failure) {
        reason = failure.message;
        closeDatabase();
        cache_.clear();
        return judgeOpenFailure(failure.code, accessOf(file_)) == OpenFailure::BadFile
                   ? OpenOutcome::BadFile
                   : OpenOutcome::NotSaved;
    }
}

void PreferencesStore::checkFile() {
    const std::string integrity = queryText("PRAGMA integrity_check(1)");
    if (integrity != "ok") throw badFile("integrity check failed: " + integrity);

    // Only our one table may be in the file; anything else means it was written by something else.
    const Statement objects = prepare("SELECT type, name FROM sqlite_schema");
    bool haveTable = false;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string type = columnText(objects.get(), 0);
        const std::string name = columnText(objects.get(), 1);
        if (type != "table" || name != "preferences")
            throw badFile("it holds " + type + " '" + name + "', which the preferences store never creates");
        haveTable = true;
    }
    if (code != SQLITE_DONE) throw sqliteFailure(db_.get(), code);
    if (!haveTable) return;

    // A declared type on value would make SQLite convert between integers and reals and lose the key's type.
    const Statement columns =
        prepare("SELECT name, type, pk FROM pragma_table_info('preferences') ORDER BY cid");
    struct Expected {
        const char* name;
        const char* type;
        int primaryKey;
    };
    constexpr std::array<Expected, 2> expected{{{"key", "TEXT", 1}, {"value", "", 0}}};
    std::size_t count = 0;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const bool matches = count < expected.size() &&
                             columnText(columns.get(), 0) == expected[count].name &&
                             sameWord(columnText(columns.get(), 1), expected[count].type) &&
                             sqlite3_column_int(columns.get(), 2) == expected[count].primaryKey;
        if (!matches) throw badFile("its preferences table has columns of another shape");
        ++count;
    }
    if (code != SQLITE_DONE) throw sqliteFailure(db_.get(), code);
    if (count != expected.size()) throw badFile("its preferences table has columns of another shape");
}

void PreferencesStore::loadCache() {
    const Statement rows = prepare("SELECT key, value FROM preferences");
    int code = SQLITE_OK;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = columnText(rows.get(), 0);
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
            if (value < INT_MIN || value > INT_MAX) {
                log::warning("preferences store ", file_.string(), ": skipping '", key, "', ", value,
                             " does not fit an int");
                continue;
            }
            cache_.emplace(std::move(key), static_cast<int>(value));
            break;
        }
        case SQLITE_FLOAT:
            cache_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(rows.get(), 1)));
            break;
        default:
            log::warning("preferences store ", file_.string(), ": skipping '", key,
                         "', it holds neither an integer nor a float");
            break;
        }
    }
    if (code != SQLITE_DONE) throw sqliteFailure(db_.get(), code);
}

PreferencesStore::Statement PreferencesStore::prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) throw sqliteFailure(db_.get(), code);
    return statement;
}

std::string PreferencesStore::queryText(const char* sql) {
    const Statement statement = prepare(sql);
    const int code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) return columnText(statement.get(), 0);
    if (code != SQLITE_DONE) throw sqliteFailure(db_.get(), code);
    return {};
}

void PreferencesStore::execute(const char* sql) {
    const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) throw sqliteFailure(db_.get(), code);
}

void PreferencesStore::closeDatabase() {
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
}

bool PreferencesStore::moveAside(const std::string& reason) {
    const std::string base = file_.string() + ".bad-" + timeStamp();
    std::string target = base;
    // Two bad opens within one second must not overwrite the first one's evidence.
    for (int n = 2; anyPresent(target); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code error;
    fs::rename(file_, target, error);
    if (error) {
        log::error("preferences store ", file_.string(), " could not be used (", reason,
                   ") nor moved aside to ", target, ": ", error.message());
        return false;
    }
    for (const char* suffix : companionSuffixes) {
        const fs::path companion = file_.string() + suffix;
        if (!present(companion)) continue;
        fs::rename(companion, target + suffix, error);
        if (error)
            log::warning("preferences store: could not move ", companion.string(),
                         " aside: ", error.message());
    }
    movedAside_ = target;
    log::warning("preferences store ", file_.string(), " could not be used (", reason,
                 "); moved it aside to ", target, " and starting with no preferences");
    return true;
}

int PreferencesStore::getInt(std::string_view key) const {
    const auto found = cache_.find(key);
    if (found == cache_.end()) return 0;
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : 0;
}

float PreferencesStore::getFloat(std::string_view key) const {
    const auto found = cache_.find(key);
    if (found == cache_.end()) return 0.0f;
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : 0.0f;
}

bool PreferencesStore::hasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

std::vector<std::string> PreferencesStore::keys() const {
    std::vector<std::string> names;
    names.reserve(cache_.size());
    for (const auto& entry : cache_)
        names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

void PreferencesStore::setInt(std::string_view key, int value) {
    put(key, value);
}

void PreferencesStore::setFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which would come back as a missing key.
    if (std::isnan(value)) {
        log::warning("preferences store ", file_.string(), ": refusing to store NaN under '", key, "'");
        return;
    }
    put(key, value);
}

void PreferencesStore::put(std::string_view key, Value value) {
    if (const auto found = cache_.find(key); found != cache_.end())
        found->second = value;
    else
        cache_.emplace(std::string(key), value);

    // Inside a group a write is one bind and one step of the prepared upsert, nothing more: the group's
    // transaction, its check that the file is still in place and its fsync all happen once, at its end.
    if (groupDepth_ > 0) {
        if (db_ && !groupFailed_) saveValue(key, value);
        return;
    }
    if (databaseWritable()) saveValue(key, value);
}

void PreferencesStore::saveValue(std::string_view key, const Value& value) {
    sqlite3_stmt* const statement = upsert_.get();
    // Both parameters are bound on every use, so the bindings never need clearing.
    bindKey(statement, key);
    if (const int* integer = std::get_if<int>(&value))
        sqlite3_bind_int(statement, 2, *integer);
    else
        sqlite3_bind_double(statement, 2, static_cast<double>(std::get<float>(value)));
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (code == SQLITE_DONE) return;
    log::error("preferences store ", file_.string(), ": could not save '", key,
               "': ", sqlite3_errmsg(db_.get()), "; the change is kept in memory only");
    if (groupDepth_ > 0) {
        groupFailed_ = true;
        rollbackOpenTransaction();
    }
}

void PreferencesStore::deleteKey(std::string_view key) {
    if (const auto found = cache_.find(key); found != cache_.end()) cache_.erase(found);
    if (!databaseWritable()) return;
    bindKey(delete_.get(), key);
    run(delete_.get(), "delete", key);
}

void PreferencesStore::deleteAll() {
    cache_.clear();
    if (!databaseWritable()) return;
    run(deleteAll_.get(), "delete all preferences");
}

void PreferencesStore::flush() {
    // Every commit is already fsynced (see open). What is left is folding the log into the main file, so
    // the data no longer depends on the -wal file sitting beside it. Not possible while a group is open.
    if (!db_ || groupDepth_ > 0) return;
    const int code =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK)
        log::warning("preferences store ", file_.string(),
                     ": checkpoint failed: ", sqlite3_errmsg(db_.get()));
}

void PreferencesStore::beginGroup() {
    if (groupDepth_++ > 0) return;
    groupFailed_ = false;
    // Whether the file is still in place is asked once, before the commit (see endGroup).
    if (db_) run(begin_.get(), "start a group of changes");
}

void PreferencesStore::endGroup() {
    if (groupDepth_ == 0) {
        log::warning("preferences store ", file_.string(), ": endGroup without beginGroup, ignored");
        return;
    }
    if (--groupDepth_ > 0 || !db_) return;
    if (groupFailed_) {
        groupFailed_ = false;
        rollbackOpenTransaction();
        log::error("preferences store ", file_.string(),
                   ": a group of changes was not saved; its values are kept in memory only");
        return;
    }
    if (!stillInPlace()) return;
    if (!run(commit_.get(), "save a group of changes")) rollbackOpenTransaction();
}

bool PreferencesStore::databaseWritable() {
    if (!db_) return false;
    // The group's transaction is gone once one of its writes failed; writing on would commit the rest of the
    // group piecemeal.
    if (groupDepth_ > 0) return !groupFailed_;
    return stillInPlace();
}

bool PreferencesStore::stillInPlace() {
    // In WAL mode SQLite goes on writing to a file that was deleted or renamed, and nothing would reach the
    // path read at the next start. A stat per commit is small next to the commit's fsync.
    int moved = 0;
    if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved == 0)
        return true;
    log::error("preferences store ", file_.string(),
               " was removed or moved away; changes from now on are kept in memory only");
    rollbackOpenTransaction();
    closeDatabase();
    keepInMemory(file_.string() + " was removed or moved away during the run");
    return false;
}

bool PreferencesStore::run(sqlite3_stmt* statement, std::string_view action,
                           std::optional<std::string_view> key) {
    const int code = sqlite3_step(statement);
    const bool ok = code == SQLITE_DONE;
    if (!ok) {
        if (key)
            log::error("preferences store ", file_.string(), ": could not ", action, " '", *key,
                       "': ", sqlite3_errmsg(db_.get()), "; the change is kept in memory only");
        else
            log::error("preferences store ", file_.string(), ": could not ", action, ": ",
                       sqlite3_errmsg(db_.get()));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (!ok && groupDepth_ > 0) {
        groupFailed_ = true;
        rollbackOpenTransaction();
    }
    return ok;
}

void PreferencesStore::rollbackOpenTransaction() {
    if (!db_ || sqlite3_get_autocommit(db_.get()) != 0) return;
    const int code = sqlite3_step(rollback_.get());
    if (code != SQLITE_DONE)
        log::error("preferences store ", file_.string(),
                   ": could not roll back: ", sqlite3_errmsg(db_.get()));
    sqlite3_reset(rollback_.get());
}

PreferencesStore::Group::Group(PreferencesStore& s) : store_(s) {
    store_.beginGroup();
}
PreferencesStore::Group::~Group() {
    store_.endGroup();
}

const std::filesystem::path& PreferencesStore::file() const {
    return file_;
}
const std::optional<std::filesystem::path>& PreferencesStore::movedAside() const {
    return movedAside_;
}
bool PreferencesStore::persistent() const {
    return db_ != nullptr;
}
const std::string& PreferencesStore::notSavedReason() const {
    return notSavedReason_;
}
bool PreferencesStore::heldByAnotherGame() const {
    return heldByAnotherGame_;
}

} // namespace platform
