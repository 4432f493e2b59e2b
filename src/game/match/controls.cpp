// Human control: the stick and buttons read every physics step, the steered player and
// his pass candidate chosen over a cycle of four frames, the markers under both, and
// the counters that name the side in possession.
#include "game/match/controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/agents/field_player.h"
#include "game/laws/ball.h"
#include "game/match/game_manager.h"
#include "game/match/scene_dressing.h"
#include "game/players/bplayer.h"

ControlValues readControls(const eng::Input& in, bool second, float lastHeading, int lastForce) {
    using eng::Axis, eng::Button, eng::Key;
    ControlValues c;
    if (second) {
        c.h = -in.axis(Axis::HorizontalB);
        c.v = -in.axis(Axis::VerticalB);
    } else {
        c.h = in.touchHorizontal - in.axis(Axis::Horizontal);
        c.v = -in.touchVertical - in.axis(Axis::Vertical);
    }
    if (c.h == 0 && c.v == 0) {
        c.jroty = lastHeading;
        c.jspeed = 0;
    } else {
        c.jroty = std::atan2(c.v, c.h);
        c.jspeed = 0.15f;
    }
    c.jshootforce = lastForce;
    bool passButton = second ? in.buttonInStep(Button::Fire1B)
                             : in.keyInStep(Key::LeftControl) || in.touchButtonInStep("Fire1") ||
                                   in.buttonInStep(Button::Fire1);
    bool shotButton = second ? in.buttonInStep(Button::Fire2B)
                             : in.keyInStep(Key::Space) || in.touchButtonInStep("Fire2") ||
                                   in.buttonInStep(Button::Fire2);
    bool tackleButton = second ? in.buttonInStep(Button::Fire3B)
                               : in.keyInStep(Key::LeftShift) || in.touchButtonInStep("Jump") ||
                                     in.buttonInStep(Button::Jump);
    if (passButton) {
        // The pass goes to the marked team-mate, as the instructions promise.
        c.shoot = c.pass = true;
        c.jshootforce = 6;
    } else if (shotButton) {
        c.shoot = true;
        c.jshootforce = 10;
    } else if (tackleButton) {
        c.tacling = true;
    }
    return c;
}

float angleFromOrigin(eng::Vec3 a, eng::Vec3 b) {
    float la = std::sqrt(eng::dot(a, a)), lb = std::sqrt(eng::dot(b, b));
    // A player on the centre spot has no direction from the origin.
    if (la * lb < 1e-15f) return 0;
    float c = std::clamp(eng::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

void GameManager::fixedUpdate() {
    if (!inPlay) return;
    const eng::Input& in = eng::input();
    ControlValues c = readControls(in, false, jrot1, jshootforce);
    h = c.h;
    v = c.v;
    jroty = jrot1 = c.jroty;
    jspeed = c.jspeed;
    shoot = c.shoot;
    pass = c.pass;
    tacling = c.tacling;
    jshootforce = c.jshootforce;
    if (!human2) return;
    ControlValues c2 = readControls(in, true, jrot21, jshootforce2);
    h2 = c2.h;
    v2 = c2.v;
    jroty2 = jrot21 = c2.jroty;
    jspeed2 = c2.jspeed;
    shoot2 = c2.shoot;
    pass2 = c2.pass;
    tacling2 = c2.tacling;
    jshootforce2 = c2.jshootforce;
}

namespace {
float sqrDistance(eng::Vec3 a, eng::Vec3 b) {
    eng::Vec3 d = a - b;
    return eng::dot(d, d);
}
}  // namespace

void GameManager::steerAndMark() {
    // Frame 1 refreshes team 1, frame 2 team 2, frame 3 finds team 1's pass candidate,
    // frame 4 team 2's.
    int k = flipc ? 1 : 0;
    if (!flipi)
        refreshTeam(k);
    else
        findCandidate(k);
    flipc = !flipc;
    if (!flipc) flipi = !flipi;
    countPossession();
}

void GameManager::refreshTeam(int k) {
    std::vector<BPlayer*>& team = k == 0 ? team1Players : team2Players;
    if (team.size() < 11 || !ball) return;
    int& index = k == 0 ? pindex : pindex2;
    int& nearest = k == 0 ? controlledindex1 : controlledindex2;
    index = index >= 10 ? 0 : index + 1;
    if (BPlayer* p = team[index]) p->bdist = sqrDistance(p->position(), ball->position());

    float best = std::numeric_limits<float>::max();
    for (BPlayer* p : team) {
        if (!p || !(p->bdist < best)) continue;
        best = p->bdist;
        closer[k] = p->number;
        // A goalkeeper nearest the ball leaves the steered outfield player as he was.
        if (p->number >= 1) nearest = p->number;
    }
    if (k == 1 && !(Ball::phase == phasePlay && Ball::action != 9 && !(Ball::action == 12 && Ball::isPenalty)))
        return;

    bool human = k == 0 ? human1 : human2;
    // Rings only under a side somebody steers.
    MarkScript* marker = !human ? nullptr : k == 0 ? mark1a : mark2a;
    auto steer = [&](BPlayer& p) {
        p.hcontrolled = human;
        if (marker) marker->target = p.node;
    };
    if (nearest == index) {
        bool found = false;
        for (int n = 1; n <= 10; ++n)
            if (BPlayer* p = team[n]; p && p->action == BPlayer::actionControl) {
                steer(*p);
                found = true;
            }
        for (int n = 1; n <= 10; ++n)
            if (BPlayer* p = team[n]; p && !(found && p->action == BPlayer::actionControl)) p->hcontrolled = false;
        if (found) return;
    }
    if (BPlayer* p = team[nearest]) steer(*p);
}

void GameManager::findCandidate(int k) {
    std::vector<BPlayer*>& team = k == 0 ? team1Players : team2Players;
    if (team.size() < 11) return;
    int index = k == 0 ? pindex : pindex2;
    int nearest = k == 0 ? controlledindex1 : controlledindex2;
    BPlayer* steered = team[nearest];
    if (index != nearest || !steered) return;
    eng::Vec3 from = steered->position();
    float best = std::numeric_limits<float>::max();
    BPlayer* chosen = nullptr;
    for (int n = 1; n <= 10; ++n) {
        BPlayer* p = team[n];
        // A player sent off waits under the pitch: nobody passes to him.
        if (n == nearest || !p || !p->onStage) continue;
        eng::Vec3 to = p->position();
        float score = sqrDistance(to, from) * angleFromOrigin(to, from);
        if (score < best) {
            best = score;
            chosen = p;
        }
    }
    if (!chosen) return;
    (k == 0 ? candidate1 : candidate2) = chosen->number;
    bool human = k == 0 ? human1 : human2;
    if (MarkScript* marker = !human ? nullptr : k == 0 ? mark1c : mark2c) marker->target = chosen->node;
}

void GameManager::countPossession() {
    if (difficulty >= difficultyNormal) {
        // The side that really has the ball, kept while it is loose.
        if (int side = sideInPossession(); side >= 0) Ball::holderteam = side;
        return;
    }
    // md1 and md2 never change, so after 81 frames team 2 counts as holding the ball.
    if (md1 < md2) {
        Ball::nextholder[1] = 0;
        if (++Ball::nextholder[0] > 80) Ball::holderteam = 0;
    } else {
        Ball::nextholder[0] = 0;
        if (++Ball::nextholder[1] > 80) Ball::holderteam = 1;
    }
}
