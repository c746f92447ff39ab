/*
 * Turns a built mesh into one flat run of bytes on disk and back. Saving lays out a magic tag, the
 * key, the mesh's scalar fields and each tile with its length, then a checksum of all that
 * precedes it. Loading checks the checksum, tag and key before it takes in any field, and gives up
 * on the first mismatch. The two sides must read and write the same fields in the same order and
 * with the same types.
 */
#include "platform/nav/NavigationCache.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace fs = std::filesystem;

namespace {
// Change the last two when the builder makes other meshes from the same geometry: older files are then
// rebuilt, wherever they are kept.
constexpr char magic[8] = {'S', 'T', 'G', 'N', 'A', 'V', '0', '1'};
constexpr std::size_t keptPerScene = 4;

// Makes a scene name fit for a file name: "Level 1/a" becomes "Level_1_a". Different scenes can
// end up with the same name, and then share one quota of kept files.
std::string safeName(const std::string& scene) {
    std::string out;
    for (char c : scene)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out.empty() ? "scene" : out;
}

class Writer {
  public:
    // Copies the value's raw bytes, so T must be trivially copyable, and the file follows this
    // machine's byte order.
    template <class T> void put(const T& v) { bytes(&v, sizeof v); }
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        data.insert(data.end(), b, b + n);
    }
    std::vector<unsigned char> data;
};

class Reader {
  public:
    Reader(const unsigned char* p, std::size_t n) : p_(p), n_(n) {}
    template <class T> bool get(T& v) { return bytes(&v, sizeof v); }
    bool bytes(void* out, std::size_t n) {
        // at_ never passes n_, so the subtraction cannot wrap, whereas at_ + n could for a huge n.
        if (n > n_ - at_) return false;
        std::memcpy(out, p_ + at_, n);
        at_ += n;
        return true;
    }
    std::size_t left() const { return n_ - at_; }

  private:
    const unsigned char* p_;
    std::size_t n_, at_ = 0;
};
} // namespace

fs::path NavigationCache::fileFor(const std::string& scene, std::uint64_t key) const {
    // Sixteen zero-padded digits and the terminator; the pruning in save relies on this fixed
    // width.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return folder_ / (safeName(scene) + "-" + hex + ".navmesh");
}

std::optional<BuiltNavigation> NavigationCache::load(const std::string& scene, std::uint64_t key) const {
    std::ifstream in(fileFor(scene, key), std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // Room for the tag, key and checksum, 8 bytes each: under 24 bytes the subtraction below could
    // wrap.
    if (file.size() < sizeof magic + 2 * sizeof(std::uint64_t)) return std::nullopt;
    const std::size_t body = file.size() - sizeof(std::uint64_t);
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, file.data() + body, sizeof checksum);
    if (checksum != hashBytes(file.data(), body)) return std::nullopt;

    Reader r(file.data(), body);
    char m[sizeof magic];
    std::uint64_t storedKey = 0;
    if (!r.bytes(m, sizeof m) || std::memcmp(m, magic, sizeof magic) != 0) return std::nullopt;
    if (!r.get(storedKey) || storedKey != key) return std::nullopt;
    BuiltNavigation built;
    std::uint32_t count = 0;
    if (!r.get(built.origin) || !r.get(built.tileWidth) || !r.get(built.maxTiles) ||
        !r.get(built.maxPolygons) || !r.get(count))
        return std::nullopt;
    // A negative maxTiles turns into a huge unsigned number and would let any count through, hence
    // the separate test. The negated comparison also turns away a NaN width.
    if (count > static_cast<std::uint32_t>(built.maxTiles) || built.maxTiles <= 0 || built.maxPolygons <= 0 ||
        !(built.tileWidth > 0))
        return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        NavigationTile tile;
        std::uint32_t size = 0;
        // The length is held against the bytes left before resize, so a wrong one cannot ask for a
        // huge buffer, and the read below cannot fall short.
        if (!r.get(tile.x) || !r.get(tile.z) || !r.get(size) || size > r.left() || size == 0)
            return std::nullopt;
        tile.data.resize(size);
        r.bytes(tile.data.data(), size);
        built.tiles.push_back(std::move(tile));
    }
    if (r.left() != 0) return std::nullopt;
    return built;
}

// The list of problems is not written, so a mesh that comes back from load has none.
std::string NavigationCache::save(const std::string& scene, std::uint64_t key,
                                  const BuiltNavigation& built) const {
    Writer w;
    w.bytes(magic, sizeof magic);
    w.put(key);
    w.put(built.origin);
    w.put(built.tileWidth);
    w.put(built.maxTiles);
    w.put(built.maxPolygons);
    w.put(static_cast<std::uint32_t>(built.tiles.size()));
    for (const NavigationTile& tile : built.tiles) {
        w.put(tile.x);
        w.put(tile.z);
        w.put(static_cast<std::uint32_t>(tile.data.size()));
        w.bytes(tile.data.data(), tile.data.size());
    }
    // The hash is taken before put appends it, so it covers everything but itself, as load
    // expects.
    w.put(hashBytes(w.data.data(), w.data.size()));

    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return "cannot create " + folder_.string() + ": " + ec.message();
    const fs::path target = fileFor(scene, key);
    // Written beside and renamed into place, so a reader never sees half a file.
    const fs::path temporary = fs::path(target).concat(".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.data.data()), static_cast<std::streamsize>(w.data.size()));
        if (!out) {
            fs::remove(temporary, ec);
            return "cannot write " + temporary.string();
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return "cannot write " + target.string() + ": " + ec.message();
    }
    // A scene may come round in a few shapes (parts shown for one level, hidden for another): it keeps its
    // most recent meshes and drops the rest.
    const std::string prefix = safeName(scene) + "-";
    std::vector<std::pair<fs::file_time_type, fs::path>> older;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        // The length test (16 digits plus the 8 characters of ".navmesh") keeps scene "a" from
        // claiming the files of scene "a-b", which also start with "a-".
        if (entry.path() != target && name.starts_with(prefix) && name.ends_with(".navmesh") &&
            name.size() == prefix.size() + 16 + 8)
            older.emplace_back(entry.last_write_time(ec), entry.path());
    }
    std::sort(older.begin(), older.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The file just written is not in the list, so three older ones stay beside it: of five, those
    // at 3 and 4 go. Failing to delete one does not fail the save.
    for (std::size_t i = keptPerScene - 1; i < older.size(); ++i)
        fs::remove(older[i].second, ec);
    return {};
}

} // namespace platform
