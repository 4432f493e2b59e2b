/*
 * Plays one seeded match without a display and turns its outcome into a single JSON object.
 * runMatch first puts process-wide game state back to a known start, then loads the stadium scene
 * and drives it frame by frame until full time, a stop asked for by the caller, or the frame
 * limit. Before each frame it makes sure an observer sits in the match scene; that observer
 * reports through pointers to runMatch's own locals, so they must be cut before the function
 * returns. The figures are copied out of MatchStats only after the loop. At program start the
 * competition command's hook is also pointed at runMatch.
 */
#include "game/commands/sim_run.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/platform/headless/script_recorder.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/commands/competition_command.h"
#include "game/laws/ball.h"
#include "game/league/catalogue.h"
#include "game/match/game_manager.h"
#include "game/match/match_counter.h"
#include "game/match/match_start.h"
#include "game/match/replay.h"
#include "game/match/match_stats.h"
#include "game/players/bplayer.h"
#include "game/screens/menu3d.h"

namespace {

// Watches each physics step after every other component of the scene (the match's
// counter aside): counts the steps and writes the trace.
class SimObserver : public eng::ComponentOf<SimObserver> {
public:
    // These pointers refer to the caller's options and to locals of runMatch; the observer owns
    // none of them.
    const SimOptions* opt = nullptr;
    SimResult* out = nullptr;
    eng::HeadlessBackend* backend = nullptr;
    long long* step = nullptr;
    bool* attached = nullptr;  // cleared when the scene that holds it goes

    // Clearing the flag lets observe() put a new observer into the next match scene, as happens
    // when the stadium is reloaded at half-time. The step counter lives in runMatch, so the count
    // carries on across the reload.
    void onDestroy() override {
        if (attached) *attached = false;
    }
    // With step null, fixedUpdate returns at once, and with attached null, a later onDestroy
    // writes nothing to a flag that no longer exists.
    void detach() {
        out = nullptr;
        opt = nullptr;
        backend = nullptr;
        step = nullptr;
        attached = nullptr;
    }

    // The step is counted and traced before onStep runs, so the callback gets the same number as
    // the trace line just written. Once onStep has returned false it is not called again, though
    // further steps of the same frame are still counted and traced; runMatch leaves its loop when
    // that frame ends.
    void fixedUpdate() override {
        if (!step) return;
        ++*step;
        if (opt->trace) writeTrace();
        if (opt->onStep && !out->stopped && !opt->onStep(*step, *backend)) out->stopped = true;
    }

private:
    // Writes one JSON object and a newline per step. Without a manager or a ball the position is
    // written as zeros, so the line keeps its shape.
    void writeTrace() {
        GameManager* gm = GameManager::instance;
        eng::Vec3 b = gm && gm->ball ? gm->ball->position() : eng::Vec3{};
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "{\"step\":%lld,\"half\":%d,\"zetime\":%.3f,\"ball\":[%.3f,%.3f,%.3f],\"action\":%d,\"phase\":%d,"
                      "\"butcountdown\":%d,\"nfault\":%d,\"holded\":%d,\"lastTouched\":%d,\"score\":[%d,%d],"
                      "\"hidden\":%s",
                      *step, GameManager::halftime + 1, GameManager::instance ? GameManager::instance->zetime : 0.f, b.x,
                      b.y, b.z, Ball::action, Ball::phase, Ball::butcountdown, Ball::nfault, Ball::holded,
                      Ball::lastTouched, GameManager::team1Score, GameManager::team2Score,
                      Ball::hidden ? "true" : "false");
        std::ostream& t = *opt->trace;
        // This must go out before the players are listed, because put() formats into the same
        // buffer.
        t << buf;
        if (opt->tracePlayers) {
            t << ",\"players\":[";
            bool first = true;
            // Empty slots are skipped, so the comma hangs on the first flag rather than on an
            // index; a null first player leaves no stray comma. Referees are listed as team 0.
            auto put = [&](const BPlayer* p, int team) {
                if (!p) return;
                eng::Vec3 q = p->node->position();
                std::snprintf(buf, sizeof buf, "%s[%d,%d,%.3f,%.3f,%d,%d,%s]", first ? "" : ",", team, p->number, q.x,
                              q.z, p->action, p->phase, p->onStage ? "true" : "false");
                t << buf;
                first = false;
            };
            for (const BPlayer* p : GameManager::team1Players) put(p, 1);
            for (const BPlayer* p : GameManager::team2Players) put(p, 2);
            for (const BPlayer* p : GameManager::referees) put(p, 0);
            t << "]";
        }
        t << "}\n";
    }
};

// Adds the match's counter, then the observer, to each newly loaded match scene.
void observe(SimResult& r, const SimOptions& o, eng::HeadlessBackend& backend, long long& step, bool& attached) {
    // Called before every frame, so this test is what keeps it to one observer per scene.
    if (attached) return;
    eng::Scene& s = eng::activeScene();
    if (s.name() != "stadium1") return;
    countMatch(s);
    auto* obs = s.createNode("SimObserver")->add<SimObserver>();
    obs->out = &r;
    obs->opt = &o;
    obs->backend = &backend;
    obs->step = &step;
    obs->attached = &attached;
    attached = true;
}

}  // namespace

// With a 150 s half a match is 2 * (13 + 150 + 10) = 346 s, so the limit is 692 s divided by the
// length of a frame. A different halfLength moves the limit with it.
long long simFrameLimit() {
    // A half: the 13 s walk-on, 150 s of play, 10 s of walking off.
    double match = 2 * (13 + GameManager::halfLength + 10);
    return static_cast<long long>(2 * match / eng::HeadlessBackend::kFrame);
}

// The game keeps its state in statics, so whatever could carry over from an earlier match is reset
// here before the scene loads. A new static that influences play needs its reset here too, or a
// seed would stop giving the same match.
SimResult runMatch(const SimOptions& o) {
    SimResult r;
    auto wall0 = std::chrono::steady_clock::now();
    eng::rng().seed(o.seed);
    // A fresh clock for each match: the match clock is a float of real time, so a match
    // late in a long run would round differently from the same seed played first, and
    // a match's result must depend on its seed alone (sim --jobs plays them apart).
    eng::clock() = eng::Clock{};
    MatchStats::clear();
    // The last match's last touch would count towards this one's possession until a first
    // touch, and its nearest men, pass candidates and ball track would steer the first steps.
    Ball::lastTouched = Ball::lastPlayerTouched = 0;
    Ball::x = Ball::x1 = Ball::z = Ball::z1 = 0;
    GameManager::closer = {0, 0};
    GameManager::candidate1 = GameManager::candidate2 = GameManager::attackteam = 0;
    GameManager::difficulty = o.difficulty;
    // A competition has already chosen sides and formations, so prepareMatch and the formation
    // settings are left out and only the player count and the half are reset.
    if (o.competition) {
        Menu3D::nplayer = 0;
        GameManager::halftime = 0;
    } else {
        prepareMatch(o.home, o.away, o.people[0] + o.people[1]);
        // True only when team 2 has the sole person: people {false, true} sets it, while {true,
        // true} and {true, false} do not.
        GameManager::soloOnTeam2 = o.people[1] && !o.people[0];
        GameManager::configuration = o.formationA;
        GameManager::oppoconfiguration = o.formationB;
    }
    skipMatchInterruptions();
    // Nobody watches a replay here: nothing to record.
    Replay::recording = false;
    eng::HeadlessBackend backend(o.humanScript ? *o.humanScript : std::vector<eng::ScriptEvent>{});
    // Declared outside the block below because the backend keeps a plain pointer to the recorder
    // throughout the frame loop.
    std::optional<eng::ScriptRecorder> recorder;
    if (o.people[0] || o.people[1]) {
        // The person starts with nothing pressed, whatever the last match left.
        std::string language = eng::input().language;
        // Replacing the whole input object also resets the language, hence the copy saved before
        // and put back after.
        eng::input() = eng::Input{};
        eng::input().language = language;
        if (o.humanScript && o.record) {
            recorder.emplace(*o.record);
            recorder->comment("seed " + std::to_string(o.seed));
            recorder->comment("replay: elevens-headless sim --seed " + std::to_string(o.seed) + " --home " +
                              std::to_string(o.home) + " --away " + std::to_string(o.away) + " --formations " +
                              std::to_string(o.formationA) + " " + std::to_string(o.formationB) + " --difficulty " +
                              std::string(difficultyName(o.difficulty)) + " --human-script FILE");
            backend.recorder = &*recorder;
        }
    }
    eng::App app(backend);
    eng::loadScene("stadium1");
    // The load is applied now rather than left pending, so the first observe() already finds the
    // stadium as the active scene.
    eng::applyPendingLoad();
    long long step = 0;
    bool attached = false;
    // fulltimes is compared with its starting value, not with zero, since earlier matches in this
    // process may have raised it.
    int before = GameManager::fulltimes;
    double t0 = eng::clock().frameTime();
    long long limit = simFrameLimit();
    // Running into the limit leaves both fulltime and stopped false, which is how a stuck match
    // shows. If onStep stops the match in the very frame that reaches full time, both are true.
    while (r.frames < limit) {
        observe(r, o, backend, step, attached);
        app.frame();
        ++r.frames;
        if (GameManager::fulltimes != before) {
            r.fulltime = true;
            break;
        }
        if (r.stopped) break;
    }
    // The seat is this match's: a match that follows in this process starts from the menu's.
    GameManager::soloOnTeam2 = false;
    // An observer still in the scene must not outlive this frame of the stack.
    if (attached)
        if (eng::Node* n = eng::activeScene().find("SimObserver"))
            if (auto* obs = n->get<SimObserver>()) obs->detach();
    // The scene that follows full time may already have cleared the score: count the goals.
    r.goals = MatchStats::goals;
    // Teams are numbered 1 and 2, so two goals with team 1 and one with team 2 make the score {2,
    // 1}.
    for (const MatchGoal& g : r.goals) ++r.score[g.team - 1];
    r.sentOff = MatchStats::sendingsOff;
    // The values fill SimEvents by position, so their order must follow its declaration; fouls and
    // cards are summed over both teams.
    r.events = {MatchStats::throwins, MatchStats::corners, MatchStats::goalkicks,
                MatchStats::fouls[0] + MatchStats::fouls[1], MatchStats::freekicks, MatchStats::penalties,
                MatchStats::yellow[0] + MatchStats::yellow[1], MatchStats::red[0] + MatchStats::red[1]};
    r.play.playSteps = MatchStats::playSteps;
    r.play.openSteps = MatchStats::openSteps;
    for (int t = 0; t < 2; ++t) {
        r.play.touchSteps[t] = MatchStats::touchSteps[static_cast<std::size_t>(t)];
        r.play.passes[t] = MatchStats::passes[t];
        r.play.passesCompleted[t] = MatchStats::passesCompleted[t];
        r.play.shots[t] = MatchStats::shots[t];
        r.play.tackles[t] = MatchStats::tackles[t];
        r.play.onTarget[t] = MatchStats::onTarget[t];
        r.play.saves[t] = MatchStats::saves[t];
        r.play.distributions[t] = MatchStats::distributions[t];
    }
    r.steps = step;
    r.simSeconds = eng::clock().frameTime() - t0;
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
    return r;
}

// Builds the object piece by piece, without a trailing newline. home and away must be valid
// indices into kCatalogue, even for a competition's match.
std::string toJson(const SimOptions& o, const SimResult& r) {
    std::string s;
    char buf[256];
    std::snprintf(buf, sizeof buf, "{\"seed\":%llu,\"home\":\"%s\",\"away\":\"%s\",\"formations\":[%d,%d],\"difficulty\":\"%s\","
                  "\"score\":[%d,%d],"
                  "\"fulltime\":%s,\"goals\":[",
                  static_cast<unsigned long long>(o.seed), std::string(kCatalogue[o.home].name).c_str(),
                  std::string(kCatalogue[o.away].name).c_str(), o.formationA, o.formationB,
                  std::string(difficultyName(o.difficulty)).c_str(), r.score[0], r.score[1],
                  r.fulltime ? "true" : "false");
    s += buf;
    // The comma goes before each item but the first, so an empty list comes out as [].
    for (std::size_t i = 0; i < r.goals.size(); ++i) {
        const MatchGoal& g = r.goals[i];
        std::snprintf(buf, sizeof buf, "%s{\"team\":%d,\"number\":%d,\"half\":%d,\"clock\":%.1f,\"own_goal\":%s}",
                      i ? "," : "", g.team, g.number, g.half, g.clock, g.ownGoal ? "true" : "false");
        s += buf;
    }
    const SimEvents& e = r.events;
    std::snprintf(buf, sizeof buf,
                  "],\"events\":{\"throwins\":%d,\"corners\":%d,\"goalkicks\":%d,\"fouls\":%d,\"freekicks\":%d,"
                  "\"penalties\":%d,\"yellow\":%d,\"red\":%d},",
                  e.throwins, e.corners, e.goalkicks, e.fouls, e.freekicks, e.penalties, e.yellow, e.red);
    s += buf;
    s += "\"sent_off\":[";
    for (std::size_t i = 0; i < r.sentOff.size(); ++i) {
        const MatchSendingOff& o2 = r.sentOff[i];
        std::snprintf(buf, sizeof buf, "%s{\"team\":%d,\"number\":%d,\"half\":%d,\"clock\":%.1f}", i ? "," : "",
                      o2.team, o2.number, o2.half, o2.clock);
        s += buf;
    }
    s += "],";
    const SimPlay& p = r.play;
    // A match with no open play gives 0.0 instead of dividing by zero. For example, 300 touch
    // steps out of 1200 open steps give 25.0. The two possession shares can add up to less than
    // 100, because open steps before any touch belong to neither side.
    auto pct = [](long long part, long long whole) {
        return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    };
    std::snprintf(buf, sizeof buf,
                  "\"passes\":[%d,%d],\"passes_completed\":[%d,%d],\"shots\":[%d,%d],\"on_target\":[%d,%d],\"tackles\":[%d,%d],"
                  "\"possession\":[%.1f,%.1f],\"ball_in_play\":%.1f,\"saves\":[%d,%d],\"keeper_distributions\":[%d,%d],",
                  p.passes[0], p.passes[1], p.passesCompleted[0], p.passesCompleted[1], p.shots[0], p.shots[1], p.onTarget[0], p.onTarget[1], p.tackles[0],
                  p.tackles[1], pct(p.touchSteps[0], p.openSteps), pct(p.touchSteps[1], p.openSteps),
                  pct(p.openSteps, p.playSteps), p.saves[0], p.saves[1], p.distributions[0], p.distributions[1]);
    s += buf;
    // wall_ms is real elapsed time, so it varies between runs of the same seed.
    std::snprintf(buf, sizeof buf, "\"steps\":%lld,\"frames\":%lld,\"sim_seconds\":%.2f,\"wall_ms\":%.0f}", r.steps,
                  r.frames, r.simSeconds, r.wallMs);
    s += buf;
    return s;
}

namespace {
// The competition command's --play mode plays its matches here.
const bool kPlayHook = [] {
    // The initialiser runs for its side effect, before main in an ordinary build; the constant
    // itself carries no information.
    playMatchHook() = [](int home, int away) {
        SimOptions o;
        o.home = home;
        o.away = away;
        // In this mode runMatch does not set up the sides from home and away; it plays those the
        // competition left in place.
        o.competition = true;
        // The seed comes from the shared generator, which runMatch then reseeds with it. The next
        // match's seed is therefore drawn from the state this match leaves behind.
        o.seed = static_cast<std::uint64_t>(eng::rng().randInt(0, 1 << 30));
        SimResult r = runMatch(o);
        return std::pair<int, int>(r.score[0], r.score[1]);
    };
    return true;
}();
}  // namespace
