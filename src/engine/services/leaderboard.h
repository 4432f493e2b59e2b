#pragma once
// The one leaderboard, kept in its own SQLite file: every submitted score with its date.
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace eng::services {

struct Score {
    long long value = 0;
    std::string player;
    std::string date;  // local date, YYYY-MM-DD
};

class Leaderboard {
public:
    Leaderboard() = default;
    ~Leaderboard() { close(); }
    Leaderboard(const Leaderboard&) = delete;
    Leaderboard& operator=(const Leaderboard&) = delete;

    // False, with one log line, when the file cannot be opened or is not a leaderboard.
    bool open(const std::string& file);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    bool add(long long value, const std::string& player, long long unixTime);
    std::vector<Score> top(int n) const;
    std::optional<Score> best(const std::string& player) const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace eng::services
