// After a goal: the scorer runs away and rolls, team-mates run along or celebrate on the
// spot, and the scorer's countdown brings the kick-off.
#include <cmath>

#include "engine/scene/node.h"
#include "game/laws/ball.h"
#include "game/players/bplayer.h"
#include "game/shared.h"

// The scorer's step takes one from Ball::butcountdown per call; at 100 or less he stops, picks a
// pose and hands over to handCelebrate() through action and at. Team-mates run in celebrate()
// until they come within 5 of ballScript->scorer, then hand over the same way. handCelebrate()
// ends the pose for both, and for the scorer it also sets the countdown to 10.
void BPlayer::goalCelebrate() {
    Ball::butcountdown -= 1;
    if (Ball::butcountdown <= 100) {
        action = actionHandCelebrate;
        speed = 0;
        at = now() + 0.17f;
        ACrossFade(rnd().randInt(0, 1) == 1 ? "armsup" : "knees", tt);
    }
    if (nroll == 0 && rnd().randInt(0, 25 * iroll + 59) == 1) {
        ACrossFade("roll", tt);
        nroll = 21;
        return;
    }
    // A roll takes 21 calls without CMove(): the one that sets nroll to 21 and the 20 that count
    // it down to 1. The next reaches zero, fades back to the run and moves on.
    if (nroll > 0) {
        nroll -= 1;
        if (nroll != 0) return;
        ACrossFade("run", tt);
    }
    float away = x < 0 ? 1.f : -1.f;
    if (naction < 1) {
        naction = 250 + rnd().randInt(0, 59);
        aimz = z - static_cast<float>(direction) * 22;
        aimx = static_cast<float>(rnd().randInt(20, 29)) * away;
        setHeading(roty);
    }
    CMove({sroty * speed, 0, speed * croty});
    if (nsame > 0) {
        nsame -= 1;
        if (nsame == 0) {
            aimx = static_cast<float>(rnd().randInt(20, 29)) * away;
            aimz = z - static_cast<float>(direction) * 12;
            setHeading(roty);
        }
    }
    if (nroll == 0 && turnBackAtBoundary(roty)) setHeading(roty);
}

void BPlayer::celebrate() {
    if (naction == 0) {
        naction = 100 + rnd().randInt(20, 59);
        setHeading(roty);
    }
    CMove({sroty * speed, 0, speed * croty});
    if (nsame > 0) {
        nsame -= 1;
        setHeading(roty);
    }
    bool deep = z < -limitz2;
    if (turnBackAtBoundary(roty)) {
        setHeading(roty);
        if (deep) action = actionRun;
    }
    if (ballScript && ballScript->scorer) {
        const BPlayer& s = *ballScript->scorer;
        if (eng::distance(position(), {s.x, 0, s.z}) < 5) {
            speed = 0;
            action = actionHandCelebrate;
            ACrossFade("armsup", tt);
            at = now() + 0.17f;
        }
    }
}

void BPlayer::handCelebrate() {
    // The pose began with at 0.17 ahead of the clock, so it holds for 3.17 in all.
    if (now() <= at + 3) return;
    ACrossFade("still", tt);
    if (isScorer) Ball::butcountdown = 10;
}
