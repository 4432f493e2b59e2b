#include "game/agents/fouls.h"

#include "engine/core/random.h"
#include "game/agents/field_player.h"
#include "game/laws/ball.h"

bool isUpright(int action) { return action == 0 || action == BPlayer::actionRun || action == BPlayer::actionControl; }

void fall(BPlayer& who, int steps) {
    who.action = BPlayer::actionFall;
    who.naction = steps;
    who.ACrossFade("fall", who.tt);
}

bool callFoul(BPlayer& F, BPlayer& V, Ball* ball) {
    // Team-mates who bring each other down have fouled nobody: the call would give the
    // other side a free kick, and perhaps send one of them off.
    if (F.teamindex == V.teamindex) return false;
    float r = eng::rng().randFloat(0, 1);
    int card = r > 0.85f ? 2 : r > 0.6f ? (FieldPlayer::lastDef(F.teamindex, F.number) ? 2 : 1) : 0;
    if (!ball) return false;
    ball->exitnumber = F.number;
    bool pending = Ball::nfault != 0;
    ball->setFault(F.teamindex, V.x, V.z, F.x, F.z, static_cast<float>(card));
    return !pending && Ball::nfault != 0;
}
