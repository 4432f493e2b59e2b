#pragma once
// The preferences store: integers and strings by key, kept in SQLite. Reads come from
// an in-memory copy; writes are held and committed together in one transaction.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace eng {

class Preferences {
public:
    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Opens the store at path. A damaged file is moved aside and replaced by a fresh one;
    // a store that cannot be created at all falls back to memory. Returns false then.
    bool open(const std::string& path);
    // A store that lives only in memory for this run (tests, an unusable data dir).
    void openInMemory();
    void close();

    int getInt(std::string_view key, int def = 0) const;
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, const std::string& def = "") const;
    void setString(std::string_view key, std::string value);
    bool hasKey(std::string_view key) const;
    void deleteAll();

    // Writes every pending change in one transaction. Returns false if the disk refused.
    bool commit();
    bool pending() const { return !dirty_.empty() || wipe_; }
    bool inMemory() const { return memoryOnly_; }
    const std::string& path() const { return path_; }
    // Transactions committed so far (a batch of writes must cost one).
    int commits() const { return commits_; }

private:
    using Value = std::variant<int, std::string>;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    bool openFile(const std::string& path);
    bool load();

    sqlite3* db_ = nullptr;
    std::string path_;
    bool memoryOnly_ = false, wipe_ = false;
    int commits_ = 0;
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> cache_;
    std::unordered_set<std::string, Hash, std::equal_to<>> dirty_;
};

// The store of the running profile.
Preferences& prefs();

}  // namespace eng
