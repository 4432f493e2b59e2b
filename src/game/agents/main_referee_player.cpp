#include "game/agents/main_referee_player.h"

#include "engine/render/components.h"
#include "engine/scene/node.h"

void MainRefereePlayer::awake() {
    temp = SearchHierarchyForBone(node, "Box01");
    card = SearchHierarchyForBone(node, "card");
    if (card)
        if (auto* r = card->get<eng::MeshRenderer>()) cardmat = &r->material(0);
}

void MainRefereePlayer::update() {
    move();
    if (!animIs("run") && !animIs("walk")) lookAtBall();
}

void MainRefereePlayer::move() {
    if (action == actionWaitStill || action == actionWait || action == 0) {
        ACrossFade("still", tt);
        speed = 0;
    }
    trackBody();
    if (phase == phaseIn) {
        if (action != 0) replace();
    } else if (phase == phaseOut) {
        exit();
        if (action == actionWaitStill) node->setPosition({-38, -5, 0});
    }
}
