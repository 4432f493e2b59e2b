/*
 * Keeps scores in an SQLite file and reads them back best first, with their dates in local time.
 * The open handle is the only state: without it, adding fails and the queries return nothing. Both
 * queries select score, player and date in that order, which rows() relies on when it reads
 * columns by number.
 */
#include "engine/services/leaderboard.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace eng::services {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, player TEXT NOT NULL, "
    "score INTEGER NOT NULL, at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_score ON scores(score DESC);";

// Rows of (score, player, date) from a prepared statement.
std::vector<Score> rows(sqlite3_stmt* st) {
    std::vector<Score> out;
    // An error ends the loop just as the last row does, so the rows read so far are returned.
    while (sqlite3_step(st) == SQLITE_ROW) {
        // A row with no player, or a time no calendar has (its date comes back NULL), is not
        // shown: it is nobody's score.
        const unsigned char* player = sqlite3_column_text(st, 1);
        const unsigned char* date = sqlite3_column_text(st, 2);
        if (!player || !date) continue;
        Score s;
        s.value = sqlite3_column_int64(st, 0);
        // Copied now, because SQLite's text pointers last only until the next step or finalize.
        s.player = reinterpret_cast<const char*>(player);
        s.date = reinterpret_cast<const char*>(date);
        out.push_back(std::move(s));
    }
    // The statement is used up here, so callers must not touch it after rows().
    sqlite3_finalize(st);
    return out;
}

}  // namespace

bool Leaderboard::open(const std::string& file) {
    // Reopening releases the earlier handle first, which would otherwise leak.
    close();
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        ELOG_WARN("leaderboard {} cannot be opened: {}", file, db_ ? sqlite3_errmsg(db_) : "out of memory");
        // SQLite usually hands out a handle even when opening fails. It supplies the message above
        // and must still be closed.
        close();
        return false;
    }
    char* err = nullptr;
    // SQLite reads the file lazily, so one that is not a database can pass the open and fail here.
    // On an existing leaderboard the schema changes nothing.
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        ELOG_WARN("leaderboard {} cannot be used: {}", file, err ? err : "?");
        sqlite3_free(err);
        close();
        return false;
    }
    return true;
}

void Leaderboard::close() {
    // SQLite refuses to close while statements are outstanding, so each method finalizes its own
    // before returning.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool Leaderboard::add(long long value, const std::string& player, long long unixTime) {
    sqlite3_stmt* st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, "INSERT INTO scores (player, score, at) VALUES (?, ?, ?)", -1, &st, nullptr) != SQLITE_OK)
        return false;
    // SQLITE_TRANSIENT has SQLite take its own copy of the text. Parameters count from 1, while
    // the result columns in rows() count from 0.
    sqlite3_bind_text(st, 1, player.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, value);
    sqlite3_bind_int64(st, 3, unixTime);
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!ok) ELOG_WARN("score {} not recorded: {}", value, sqlite3_errmsg(db_));
    return ok;
}

std::vector<Score> Leaderboard::top(int n) const {
    sqlite3_stmt* st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_,
                                   "SELECT score, player, strftime('%Y-%m-%d', at, 'unixepoch', 'localtime') FROM scores "
                                   "ORDER BY score DESC, at ASC LIMIT ?",
                                   -1, &st, nullptr) != SQLITE_OK)
        return {};
    // Equal scores rank the earlier one first. The limit applies before rows() drops unusable
    // ones, so fewer than n may come back; a negative n means no limit.
    sqlite3_bind_int(st, 1, n);
    return rows(st);
}

// Breaks ties as top() does, so a best that is in the top list is the player's first row there.
std::optional<Score> Leaderboard::best(const std::string& player) const {
    sqlite3_stmt* st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_,
                                   "SELECT score, player, strftime('%Y-%m-%d', at, 'unixepoch', 'localtime') FROM scores "
                                   "WHERE player = ? ORDER BY score DESC, at ASC LIMIT 1",
                                   -1, &st, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_bind_text(st, 1, player.c_str(), -1, SQLITE_TRANSIENT);
    auto r = rows(st);
    if (r.empty()) return std::nullopt;
    return r.front();
}

}  // namespace eng::services
