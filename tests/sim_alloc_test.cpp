// Once the match is under way, a physics step allocates nothing: not the game's
// components, not the engine, not Bullet. Counted on this thread only, and only while the
// flag is on, so the other tests of the binary pay one branch per allocation.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/physics/world.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/commands/control_input.h"
#include "game/commands/control_state.h"
#include "game/laws/ball.h"
#include "game/league/saved_progress.h"
#include "game/match/difficulty.h"
#include "game/match/game_manager.h"
#include "game/match/match_start.h"
#include "game/ui/ads.h"

namespace {

thread_local bool tCounting = false;
thread_local long tAllocations = 0;

void* allocate(std::size_t n, std::size_t align = 0) {
    if (tCounting) ++tAllocations;
    if (n == 0) n = 1;
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
    if (!p) throw std::bad_alloc();
    return p;
}

void* bulletAllocate(std::size_t n) {
    if (tCounting) ++tAllocations;
    return std::malloc(n);
}
void bulletFree(void* p) { std::free(p); }

// Counts what the body allocates.
template <class Fn>
long allocationsIn(Fn fn) {
    tAllocations = 0;
    tCounting = true;
    fn();
    tCounting = false;
    return tAllocations;
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

TEST(SimAllocations, ThePhysicsStepOfAMatchInPlayAllocatesNothing) {
    // The counter itself sees both kinds of allocation.
    EXPECT_EQ(allocationsIn([] { std::vector<int> v(64); }), 1);
    btAlignedAllocSetCustom(bulletAllocate, bulletFree);
    EXPECT_EQ(allocationsIn([] { btAlignedFree(btAlignedAlloc(64, 16)); }), 1);

    // At every level: the team play above Easy runs every step.
    for (int level : {difficultyEasy, difficultyNormal, difficultyHard}) {
        SCOPED_TRACE(difficultyName(level));
        eng::prefs().openInMemory();
        eng::rng().seed(3);
        // An interstitial would hold the game until someone closes it.
        Ads::enabled = false;
        prepareMatch(0, 1, 0);
        GameManager::difficulty = level;
        write(kFirstStart, 1);
        eng::HeadlessBackend backend;
        eng::App app(backend);
        eng::loadScene("stadium1");
        eng::applyPendingLoad();
        for (int i = 0; i < 1200 && Ball::phase != GameManager::phasePlay; ++i) app.frame();
        ASSERT_EQ(Ball::phase, GameManager::phasePlay) << "no kick-off";
        for (int i = 0; i < 120; ++i) app.frame();  // vectors and caches reach their working size

        // The step part of a frame, as the app runs it, with whole frames in between.
        eng::Scene& s = eng::activeScene();
        eng::Clock& c = eng::clock();
        long total = 0;
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(c.beginFrame(eng::Clock::kStep), 1);
            s.runStarts();
            total += allocationsIn([&] {
                c.enterStep();
                s.fixedUpdate();
                s.physics().step(eng::Clock::kStep);
            });
            s.collectDestroyed();
            c.leaveSteps();
            app.frame();
        }
        // The control command writes its state line and reads an input line inside a step.
        StateLine line;
        PersonInput person;
        std::string error;
        long protocol = allocationsIn([&] {
            line.write(1, {true, true});
            parseInputLine("0.5 -1 0 1 0", person, error);
        });
        EXPECT_EQ(Ball::phase, GameManager::phasePlay);
        EXPECT_EQ(total, 0);
        EXPECT_EQ(protocol, 0);
        eng::unloadAll();
    }
    btAlignedAllocSetCustom(nullptr, nullptr);
    GameManager::difficulty = difficultyNormal;
}

}  // namespace
