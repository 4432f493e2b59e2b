// Building the match when the scene is created: kits, formation table, the 22 players in
// the tunnel and the three officials.
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/physics/character_mover.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "game/agents/main_referee_player.h"
#include "game/agents/side_referee_player.h"
#include "game/league/catalogue.h"
#include "game/league/choices.h"
#include "game/match/formations.h"
#include "game/match/game_manager.h"
#include "game/match/kits.h"
#include "game/match/match_stats.h"
#include "game/players/bplayer.h"
#include "game/shared.h"

namespace {

eng::TextureRef load(const std::string& path) { return eng::loadTexture(path); }

void dress(eng::MeshRenderer* skin, int slot, const eng::TextureRef& t) {
    // A missing image keeps the material's own look.
    if (skin && t) skin->material(slot).mainTexture = t;
}

// The shirt image covers material slots 1 to 4; slots 5 and 7 take the mid and low images, and 6
// the shoe.
void dressShirt(eng::MeshRenderer* skin, const eng::TextureRef& t) {
    for (int slot = 1; slot <= 4; ++slot) dress(skin, slot, t);
}

eng::TextureRef randomShoe() { return load(shoePath(eng::rng().randInt(0, 8))); }

}  // namespace

// Order matters here: the kits must be loaded and the rosters sized before createPlayers uses
// them.
void GameManager::awake() {
    adShown = false;
    adTime = static_cast<float>(eng::time::now()) + 3;
    instance = this;
    nsifflet = 0;
    if (light)
        light->shadows = eng::prefs().getInt("shadow", 1) == 1 ? eng::Light::Shadows::Soft : eng::Light::Shadows::None;
    buildOverlayText();
    starttime = static_cast<float>(eng::time::now());
    // update waits for starttime + pausetime + 1, so the kick-off comes 13 s after this at the
    // earliest, and later if a box is showing.
    pausetime = 12;
    team1 = "1";
    team2 = "2";
    loadKits();
    // Score, sendings-off and statistics outlive the half-time reload, so they are cleared only
    // before the first half.
    if (halftime == 0) {
        team1Score = 0;
        team2Score = 0;
        sentOff = {};
        MatchStats::clear();
    }
    fillFormations();
    createPlayers();
}

// Rosters are filled with nulls so that createSide and createOfficials can assign by index. A
// place whose template is missing stays null, which is why loops over them test each pointer.
void GameManager::fillFormations() {
    team1Players.assign(11, nullptr);
    team2Players.assign(11, nullptr);
    referees.assign(3, nullptr);
    closer.assign(2, 0);
    direction.assign(2, 0);
    start_positions = formationTable();
}

void GameManager::loadKits() {
    team1 = TeamChoice::team1;
    team2 = TeamChoice::team2;
    bool clash = kitsClash(TeamChoice::t1, TeamChoice::t2);
    // Drawn once per load, and only when the colours clash; otherwise team 2 keeps choice 0.
    int neutral = clash ? eng::rng().randInt(0, 3) : 0;
    KitPaths k = kitPaths(team1, team2, clash, neutral);
    jers1up = load(k.up1);
    jers1mid = load(k.mid1);
    jers1low = load(k.low1);
    jers2up = load(k.up2);
    jers2mid = load(k.mid2);
    jers2low = load(k.low2);
    jersgoal1up = load(k.goal1up);
    jersgoal1mid = load(k.goal1mid);
    jersgoal1low = load(k.goal1low);
    jersgoal2up = load(k.goal2up);
    jersgoal2mid = load(k.goal2mid);
    jersgoal2low = load(k.goal2low);
    jersrefup = load(k.refup);
    jersrefmid = load(k.refmid);
    jersreflow = load(k.reflow);
}

// Side 0 is built first, so side 1 can take its goalkeeper directly in createSide. Side 0 gets its
// own link in the loop afterwards, once the other goalkeeper exists.
void GameManager::createPlayers() {
    teamcontrolled = 1;
    createSide(0);
    teamcontrolled = 0;
    createSide(1);
    // Both sides know the goalkeeper they attack: set pieces warn him.
    for (BPlayer* p : team1Players)
        if (p) p->goal = team2Players[0];
    createOfficials();
}

void GameManager::createSide(int k) {
    eng::Scene& s = *node->scene();
    eng::Node* field = s.findWithTag("fieldCollider");
    // Side 0 has -1 in the first half and 1 in the second, side 1 the opposite. The positions and
    // cages below follow from this sign, so the teams change ends.
    int dir = (k == 0 ? -1 : 1) * (halftime == 1 ? -1 : 1);
    float sgn = static_cast<float>(-dir);
    const Formation& form = start_positions[k == 0 ? configuration : oppoconfiguration];
    auto& roster = k == 0 ? team1Players : team2Players;
    for (int i = 0; i <= 10; ++i) {
        // Side 1 starts elsewhere in the same ten templates: number 1 takes 4, 7 takes 0 and 10
        // takes 3, so none repeats within a side. figureOf in the highlights uses the same formula
        // and must change with it.
        eng::Node* tmpl = i == 0 ? goalPlayer : fieldPlayer[k == 0 ? i - 1 : (i + 3) % 10];
        auto [fx, fd, fa, ft] = form[i];
        eng::Node* copy = nullptr;
        if (tmpl) {
            tmpl->setPosition({fx, 0.2f, k == 0 ? -fd : fd});
            tmpl->setEulerAngles({0, 90, 270});
            copy = s.instantiate(*tmpl, tmpl->position(), {0, 90, 270});
        }
        BPlayer* p = copy ? copy->get<BPlayer>() : nullptr;
        if (k == 0) {
            if (!copy) ELOG_DEBUG("fplayerobject null");
            if (!p) ELOG_DEBUG("fplayer null");
        }
        // The place in the roster stays null and the rest of the side is still built.
        if (!p) continue;
        p->skin = copy->getInChildren<eng::MeshRenderer>();
        if (i == 0) {
            dressShirt(p->skin, k == 0 ? jersgoal1up : jersgoal2up);
            dress(p->skin, 5, k == 0 ? jersgoal1mid : jersgoal2mid);
            dress(p->skin, 7, k == 0 ? jersgoal1low : jersgoal2low);
        } else {
            dressShirt(p->skin, k == 0 ? jers1up : jers2up);
            dress(p->skin, 5, k == 0 ? jers1mid : jers2mid);
            dress(p->skin, 7, k == 0 ? jers1low : jers2low);
        }
        dress(p->skin, 6, randomShoe());

        p->number = i;
        p->teamindex = k;
        // Who moves first in a step wins a ball two men reach together: the sides take turns.
        p->stepPeer = true;
        p->direction = dir;
        p->isField = i != 0;
        p->type = static_cast<int>(ft);
        p->orix = fx;
        p->oriy = 0;
        // A depth of 20 for side 0 becomes z 20 in the first half and -20 in the second.
        p->oriz = fd * sgn;
        p->startx = fx;
        p->startz = fa * sgn;
        p->orix2 = i % 2 == 1 ? -3.f : 3.f;
        p->oriz2 = sgn;
        // Numbers 9 and 10 of the side that kicks off aim for x -3 and 3, one unit from the centre
        // line, instead of their formation places.
        p->engage = k == engage && (i == 9 || i == 10);
        p->aimx = p->engage ? p->orix2 : p->orix;
        p->aimz = p->engage ? p->oriz2 : p->oriz;
        // The men start in a line, the goalkeeper at x -36 and number 10 at -26. In the first half
        // side 0 stands at z 3 and side 1 at z -3.
        p->x = static_cast<float>(i - 36);
        p->y = 0;
        p->z = -3.f * static_cast<float>(dir);
        // Faces the formation place; atan2 takes x first, so heading 0 looks along positive z.
        p->setHeading(std::atan2(p->orix - p->x, p->oriz - p->z));
        p->rotx = p->rotz = 0;
        p->acage = {static_cast<float>(dir) * 34, 0};
        p->dcage = {static_cast<float>(-dir) * 34, 0};
        p->fo = k == 0 ? TeamChoice::t1force : TeamChoice::t2force;
        // A man sent off in the first half is still created in the second, to keep the roster
        // whole, but off stage and waiting. kickOff leaves onStage alone.
        p->onStage = !sentOff[k][i];
        if (!p->onStage) p->action = BPlayer::actionWaitStill;
        p->bdist = 100;
        p->ball = ball;
        p->player = copy;
        if (k == 1) p->goal = team1Players[0];

        copy->name = std::to_string(k) + "_" + std::to_string(i);
        copy->tag = k == 0 ? "team0" : "team1";
        roster[i] = p;
        if (auto* mover = copy->get<eng::CharacterMover>(); mover && field) mover->ignoreCollision(field);
    }
    direction[k] = dir;
}

void GameManager::createOfficials() {
    eng::Scene& s = *node->scene();
    eng::Node* field = s.findWithTag("fieldCollider");
    // x and z are where the official starts, ox and oz his own place, ax and az his first target,
    // and roty his heading.
    struct Official {
        float x, z, ox, oz, ax, az, roty;
        int number, lift;
    };
    // The referee's heading comes from his path, (-22, 3) to (0, 10), which is 22 across and 7
    // along. The assistants face straight along x, towards opposite sides.
    const Official kOfficials[3] = {
        {-22, 3, 0, 10, 0, 10, std::atan2(22.f, 7.f), 20, 0},
        {-22, -3, 36.25f, -3, 36.25f, 0, kPi / 2, 21, 1},
        {-35, 6, -36.25f, 6, -36.25f, 0, -kPi / 2, 21, -1},
    };
    for (int r = 0; r < 3; ++r) {
        eng::Node* tmpl = r == 0 ? mainrefobject : siderefobject;
        // His entry in referees stays null, which kickOff and endOfHalf allow for.
        if (!tmpl) continue;
        eng::Node* copy = s.instantiate(*tmpl, tmpl->position(), tmpl->eulerAngles());
        ELOG_DEBUG("ref creation");
        BPlayer* p = copy->get<BPlayer>();
        if (!p) continue;
        p->skin = copy->getInChildren<eng::MeshRenderer>();
        dress(p->skin, 1, jersrefup);
        dress(p->skin, 5, jersrefmid);
        dress(p->skin, 7, jersreflow);
        // The main referee keeps his template's shoes.
        if (r > 0) dress(p->skin, 6, randomShoe());
        copy->setPosition({-24, 0.2f, 3});
        copy->setEulerAngles({0, 90, 270});
        p->ball = ball;
        p->player = copy;
        if (auto* mover = copy->get<eng::CharacterMover>(); mover && field) mover->ignoreCollision(field);
        const Official& o = kOfficials[r];
        p->x = o.x;
        p->z = o.z;
        p->y = 0;
        p->orix = p->startx = o.ox;
        p->oriz = p->startz = o.oz;
        p->aimx = o.ax;
        p->aimz = o.az;
        p->setHeading(o.roty);
        // 20 and 21 lie outside the players' 0 to 10, so officials can be told apart by number
        // although their teamindex is 0.
        p->number = o.number;
        p->liftdirection = o.lift;
        p->teamindex = 0;
        referees[r] = p;
    }
}
