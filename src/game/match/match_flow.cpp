// The match from the walk-on to the final whistle: the clock, the crowd, the kick-off,
// the end of each half, the half-time reload and the full-time hand-over.
#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/gui/message_box.h"
#include "engine/physics/ball_body.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/laws/ball.h"
#include "game/league/choices.h"
#include "game/league/cup.h"
#include "game/league/group_stage.h"
#include "game/league/saved_progress.h"
#include "game/match/camera_script.h"
#include "game/match/full_time.h"
#include "game/match/game_manager.h"
#include "game/match/match_counter.h"
#include "game/match/match_report.h"
#include "game/match/two_players.h"
#include "game/players/bplayer.h"
#include "game/shared.h"
#include "game/ui/ads.h"

namespace {
// Wall-clock time the game was awake: the half lasts its length in real seconds, however
// the frames fall, and time paused, held or away never counts.
float awakeNow() { return static_cast<float>(eng::time::awakeSinceStartup()); }

template <class Fn>
void forEachPlayer(Fn fn) {
    // Referees are not covered, so callers loop over them separately.
    for (auto* roster : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *roster)
            if (p) fn(*p);
}
}  // namespace

void GameManager::start() {
    bool solo = MenuChoice::nplayer == 1;
    human1 = MenuChoice::nplayer > 1 || (solo && !soloOnTeam2);
    human2 = MenuChoice::nplayer > 1 || (solo && soloOnTeam2);
    if (eng::Node* cam = node->scene()->findWithTag("stadiumCamera")) cameraScript = cam->get<CameraScript>();
    zetimestart = awakeNow();
    zetime = 0;
    unstarted = true;
    nextCrowdClip();
    showFirstStart();
    countMatch(*node->scene());
}

void GameManager::computeClock() { zetime = halfLength - (awakeNow() - zetimestart); }

void GameManager::nextCrowdClip() {
    // Noted even with the sound off, or update would pick a new clip every frame once the delay
    // had passed.
    lastClipTime = static_cast<float>(eng::time::sinceLevelLoad());
    actualclip = eng::rng().randInt(0, 4);
    if (soundOn() && audioSource) {
        audioSource->clip = levelsClip[actualclip];
        audioSource->play();
    }
}

void GameManager::update() {
    const bool boxShown = popupBox && popupBox->isVisible();
    // The advertisement waits for the box the player is reading, and comes 3 s after it.
    if (boxShown) {
        adTime = std::max(adTime, now() + 3);
    } else if (!adShown && now() > adTime) {
        if (Ads::instance) Ads::instance->showMob();
        adShown = true;
    }
    followInstructionsDevice();
    if (eng::time::sinceLevelLoad() > lastClipTime + levelsClipDelay[actualclip]) nextCrowdClip();
    steerAndMark();
    if (team1Players.size() > 1 && team1Players[1] && team1Players[1]->phase == phaseIn &&
        now() > starttime + pausetime + 1 && !boxShown)
        kickOff();
    if (zetime <= -1 && Ball::phase != phaseOut && !unstarted) endOfHalf();
    if (zetime < -10 && !leaving) leaveHalf();
}

void GameManager::kickOff() {
    if (Ads::instance) Ads::instance->HideBanner();
    if (soundOn()) eng::playClipAtPoint(siffletClip, node->position(), 1.8f);
    nsifflet = 0;
    Ball::phase = phasePlay;
    if (unstarted) {
        zetimestart = awakeNow();
    }
    unstarted = false;
    // onStage stays as it is: a player sent off does not come back at a kick-off.
    forEachPlayer([](BPlayer& p) {
        p.phase = phasePlay;
        p.action = 0;
        p.nwait = p.engage || p.teamindex == teamcontrolled || p.number <= 8 ? 0 : 5;
    });
    if (ball)
        if (auto* body = ball->get<eng::BallBody>()) body->setKinematic(false);
    for (BPlayer* r : referees)
        if (r) {
            r->phase = phasePlay;
            r->action = 0;
        }
}

void GameManager::endOfHalf() {
    Ball::phase = phaseOut;
    // A red card still to be shown when the half ends sends its man off all the same: the
    // referee's walk to him was cut short, not the card.
    if (Ball* b = ball ? ball->get<Ball>() : nullptr; b && Ball::nfault != 0 && Ball::bfcard == 2 && b->exiter) {
        BPlayer& e = *b->exiter;
        if (e.teamindex >= 0 && e.teamindex < 2 && e.number >= 1 && e.number <= 10) sentOff[e.teamindex][e.number] = true;
    }
    if (cameraScript && !referees.empty() && referees[0]) cameraScript->target = referees[0]->node;
    auto walkOff = [](BPlayer& p, int act) {
        p.phase = phaseOut;
        p.aimx = -36;
        p.aimz = 0;
        p.speed = 0.18f;
        p.action = act;
        p.nstill = 0;
        p.ACrossFade("run", p.tt);
        p.headTowards(p.aimx, p.aimz);
    };
    forEachPlayer([&](BPlayer& p) { walkOff(p, BPlayer::actionRun); });
    for (BPlayer* r : referees)
        if (r) walkOff(*r, BPlayer::actionReplace);
}

void GameManager::onDestroy() {
    // Nothing of the match stays over the next screen: its pause, a goal's banner.
    eng::App::setHeld(this, false);
    if (Ads::instance) Ads::instance->HideBanner();
    if (instance == this) instance = nullptr;
}

void GameManager::leaveHalf() {
    // Once per scene: the load happens at the end of this frame, and the hand-over
    // must not run again meanwhile.
    leaving = true;
    if (halftime == 0) {
        halftime = 1;
        eng::loadScene("stadium1");
        return;
    }
    fullTime();
}

void GameManager::fullTime() {
    // Nobody's win between two people: no credits, no points, nothing for the leaderboard.
    const FullTimeResult r = twoPersonMatch() ? FullTimeResult{.poolday = read(kPoolDay)}
                                              : creditFullTime(team1Score, team2Score);
    if (r.total > 0) MenuChoice::SetScore(r.total);
    ++fulltimes;
    // The report reads the match before the hand-over moves the competition on.
    MatchReport report = reportOfMatch(MenuChoice::nplayer == 1 ? (soloOnTeam2 ? 1 : 0) : -1);
    report.competition = MenuChoice::worldcup;
    report.day = r.poolday;
    report.group = playerGroup();
    int human = team1Score, opponent = team2Score;
    if (MenuChoice::worldcup) {
        if (r.poolday < 10) {
            GroupStage().calculatePoolScores(TeamChoice::playerTeam, human, OpponentChoice::opponentTeam, opponent);
            showFullTimeReport(report, "Pools");
        } else {
            KnockoutCup().calculateCupScores(TeamChoice::playerTeam, human, OpponentChoice::opponentTeam, opponent);
            showFullTimeReport(report, "Cup");
        }
        return;
    }
    write(kFriendlyResult1, human);
    write(kFriendlyResult2, opponent);
    showFullTimeReport(report, "Menu");
}
