#include "engine/core/prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;

Preferences::~Preferences() { close(); }

void Preferences::close() {
    if (db_) {
        commit();
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

bool Preferences::openFile(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL with NORMAL sync: a commit survives the process being killed.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT);";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK || !load()) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

bool Preferences::load() {
    cache_.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!ok) return false;
    if (sqlite3_prepare_v2(db_, "SELECT key, ival, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // A row nobody could have written, a key of NULL, names nothing: it is skipped.
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k));
        if (sqlite3_column_type(st, 2) != SQLITE_NULL)
            cache_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        else
            cache_[key] = static_cast<int>(sqlite3_column_int64(st, 1));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

bool Preferences::open(const std::string& path) {
    close();
    path_ = path;
    memoryOnly_ = false;
    dirty_.clear();
    wipe_ = false;
    if (openFile(path)) return true;
    if (fs::exists(path)) {
        auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
        // A damaged copy is evidence: a second one within the second gets a counter.
        const std::string stem = path + ".damaged-" + std::to_string(stamp);
        std::string aside = stem;
        std::error_code ec;
        for (int n = 2; fs::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
        fs::rename(path, aside, ec);
        fs::remove(path + "-wal", ec);
        fs::remove(path + "-shm", ec);
        ELOG_WARN("preferences store {} is damaged or unreadable: moved to {}, starting fresh", path,
                  aside);
        if (openFile(path)) return true;
    }
    ELOG_WARN("preferences store {} cannot be written: this run keeps its settings in memory only",
              path);
    openInMemory();
    return false;
}

void Preferences::openInMemory() {
    close();
    memoryOnly_ = true;
    dirty_.clear();
    cache_.clear();
    wipe_ = false;
    path_ = ":memory:";
}

int Preferences::getInt(std::string_view key, int def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

void Preferences::setInt(std::string_view key, int value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), value);
    } else {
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
    if (!memoryOnly_) wipe_ = true;
}

bool Preferences::commit() {
    if (!db_ || !pending()) return true;
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && wipe_) ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    if (ok)
        ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, ival, sval) VALUES (?, ?, ?)",
                                -1, &st, nullptr) == SQLITE_OK;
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
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        dirty_.clear();
        wipe_ = false;
        ++commits_;
        return true;
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    ELOG_WARN("preferences store {}: commit failed ({}), will retry", path_, sqlite3_errmsg(db_));
    return false;
}

Preferences& prefs() {
    static Preferences p;
    return p;
}

}  // namespace eng
