/*
 * Builds a crowded pitch by hand from box colliders, movers and a ball, then times its steps one
 * by one. The constructor makes every node first, then calls finishBuilding and sets the ignored
 * collisions. Each step turns and moves the people, kicks the ball now and then, and advances the
 * physics by 0.02 s, carrying on from the state the step before left.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/ball_body.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/colliders.h"
#include "engine/physics/world.h"
#include "engine/scene/scene.h"

namespace {

using eng::Vec3;

// A match in full swing: 25 people running about the middle of a pitch with its ground,
// goals, nets, boards and goal triggers, outfield players with their own trigger zones,
// and a ball kicked around.
struct Match {
    eng::Scene scene{"bench"};
    eng::Node* ground = nullptr;
    std::vector<eng::CharacterMover*> movers;
    std::vector<float> headings;
    eng::BallBody* ball = nullptr;
    int steps = 0;

    eng::Node* box(const char* tag, Vec3 at, Vec3 size, bool trigger = false) {
        eng::Node* n = scene.createNode(tag);
        n->tag = tag;
        n->localPosition = at;
        auto* c = n->add<eng::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return n;
    }

    Match() {
        ground = box("fieldCollider", {0, -1, 0}, {90, 2, 130});
        for (float end : {-1.0f, 1.0f}) {
            for (float side : {-1.0f, 1.0f}) box("poteau", {side * 3.66f, 1.22f, end * 52.5f}, {0.12f, 2.44f, 0.12f});
            // The bar is 7.44 long: 2 x 3.66 between the post centres plus one post width of 0.12,
            // so its ends are flush with the posts' outer sides.
            box("poteau", {0, 2.44f, end * 52.5f}, {7.44f, 0.12f, 0.12f});
            box("net", {0, 1.22f, end * 54.5f}, {7.5f, 2.5f, 0.05f});
            box("goal", {0, 1.2f, end * 53.5f}, {7.1f, 2.4f, 2}, true);
            box("ad", {0, 0.5f, end * 57}, {80, 1, 0.2f});
            box("ad", {end * 38, 0.5f, 0}, {0.2f, 1, 110});
        }
        for (int i = 0; i < 25; ++i) {
            eng::Node* n = scene.createNode("p");
            n->tag = i % 2 ? "team1" : "team0";
            n->localPosition = {-12 + 6.0f * static_cast<float>(i % 5), 0, -16 + 8.0f * static_cast<float>(i / 5)};
            movers.push_back(n->add<eng::CharacterMover>());
            headings.push_back(0.7f * static_cast<float>(i));
            if (i < 20) {
                auto* zone = scene.createNode("zone", n)->add<eng::SphereCollider>();
                zone->isTrigger = true;
                zone->radius = 2.5f;
            }
        }
        eng::Node* b = scene.createNode("ball");
        b->tag = "ball";
        b->localPosition = {0, 0.27f, 0};
        ball = b->add<eng::BallBody>();
        scene.finishBuilding();
        for (auto* m : movers) m->ignoreCollision(ground);
    }

    void step() {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            headings[i] += 0.05f;
            movers[i]->move({0.15f * std::sin(headings[i]), 0, 0.15f * std::cos(headings[i])});
        }
        // Kicks on the first call and every 40th after it, 0.8 s apart. steps is already one
        // higher inside, so the first kick has 1 / 40 = 0 and the second 41 / 40 = 1, an angle of
        // 0.9. The position terms send the ball back to the middle: at x = 20 they take 10 off its
        // x velocity.
        if (steps++ % 40 == 0) {
            float a = 0.9f * static_cast<float>(steps / 40);
            Vec3 p = ball->node->position();
            ball->setVelocity({18 * std::sin(a) - 0.5f * p.x, 4, 18 * std::cos(a) - 0.5f * p.z});
        }
        scene.physics().step(0.02);
    }
};

}  // namespace

// Target: at most 100 microseconds per physics step in Release.
static void BM_PhysicsStep25Movers(benchmark::State& state) {
    Match m;
    // 200 steps are 4 s of play with five kicks, left out of the timing.
    for (int i = 0; i < 200; ++i) m.step();
    for (auto _ : state) m.step();
}
BENCHMARK(BM_PhysicsStep25Movers)->Unit(benchmark::kMicrosecond);
