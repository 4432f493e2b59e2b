// A goal: the scoring side celebrates round its scorer, the other side stands, and when
// the scorer's countdown is over everybody walks back for the kick-off by the side that
// conceded.
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/players/bplayer.h"
#include "game/shared.h"
#include "game/ui/ads.h"

void Ball::setCelebrate(int teamindex, int playernumber) {
    if (Ads::instance) Ads::instance->ShowBanner();
    if (!restartAllowed()) return;
    const std::vector<BPlayer*>& scoring = roster(teamindex);
    const std::vector<BPlayer*>& conceding = roster(1 - teamindex);
    for (BPlayer* p : conceding) {
        if (!p) continue;
        p->isScorer = false;
        if (p->number != 0) p->action = BPlayer::actionWaitStill;
    }
    eng::Random& r = eng::rng();
    for (BPlayer* p : scoring) {
        if (!p || p->number < 1 || p->number == playernumber) continue;
        p->isScorer = false;
        if (r.randFloat(0, 1) < 0.26f && scorer) {
            p->action = BPlayer::actionCelebrate;
            p->speed = r.randFloat(0.14f, 0.155f);
            p->naction = 10;
            p->ACrossFade("run", p->tt);
        } else {
            p->ACrossFade(r.randInt(0, 2) == 0 ? "knees" : "armsup", p->tt);
            p->action = BPlayer::actionHandCelebrate;
            p->at = static_cast<float>(eng::time::now()) + 0.2f;
            p->speed = 0;
            p->naction = r.randInt(0, 39);
        }
    }
    BPlayer* s = playernumber >= 0 && playernumber < static_cast<int>(scoring.size()) ? scoring[playernumber] : nullptr;
    // A scorer who has left the pitch (an own goal credited to a number that was sent off)
    // would never run his countdown: then it is a goal with no scorer.
    if (!s || !s->onStage) {
        scorer = nullptr;
        butcountdown = 10;
        return;
    }
    scorer = s;
    s->isScorer = true;
    s->iroll = 0;
    s->nroll = 0;
    s->naction = 450 + r.randInt(0, 99);
    s->aimx = s->x > 0 ? -30.f : 30.f;
    s->aimz = s->z - static_cast<float>(s->direction) * 25;
    s->headTowards(s->aimx, s->aimz);
    s->aimroty = s->roty;
    s->action = BPlayer::actionGoalCelebrate;
    s->speed = r.randFloat(0.14f, 0.17f);
    s->ACrossFade("run", s->tt);
    if (cameraScript) cameraScript->target = s->node;
}

void Ball::lineUpForKickOff() {
    auto sendBack = [](BPlayer& p, float ax, float az, int act) {
        p.phase = BPlayer::phaseIn;
        p.aimx = ax;
        p.aimz = az;
        p.speed = 0.18f;
        p.action = act;
        p.nstill = 0;
        p.ACrossFade("run", p.tt);
        p.headTowards(ax, az);
    };
    for (auto* roster : {&GameManager::team1Players, &GameManager::team2Players})
        for (BPlayer* p : *roster) {
            if (!p) continue;
            bool taker = p->teamindex != lastscorer && p->number >= 9;
            p->engage = taker;
            sendBack(*p, taker ? p->orix2 : p->orix, taker ? p->oriz2 : p->oriz, BPlayer::actionRun);
        }
    for (BPlayer* r : GameManager::referees)
        if (r) sendBack(*r, r->orix, r->oriz, BPlayer::actionReplace);
    GameManager::starttime = static_cast<float>(eng::time::now());
    GameManager::pausetime = 12;
    if (cameraScript) cameraScript->target = ball;
    action = 1;
}
