#include <benchmark/benchmark.h>

#include <cmath>

#include "content/images/images.h"
#include "content/stadium/stadium.h"
#include "engine/physics/ball_body.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/colliders.h"
#include "engine/physics/world.h"
#include "engine/scene/scene.h"

namespace {

using eng::Vec3;

// A person's engine calls in one step, with the decisions left out: a look along the run,
// a move, and the heading written back, as the players make them. The run turns by a fixed
// angle a step, so its direction is turned by a rotation worked out once: the sine and
// cosine of each step's heading would be the game's cost, not the engine's.
struct Runner : eng::ComponentOf<Runner> {
    float heading = 0, turn = 0.05f;
    eng::CharacterMover* mover = nullptr;
    Vec3 step;
    float turnCos = 1, turnSin = 0;
    void start() override {
        mover = node->get<eng::CharacterMover>();
        step = {0.15f * std::sin(heading), 0, 0.15f * std::cos(heading)};
        turnCos = std::cos(turn);
        turnSin = std::sin(turn);
    }
    void fixedUpdate() override {
        heading += turn;
        step = {step.x * turnCos + step.z * turnSin, 0, step.z * turnCos - step.x * turnSin};
        node->lookAt(node->position() + step);
        mover->move(step);
        node->setEulerAngles({0, heading * 57.29578f, 0});
    }
};

}  // namespace

// The engine's share of a match step (physics step, movers, colliders, the scene's step
// routine): the real stadium, 22 players with their turn zones and 3 officials spread over
// the pitch, and a ball kicked about. Target: at most 3.5 microseconds per step in Release.
static void BM_EngineShareOfAMatchStep(benchmark::State& state) {
    content::registerContentImages();
    eng::Scene scene("bench");
    content::buildStadium(scene);
    eng::Node* ground = scene.findWithTag("fieldCollider");
    std::vector<eng::CharacterMover*> movers;
    for (int i = 0; i < 25; ++i) {
        eng::Node* n = scene.createNode("person");
        n->tag = i < 11 ? "team1" : i < 22 ? "team2" : "referee";
        n->localPosition = {-30 + 15.0f * static_cast<float>(i % 5), 0, -45 + 18.0f * static_cast<float>(i / 5)};
        movers.push_back(n->add<eng::CharacterMover>());
        auto* r = n->add<Runner>();
        r->heading = 0.7f * static_cast<float>(i);
        r->turn = 0.02f + 0.002f * static_cast<float>(i);
        if (i < 22 && i % 11 != 0) {
            auto* zone = scene.createNode("turnZone", n)->add<eng::SphereCollider>();
            zone->isTrigger = true;
            zone->radius = 2.75f;
            zone->center = {0, 0.9f, 0};
        }
    }
    eng::Node* b = scene.createNode("ball");
    b->tag = "ball";
    b->localPosition = {0, 0.27f, 0};
    auto* ball = b->add<eng::BallBody>();
    scene.finishBuilding();
    for (auto* m : movers) m->ignoreCollision(ground);

    int steps = 0;
    auto step = [&] {
        if (steps++ % 40 == 0) {
            float a = 0.9f * static_cast<float>(steps / 40);
            Vec3 p = b->position();
            ball->setVelocity({18 * std::sin(a) - 0.5f * p.x, 4, 18 * std::cos(a) - 0.5f * p.z});
        }
        scene.fixedUpdate();
        scene.physics().step(0.02);
    };
    for (int i = 0; i < 200; ++i) step();
    for (auto _ : state) step();
}
BENCHMARK(BM_EngineShareOfAMatchStep)->Unit(benchmark::kMicrosecond);
