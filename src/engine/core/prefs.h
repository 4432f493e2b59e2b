#pragma once
// The preferences store: integers and strings by key, kept in SQLite. Reads come from
// an in-memory copy; writes are held and committed together in one transaction.
// Only a file that is not a store is damage. One that cannot be reached now (busy, a full
// disk, an I/O error) is left alone: the values wait in memory and the next commit tries
// the file again.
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

    // Opens the store at path. A damaged file (not a database, corrupt, failing its check,
    // or larger than any store the game writes) is moved aside and replaced by a fresh one.
    // A file that cannot be opened now runs on in memory, and every commit tries it again:
    // returns false then.
    bool open(const std::string& path);
    // A store that lives only in memory for this run (tests, an unusable data dir).
    void openInMemory();
    // Commits what is pending, then lets the file go.
    void close();

    int getInt(std::string_view key, int def = 0) const;
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, const std::string& def = "") const;
    void setString(std::string_view key, std::string value);
    bool hasKey(std::string_view key) const;
    void deleteAll();

    // Writes every pending change in one transaction (opening the file first if it could
    // not be opened before). Returns false if the disk refused; the changes stay pending.
    bool commit();
    // The commit at the end of a frame. Through a failure only one call in
    // kFramesBetweenTries tries, as each try writes every change still pending.
    static constexpr int kFramesBetweenTries = 60;
    bool commitFrame();
    bool pending() const { return !dirty_.empty() || wipe_; }
    // No file behind the values: openInMemory, or a file not reached yet.
    bool inMemory() const { return db_ == nullptr; }
    const std::string& path() const { return path_; }
    // Transactions committed so far (a batch of writes must cost one).
    int commits() const { return commits_; }
    // False from a commit (or an open) that failed until one gets through again.
    bool saving() const { return !failing_; }
    // Such failures begun so far: each is logged once, however many commits it refuses.
    int failures() const { return failures_; }
    // What SQLite said of the latest failure.
    const std::string& error() const { return error_; }

private:
    using Value = std::variant<int, std::string>;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Values = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
    enum class Reached { Open, Damaged, Unreachable };
    Reached openFile(Values& rows);
    Reached load(Values& rows);
    Reached failedWith(int rc);
    bool reach();
    bool write();
    void failed();
    void moveAside();

    sqlite3* db_ = nullptr;
    std::string path_;
    bool memoryOnly_ = false, wipe_ = false;
    bool waiting_ = false;  // the file is still to be reached
    bool failing_ = false;
    int commits_ = 0, failures_ = 0;
    int framesSinceTry_ = 0;
    std::string error_;
    Values cache_;
    std::unordered_set<std::string, Hash, std::equal_to<>> dirty_;
};

// The store of the running profile.
Preferences& prefs();

}  // namespace eng
