/*
 * Builds one line of JSON about the running match by appending pieces to a fixed buffer. The
 * helpers at the top work out who holds the ball, whom a side steers and how the camera lies over
 * the pitch; the small formatters write at the end mark `n_` and move it on. `write` resets that
 * mark, reads the match's shared state and puts the fields out in a fixed order. Where the
 * manager, ball or camera is absent, zeros stand in, so the line keeps its shape.
 */
#include "game/commands/control_state.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/physics/ball_body.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/match/play_state.h"
#include "game/match/scene_dressing.h"
#include "game/players/bplayer.h"
#include "game/shared.h"

namespace {

// Null for a number outside the roster, and a slot inside it may be null too, so callers test the
// result.
BPlayer* player(int team, int number) {
    const auto& s = roster(team);
    return number >= 0 && number < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(number)] : nullptr;
}

// The player who has the ball now (at his feet, or in a keeper's or thrower's hands), as
// the ball's key (11 * team index + number); -1 for a loose ball.
int holder() {
    // A thrower picks the ball up without taking it over: he is the one about to throw.
    if (Ball::hidden)
        for (int t = 0; t < 2; ++t)
            for (BPlayer* p : roster(t))
                if (p && p->action == BPlayer::actionKickSidekick) return p->key();
    // Key 14 is team index 1, number 3. The range test comes before the roster lookup because a
    // negative key has no player behind it.
    int key = Ball::holded;
    BPlayer* p = key >= 0 && key < 22 ? player(key / 11, key % 11) : nullptr;
    // The key alone is not enough: it counts only while the ball is hidden or that player is in
    // his control action, otherwise the ball is reported loose.
    return p && (Ball::hidden || p->action == BPlayer::actionControl) ? key : -1;
}

// The player under the side's yellow ring: the one the stick steers (a stale steering
// flag can linger on a team-mate the ring has left).
int steered(int team) {
    GameManager* gm = GameManager::instance;
    MarkScript* ring = !gm ? nullptr : team == 0 ? gm->mark1a : gm->mark2a;
    for (BPlayer* p : roster(team))
        if (p && ring && p->node == ring->target) return p->number;
    return -1;
}

// A camera direction flattened onto the pitch, [x, z].
std::array<float, 2> ground(eng::Vec3 v) {
    // The height is dropped and the rest scaled to length 1: (3, -8, 4) has a flat length of 5 and
    // gives [0.6, 0.8]. A direction that is almost vertical has no flat part to divide by and
    // gives [0, 0].
    float l = std::sqrt(v.x * v.x + v.z * v.z);
    return l > 1e-6f ? std::array<float, 2>{v.x / l, v.z / l} : std::array<float, 2>{0, 0};
}

}  // namespace

void StateLine::text(std::string_view s) {
    // Text that does not fit is cut at the end of the buffer, never written past it.
    std::size_t k = std::min(s.size(), buf_.size() - n_);
    std::memcpy(buf_.data() + n_, s.data(), k);
    n_ += k;
}

void StateLine::number(long long n) {
    // When the digits do not fit, to_chars returns the end of the buffer, so `n_` marks it full
    // and later pieces add nothing.
    auto r = std::to_chars(buf_.data() + n_, buf_.data() + buf_.size(), n);
    n_ = static_cast<std::size_t>(r.ptr - buf_.data());
}

// Fixed point through the integer formatter: several times quicker than a float's.
void StateLine::number(float f, int decimals) {
    // `decimals` must be 0 to 3: this table and `frac` below have room for no more.
    static constexpr long long kScale[] = {1, 10, 100, 1000};
    long long scale = kScale[decimals];
    // JSON has no infinity or NaN, so those become 0.
    long long v = std::isfinite(f) ? std::llround(static_cast<double>(f) * static_cast<double>(scale)) : 0;
    // The sign is written by itself because the whole part can lose it: -0.05 at two decimals is
    // -5, whose whole part is 0, and comes out as "-0.05". A value that rounds to 0 gets no minus.
    if (v < 0) text("-");
    v = std::llabs(v);
    number(v / scale);
    if (decimals == 0) return;
    char frac[4] = {'.', '0', '0', '0'};
    // Digits are taken from the right, so the array fills backwards: 7.5 at three decimals is 7500
    // and leaves ".500" after the 7.
    for (int k = decimals; k >= 1; --k, v /= 10) frac[k] = static_cast<char>('0' + v % 10);
    text({frac, static_cast<std::size_t>(decimals) + 1});
}

void StateLine::numbers(std::initializer_list<float> fs, int decimals) {
    text("[");
    for (const float* f = fs.begin(); f != fs.end(); ++f) {
        if (f != fs.begin()) text(",");
        number(*f, decimals);
    }
    text("]");
}

void StateLine::flag(bool b) { text(b ? "true" : "false"); }

// The view returned points into this object's buffer and holds only until the next call, which
// overwrites it.
std::string_view StateLine::write(long long step, const std::array<bool, 2>& people) {
    GameManager* gm = GameManager::instance;
    n_ = 0;
    text("{\"step\":");
    number(step);
    text(",\"half\":");
    number(static_cast<long long>(GameManager::halftime + 1));
    text(",\"clock\":");
    // `zetime` is subtracted from the half's length, so the clock rises as it falls; before the
    // start the clock reads 0.
    number(gm && !gm->unstarted ? GameManager::halfLength - gm->zetime : 0.f, 2);
    text(",\"score\":[");
    number(static_cast<long long>(GameManager::team1Score));
    text(",");
    number(static_cast<long long>(GameManager::team2Score));
    text("],\"play\":{\"action\":");
    number(static_cast<long long>(Ball::action));
    text(",\"phase\":");
    number(static_cast<long long>(Ball::phase));
    text(",\"open\":");
    flag(openPlay());

    eng::Vec3 b{}, v{};
    if (gm && gm->ball) {
        b = gm->ball->position();
        if (auto* body = gm->ball->get<eng::BallBody>()) v = body->velocity();
    }
    text("},\"ball\":{\"pos\":");
    numbers({b.x, b.y, b.z}, 2);
    text(",\"vel\":");
    numbers({v.x, v.y, v.z}, 2);
    text(",\"holded\":");
    number(static_cast<long long>(holder()));
    text(",\"hidden\":");
    flag(Ball::hidden);

    text("},\"attack\":[");
    for (int t = 0; t < 2; ++t) {
        if (t) text(",");
        // `direction` may hold fewer than two entries, and a missing one is written as 0.
        number(static_cast<long long>(t < static_cast<int>(GameManager::direction.size()) ? GameManager::direction[t] : 0));
    }
    // What the stick's right and up mean on the pitch, from the match camera itself.
    std::array<float, 2> right{0, 0}, up{0, 0};
    if (gm && gm->cameraScript) {
        right = ground(gm->cameraScript->node->right());
        up = ground(gm->cameraScript->node->forward());
    }
    text("],\"screen\":{\"right\":");
    numbers({right[0], right[1]}, 3);
    text(",\"up\":");
    numbers({up[0], up[1]}, 3);

    int mark[2][2];  // [side][steered, candidate], -1 where nobody steers the side
    for (int t = 0; t < 2; ++t) {
        mark[t][0] = people[t] ? steered(t) : -1;
        mark[t][1] = people[t] ? (t == 0 ? GameManager::candidate1 : GameManager::candidate2) : -1;
    }
    text("},\"steered\":[");
    number(static_cast<long long>(mark[0][0]));
    text(",");
    number(static_cast<long long>(mark[1][0]));
    text("],\"candidate\":[");
    number(static_cast<long long>(mark[0][1]));
    text(",");
    number(static_cast<long long>(mark[1][1]));
    text("],\"players\":[");
    // Shared by the three loops below, so the commas stay right even when a list is empty or
    // starts with a null.
    bool first = true;
    auto person = [&](const BPlayer* p, int team) {
        if (!p) return;
        eng::Vec3 q = p->node->position();
        // 1 marks the steered player and 2 the pass candidate; one who is both gets 1. Testing for
        // team 0 first also keeps a referee from indexing `mark` at -1.
        int m = team == 0 ? 0 : p->number == mark[team - 1][0] ? 1 : p->number == mark[team - 1][1] ? 2 : 0;
        text(first ? "[" : ",[");
        first = false;
        number(static_cast<long long>(team));
        text(",");
        number(static_cast<long long>(p->number));
        text(",");
        number(q.x, 2);
        text(",");
        number(q.z, 2);
        text(",");
        number(p->roty, 3);
        text(",");
        number(static_cast<long long>(p->action));
        text(",");
        flag(p->onStage);
        text(",");
        number(static_cast<long long>(m));
        text("]");
    };
    // A row is [team, number, x, z, roty, action, onStage, mark], with team 0 for the referees.
    for (const BPlayer* p : GameManager::team1Players) person(p, 1);
    for (const BPlayer* p : GameManager::team2Players) person(p, 2);
    for (const BPlayer* p : GameManager::referees) person(p, 0);
    text("]}\n");
    return {buf_.data(), n_};
}
