#include "engine/core/prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

// A store the game wrote holds about 3,500 keys in a few hundred kilobytes. A file far
// past that is no store of ours, and taking it all in would cost the start its seconds
// and its memory.
constexpr std::uintmax_t kMostBytes = std::uintmax_t{64} << 20;
constexpr std::size_t kMostRows = 32768;
// No key or text the game writes comes near this.
constexpr std::size_t kLongestText = 4096;
// How long a commit waits for another connection's write. Through a failure it does not
// wait at all: the retries come every frame and must not hold the frames up.
constexpr int kBusyMs = 2000;

std::uintmax_t bytes(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t n = fs::file_size(path, ec);
    return ec ? 0 : n;
}

// UTF-8 without NUL, overlong forms or surrogates.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t more;
        char32_t cp, least;
        if ((c & 0xE0) == 0xC0) {
            more = 1, cp = c & 0x1Fu, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, cp = c & 0x0Fu, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, cp = c & 0x07u, least = 0x10000;
        } else {
            return false;
        }
        if (s.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

// Column col as text the game could have written, if it is that.
std::optional<std::string> textAt(sqlite3_stmt* st, int col) {
    if (sqlite3_column_type(st, col) != SQLITE_TEXT) return std::nullopt;
    const unsigned char* p = sqlite3_column_text(st, col);
    const auto n = static_cast<std::size_t>(sqlite3_column_bytes(st, col));
    if (!p || n > kLongestText) return std::nullopt;
    std::string_view s(reinterpret_cast<const char*>(p), n);
    if (!validUtf8(s)) return std::nullopt;
    return std::string(s);
}

// A row's value in one of the two shapes commit writes: an int in ival, or text in sval.
std::optional<std::variant<int, std::string>> valueAt(sqlite3_stmt* st) {
    const int ival = sqlite3_column_type(st, 1), sval = sqlite3_column_type(st, 2);
    if (ival == SQLITE_INTEGER && sval == SQLITE_NULL) {
        const sqlite3_int64 i = sqlite3_column_int64(st, 1);
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    if (ival == SQLITE_NULL)
        if (auto s = textAt(st, 2)) return std::move(*s);
    return std::nullopt;
}

}  // namespace

Preferences::~Preferences() { close(); }

void Preferences::close() {
    commit();
    if (pending() && (db_ || waiting_))
        ELOG_WARN("preferences store {}: the last changes could not be saved ({})", path_, error_);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    waiting_ = false;
}

Preferences::Reached Preferences::failedWith(int rc) {
    error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Reached::Damaged : Reached::Unreachable;
}

Preferences::Reached Preferences::openFile(Values& rows) {
    if (bytes(path_) + bytes(path_ + "-wal") > kMostBytes) {
        error_ = "larger than any store the game writes";
        return Reached::Damaged;
    }
    Reached r;
    if (int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        rc != SQLITE_OK) {
        r = failedWith(rc);
    } else {
        sqlite3_busy_timeout(db_, failing_ ? 0 : kBusyMs);
        // WAL with NORMAL sync: a commit survives the process being killed.
        const char* setup =
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT);";
        rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
        r = rc == SQLITE_OK ? load(rows) : failedWith(rc);
    }
    if (r != Reached::Open) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    return r;
}

Preferences::Reached Preferences::load(Values& rows) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return failedWith(rc);
    rc = sqlite3_step(st);
    Reached r = Reached::Open;
    if (rc != SQLITE_ROW) {
        r = failedWith(rc);
    } else if (const unsigned char* verdict = sqlite3_column_text(st, 0);
               !verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
        error_ = "fails its check: " + std::string(verdict ? reinterpret_cast<const char*>(verdict) : "");
        r = Reached::Damaged;
    }
    sqlite3_finalize(st);
    if (r != Reached::Open) return r;

    rc = sqlite3_prepare_v2(db_, "SELECT key, ival, sval FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return failedWith(rc);
    std::size_t seen = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (++seen > kMostRows) {
            error_ = "more rows than the game writes";
            r = Reached::Damaged;
            break;
        }
        // A row nobody could have written (no key, text that is not text, a number out of
        // range) names nothing the game reads: it is skipped and left as it is.
        auto key = textAt(st, 0);
        auto value = valueAt(st);
        if (key && value) rows.insert_or_assign(std::move(*key), std::move(*value));
    }
    if (r == Reached::Open && rc != SQLITE_DONE) r = failedWith(rc);
    sqlite3_finalize(st);
    if (r == Reached::Open && seen > rows.size())
        ELOG_INFO("preferences store {}: {} rows the game never writes are left unread", path_, seen - rows.size());
    return r;
}

void Preferences::moveAside() {
    auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
    // A damaged copy is evidence: a second one within the second gets a counter.
    const std::string stem = path_ + ".damaged-" + std::to_string(stamp);
    std::string aside = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    fs::rename(path_ + "-wal", aside + "-wal", ec);
    fs::remove(path_ + "-shm", ec);
    ELOG_WARN("preferences store {} is damaged ({}): moved to {}, starting fresh", path_, error_, aside);
}

// Opens the file, damage set aside, and takes in what it holds under what this run has
// changed meanwhile.
bool Preferences::reach() {
    Values rows;
    Reached r = openFile(rows);
    if (r == Reached::Damaged) {
        moveAside();
        rows.clear();
        r = openFile(rows);
    }
    if (r != Reached::Open) return false;
    waiting_ = false;
    // A value set in memory while the file could not be reached is newer than the file's:
    // it stays, and the commit writes it.
    if (!wipe_)
        for (auto& [key, value] : rows)
            if (!dirty_.contains(key)) cache_.insert_or_assign(key, std::move(value));
    return true;
}

void Preferences::failed() {
    if (failing_) return;
    failing_ = true;
    ++failures_;
    framesSinceTry_ = 0;
    if (db_) sqlite3_busy_timeout(db_, 0);
    if (waiting_)
        ELOG_WARN("preferences store {} cannot be opened ({}): this run keeps its changes in memory and tries "
                  "the file again",
                  path_, error_);
    else
        ELOG_WARN("preferences store {}: saving failed ({}); the changes are kept in memory and tried again",
                  path_, error_);
}

bool Preferences::open(const std::string& path) {
    close();
    path_ = path;
    memoryOnly_ = wipe_ = failing_ = false;
    waiting_ = true;
    cache_.clear();
    dirty_.clear();
    if (reach()) return true;
    failed();
    return false;
}

void Preferences::openInMemory() {
    close();
    memoryOnly_ = true;
    failing_ = false;
    dirty_.clear();
    cache_.clear();
    wipe_ = false;
    path_ = ":memory:";
}

int Preferences::getInt(std::string_view key, int def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    // A key that holds a string counts as missing here, so the caller gets its default.
    return def;
}

void Preferences::setInt(std::string_view key, int value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), value);
    } else {
        // Setting the same value again costs no write. A string under this key is replaced, and
        // the key becomes an int.
        if (auto* i = std::get_if<int>(&it->second); i && *i == value) return;
        it->second = value;
    }
    if (!memoryOnly_) dirty_.emplace(key);
}

std::string Preferences::getString(std::string_view key, const std::string& def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void Preferences::setString(std::string_view key, std::string value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), std::move(value));
    } else {
        if (auto* s = std::get_if<std::string>(&it->second); s && *s == value) return;
        it->second = std::move(value);
    }
    if (!memoryOnly_) dirty_.emplace(key);
}

bool Preferences::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

void Preferences::deleteAll() {
    cache_.clear();
    dirty_.clear();
    // The rows go at the next commit(), which empties the table before it inserts what was set
    // after this call.
    if (!memoryOnly_) wipe_ = true;
}

// One transaction of every pending change; on a refusal error_ holds SQLite's words for
// it, read before the rollback can replace them.
bool Preferences::write() {
    auto refused = [&] {
        error_ = sqlite3_errmsg(db_);
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return refused();
    bool ok = !wipe_ || sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK || refused();
    sqlite3_stmt* st = nullptr;
    if (ok)
        ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, ival, sval) VALUES (?, ?, ?)", -1, &st,
                                nullptr) == SQLITE_OK ||
             refused();
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        auto c = cache_.find(*it);
        if (c == cache_.end()) continue;
        sqlite3_bind_text(st, 1, it->c_str(), static_cast<int>(it->size()), SQLITE_STATIC);
        if (auto* i = std::get_if<int>(&c->second)) {
            sqlite3_bind_int64(st, 2, *i);
            sqlite3_bind_null(st, 3);
        } else {
            const auto& s = std::get<std::string>(c->second);
            sqlite3_bind_null(st, 2);
            sqlite3_bind_text(st, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = sqlite3_step(st) == SQLITE_DONE || refused();
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK || refused();
    if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool Preferences::commit() {
    if (!pending() || (!db_ && !waiting_)) return true;
    if ((!db_ && !reach()) || !write()) {
        failed();
        return false;
    }
    dirty_.clear();
    wipe_ = false;
    ++commits_;
    if (failing_) {
        failing_ = false;
        sqlite3_busy_timeout(db_, kBusyMs);
        ELOG_INFO("preferences store {}: saving works again", path_);
    }
    return true;
}

bool Preferences::commitFrame() {
    if (failing_ && ++framesSinceTry_ < kFramesBetweenTries) return false;
    framesSinceTry_ = 0;
    return commit();
}

Preferences& prefs() {
    static Preferences p;
    return p;
}

}  // namespace eng
