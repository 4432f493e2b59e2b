/*
 * Checks the animation clips and the figures they move. The table tests compare clip lengths, loop
 * flags, states and triggers with what the match rules and figure kinds need. The pose tests build
 * a figure in a scene, set its bones through poseAt at a normalized time from 0 to 1, and then
 * measure where feet, hands, hips and ball ended up in the world. The mesh tests look at vertices,
 * slots and bone boxes without a scene. A pose stays on the figure until the next poseAt, so each
 * measurement must follow the call it belongs to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/clips/clip_sets.h"
#include "content/clips/clip_table.h"
#include "content/humanoid/body_mesh.h"
#include "content/humanoid/figure.h"
#include "content/humanoid/skeleton.h"
#include "engine/anim/animator.h"
#include "engine/render/components.h"

namespace {
using content::FigureKind;
using eng::Vec3;

// Poses a figure's bones at a state's normalized time, as the animator would with no blend.
void poseAt(eng::Node* figure, std::string_view state, float t) {
    auto* a = figure->get<eng::Animator>();
    const eng::AnimState* s = a->clips->find(state);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on measuring
    // whatever pose the figure had before.
    ASSERT_NE(s, nullptr) << state;
    std::vector<eng::Quat> q;
    Vec3 offset;
    eng::samplePose(*s, t, q, offset);
    for (int b = 0; b < content::kBoneCount; ++b) {
        eng::Node* bone = figure->findDeep(content::skeleton()[b].name);
        bone->setLocalRotation(q[b]);
        // Only the hips are moved as well as turned. The offset is added to the skeleton's rest
        // offset, not to the current position, so repeated calls on one figure do not drift.
        if (b == content::kHips) bone->localPosition = content::skeleton()[b].offset + offset;
    }
}

// A point 5.5 cm along the hand bone's own negative y axis, returned in world space so that it can
// be compared with the ball's position.
Vec3 palm(eng::Node* figure, const char* hand) { return figure->findDeep(hand)->transformPoint({0, -0.055f, 0}); }
// The middle of the boot, where both the instep and the inside of the foot meet the ball.
Vec3 bootOf(eng::Node* figure, const char* foot) { return figure->findDeep(foot)->transformPoint({0, -0.05f, 0.08f}); }

// The scene is a member, so it lives as long as the test body and the node pointers taken from
// make stay usable there. Each test gets a new scene.
struct FigureFixture : ::testing::Test {
    eng::Scene scene{"figures"};
    eng::Node* make(FigureKind k, int look = 0) { return content::buildFigure(scene, k, look); }
};

}  // namespace

TEST(ClipTable, LengthsFitTheWindowsTheMatchRulesNeed) {
    struct Window {
        const char* state;
        float min, max;
        bool loop;
    };
    // Strikes need their contact after the 0.15 s minimum and before the clip ends; turns and
    // receptions must end inside their 1.5 s guard; step-counted holds must fit their counts.
    const Window windows[] = {
        {"run", 0.6f, 0.7f, true},        {"walk", 1.0f, 1.2f, true},        {"still", 2.0f, 3.0f, true},
        {"shoot", 0.46f, 1.2f, false},    {"pass", 0.75f, 1.2f, false},      {"heading", 0.35f, 1.65f, false},
        {"bicycle", 0.35f, 1.5f, false},  {"repriseleft", 0.35f, 1.2f, false}, {"repriseright", 0.35f, 1.2f, false},
        {"control", 0.16f, 1.65f, false}, {"bcontrol", 0.16f, 1.65f, false}, {"l180", 0.26f, 1.75f, false},
        {"l90", 0.26f, 1.75f, false},     {"l45", 0.26f, 1.75f, false},      {"r90", 0.26f, 1.75f, false},
        {"r45", 0.26f, 1.75f, false},     {"tacle", 0.5f, 1.4f, false},      {"stillsidethrow", 0.83f, 1.5f, false},
        {"fall", 0.2f, 0.5f, false},      {"stand", 0.25f, 0.45f, false},    {"armsup", 1.0f, 3.2f, false},
        {"knees", 1.0f, 3.2f, false},     {"roll", 0.2f, 0.42f, false},      {"pickball", 0.2f, 0.4f, false},
        {"layright", 0.86f, 5.0f, false}, {"layleft", 0.86f, 5.0f, false},   {"goalright", 0.3f, 2.0f, false},
        {"goalleft", 0.3f, 2.0f, false},  {"goalsidethrow", 0.35f, 0.5f, false}, {"liftcard", 0.2f, 1.0f, false},
        {"liftflag", 0.2f, 1.0f, false},  {"passe", 0.75f, 1.2f, false},     {"bycicle", 0.35f, 1.5f, false},
    };
    for (const Window& w : windows) {
        const content::ClipInfo* c = content::clipInfo(w.state);
        ASSERT_NE(c, nullptr) << w.state;
        EXPECT_GE(c->length, w.min) << w.state;
        EXPECT_LE(c->length, w.max) << w.state;
        EXPECT_EQ(c->loop, w.loop) << w.state;
    }
    // Each window's state was found in the table above, so with distinct names equal counts mean
    // that no table entry is left out. Adding a clip to the table therefore requires adding its
    // window here.
    EXPECT_EQ(std::size(windows), content::kClipTable.size()) << "a state without a window";
}

TEST(ClipSets, EveryStateTheGameAsksForExistsWithTheTableLength) {
    struct Needs {
        FigureKind kind;
        std::vector<const char*> states;
    };
    const Needs needs[] = {
        {FigureKind::Outfield, {"run", "walk", "still", "l180", "l90", "l45", "r90", "r45", "control", "bcontrol",
                                "heading", "shoot", "pass", "repriseleft", "repriseright", "bicycle", "tacle",
                                "fall", "stand", "stillsidethrow", "armsup", "knees", "roll"}},
        {FigureKind::Goalkeeper, {"run", "walk", "still", "shoot", "pass", "repriseleft", "repriseright", "bicycle",
                                  "heading", "tacle", "fall", "stand", "armsup", "knees", "roll", "l180", "pickball",
                                  "layright", "layleft", "goalright", "goalleft", "goalsidethrow"}},
        {FigureKind::Referee, {"run", "walk", "still", "liftcard"}},
        {FigureKind::Assistant, {"run", "walk", "still", "liftflag"}},
        {FigureKind::Menu, {"still", "stand", "shoot", "passe", "repriseleft", "tacle", "bycicle", "repriseright",
                            "fall", "heading"}},
    };
    for (const Needs& n : needs) {
        auto set = content::clipSet(n.kind);
        // A figure with nothing else to play rests in its default state, and that has to be
        // "still" for the five kinds.
        EXPECT_EQ(set->find(set->defaultState)->name, "still");
        for (const char* s : n.states) {
            const eng::AnimState* st = set->find(s);
            ASSERT_NE(st, nullptr) << set->name << " lacks " << s;
            // The set's clip must have the length given in the table, because the windows above
            // are checked against the table alone. A different length in the set would slip past
            // them.
            EXPECT_FLOAT_EQ(st->length, content::clipInfo(s)->length) << s;
            // Movement needs at least two keys to interpolate between; a single key would be a
            // frozen pose.
            EXPECT_GE(st->keys.size(), 2u) << s;
        }
    }
}

TEST(ClipSets, EveryDriverTriggerReachesAStateOfSomeFigure) {
    for (const content::TriggerMapping& t : content::driverTriggers()) {
        bool found = false;
        for (FigureKind k : {FigureKind::Outfield, FigureKind::Goalkeeper, FigureKind::Referee, FigureKind::Assistant}) {
            auto set = content::clipSet(k);
            auto it = set->triggers.find(t.trigger);
            // The trigger and the state it leads to must be in the same figure's set. One such
            // figure is enough, since a trigger like a keeper's catch has no place on a referee.
            found |= it != set->triggers.end() && set->find(it->second);
        }
        EXPECT_TRUE(found) << t.trigger;
    }
}

TEST(ClipSets, LoopsJoinUpWithoutAJump) {
    for (const char* name : {"run", "walk", "still"}) {
        const eng::AnimState* s = content::clipSet(FigureKind::Outfield)->find(name);
        // The test takes t = 1.0 as the start of the next cycle and 0.999 as the end of this one.
        // The two samples are a thousandth of the clip apart, so a large difference is a visible
        // jump at the seam, not ordinary motion.
        eng::Pose end = eng::sampleEuler(*s, 0.999f), start = eng::sampleEuler(*s, 1.0f);
        for (int b = 0; b < content::kBoneCount; ++b)
            EXPECT_LT((end.euler[b] - start.euler[b]).length(), 2.0f) << name << " bone " << b;
        EXPECT_LT((end.rootOffset - start.rootOffset).length(), 0.005f) << name;
    }
}

TEST_F(FigureFixture, KickingFootIsDownAndAheadAtTheContactFrame) {
    // The contact time is normalized: 0.325 is just under a third of the way through the clip.
    struct Contact {
        const char* state;
        float at;
    };
    eng::Node* f = make(FigureKind::Outfield);
    for (Contact c : {Contact{"shoot", 0.325f}, Contact{"pass", 0.2f}}) {
        // Starts above any height the boot can reach, so the first sample replaces it. For "shoot"
        // the sweep then runs from 0.175 to 0.475 in steps of 0.005 and keeps the lowest boot
        // height near the contact.
        float lowest = 10;
        for (float t = c.at - 0.15f; t <= c.at + 0.15f; t += 0.005f) {
            poseAt(f, c.state, t);
            lowest = std::min(lowest, bootOf(f, "foot.R").y);
        }
        // The sweep left the figure in its last sampled pose, so it has to be posed at the contact
        // again before the boot and hips are read.
        poseAt(f, c.state, c.at);
        Vec3 boot = bootOf(f, "foot.R");
        Vec3 hips = f->findDeep("hips")->position();
        EXPECT_LT(boot.y - lowest, 0.06f) << c.state << ": the foot is not at the bottom of its swing";
        EXPECT_LT(boot.y, 0.15f) << c.state;
        EXPECT_GT(boot.y, -0.03f) << c.state << ": the boot digs into the pitch";
        EXPECT_GT(boot.z - hips.z, 0.2f) << c.state << ": the foot must be ahead of the body";
    }
}

TEST_F(FigureFixture, HalfTurnEndsTurnedRoundAndFeintsEndFacingTheRun) {
    eng::Node* f = make(FigureKind::Outfield);
    struct Turn {
        const char* state;
        float facing;  // z of the hips' forward at the end
    };
    // The figure starts out facing +z. A half turn must end at z = -1, while the feints twist on
    // the way but finish at z = 1, so that running on needs no correction.
    for (Turn t : {Turn{"l180", -1}, Turn{"l90", 1}, Turn{"l45", 1}, Turn{"r90", 1}, Turn{"r45", 1}}) {
        poseAt(f, t.state, 1);
        Vec3 fwd = f->findDeep("hips")->forward();
        EXPECT_NEAR(fwd.z, t.facing, 0.03f) << t.state;
        poseAt(f, t.state, 0.5f);
        EXPECT_LT(f->findDeep("foot.L")->position().y, 0.5f) << t.state << " stays on its feet";
    }
}

TEST_F(FigureFixture, ThrowInHoldsTheBallOverheadBetweenBothHands) {
    eng::Node* f = make(FigureKind::Outfield);
    poseAt(f, "stillsidethrow", 0.3f);
    Vec3 ball = f->findDeep("handBall")->position();
    EXPECT_GT(ball.y, f->findDeep("head")->position().y + 0.1f);
    // Equal distances alone would also fit a ball far in front of both hands, so the next check
    // bounds one of them. Together they put the left palm within 16 cm and the right within 19 cm.
    EXPECT_NEAR(distance(ball, palm(f, "hand.L")), distance(ball, palm(f, "hand.R")), 0.03f);
    EXPECT_LT(distance(ball, palm(f, "hand.L")), 0.16f);
}

TEST_F(FigureFixture, KeeperEndsHisCatchesWithTheBallBetweenHisHands) {
    eng::Node* g = make(FigureKind::Goalkeeper);
    for (const char* s : {"pickball", "layright", "layleft", "goalright", "goalleft"}) {
        // t = 1 is the last frame of the clip, the pose in which the catch is complete.
        poseAt(g, s, 1);
        Vec3 ball = g->findDeep("pball")->position();
        EXPECT_NEAR(distance(ball, palm(g, "hand.L")), distance(ball, palm(g, "hand.R")), 0.03f) << s;
        EXPECT_LT(distance(ball, palm(g, "hand.L")), 0.17f) << s;
        EXPECT_GT(ball.y, 0.1f) << s << ": the ball is above the pitch";
    }
}

TEST_F(FigureFixture, FallsEndLyingAndStandEndsUpright) {
    eng::Node* f = make(FigureKind::Outfield);
    for (const char* s : {"fall", "tacle"}) {
        poseAt(f, s, 1);
        EXPECT_LT(f->findDeep("hips")->position().y, 0.45f) << s;
    }
    poseAt(f, "stand", 1);
    EXPECT_GT(f->findDeep("head")->position().y, 1.55f);
}

TEST_F(FigureFixture, EveryFigureIsOneCheapMeshWithItsPropsHidden) {
    struct Props {
        FigureKind kind;
        std::vector<const char*> hidden;
        std::vector<const char*> present;
    };
    const Props props[] = {
        {FigureKind::Outfield, {"handBall"}, {}},
        {FigureKind::Goalkeeper, {"pball"}, {}},
        {FigureKind::Referee, {"card"}, {"Box01"}},
        {FigureKind::Assistant, {}, {"flag"}},
        {FigureKind::Menu, {}, {}},
    };
    for (const Props& p : props)
        for (int look = 0; look < content::kOutfieldLooks; ++look) {
            eng::Node* f = make(p.kind, look);
            auto* body = f->get<eng::MeshRenderer>();
            ASSERT_NE(body, nullptr);
            EXPECT_LT(body->mesh->triangles(), 1500u);
            EXPECT_EQ(body->mesh->slots, content::kSlotCount);
            // The mesh picks a material by slot number, so there must be at least one per slot;
            // further materials are allowed.
            EXPECT_GE(body->materials.size(), static_cast<std::size_t>(content::kSlotCount));
            ASSERT_NE(f->get<eng::Animator>(), nullptr);
            for (const char* h : p.hidden) {
                eng::Node* n = f->findDeep(h);
                ASSERT_NE(n, nullptr) << h;
                // A hidden prop keeps its node and renderer and is merely not visible. Code that
                // shows it needs both to exist already.
                EXPECT_FALSE(n->get<eng::MeshRenderer>()->visible) << h;
                // As a child of the right hand, the prop follows that bone through a clip unless
                // the clip moves it itself.
                EXPECT_EQ(n->parent()->name, "hand.R") << h;
            }
            for (const char* n : p.present) EXPECT_NE(f->findDeep(n), nullptr) << n;
        }
}

TEST(BodyMesh, ShirtSlotsMapOneShirtImageAroundTheBody) {
    auto mesh = content::bodyMesh({});
    float frontZ = -1, frontU = -1;
    for (const eng::Vertex& v : mesh->vertices) {
        // The range test relies on the shirt slots being numbered without a gap from kShirt to
        // kUpperBack. A slot of another kind placed between them would be held to the shirt's u
        // and v limits.
        if (v.slot < content::kShirt || v.slot > content::kUpperBack) continue;
        EXPECT_GE(v.u, 0.0f);
        EXPECT_LE(v.u, 1.0f);
        EXPECT_GE(v.v, 0.0f);
        EXPECT_LE(v.v, 1.0f);
        // Keeps the foremost chest vertex seen so far. frontZ starts at -1, behind the body, so
        // the first chest vertex on the shirt slot is taken.
        if (v.slot == content::kShirt && v.bone == content::kChest && v.position.z > frontZ) {
            frontZ = v.position.z;
            frontU = v.u;
        }
        if (v.slot == content::kUpperBack) {
            EXPECT_LT(v.position.z, 0.01f) << "slot 4 covers the back";
        }
    }
    EXPECT_NEAR(frontU, 0.5f, 0.05f) << "the chest's front centre is the middle of the image";
}

// The renderer swaps the coarse stand-in, and the shadow map's fewer-sided one, in on the
// full figure's bones and slots, and culls them with the full figure's boxes, so they must
// fit both.
TEST(BodyMesh, StandInsRideTheSameBonesInsideTheFullFiguresBoxes) {
    using content::BodyShape, content::HairStyle;
    for (const BodyShape& shape : {BodyShape{}, BodyShape{HairStyle::Afro, 1.1f, true, true}, BodyShape{HairStyle::Long, 0.9f}}) {
        eng::MeshRef full = content::bodyMesh(shape);
        ASSERT_TRUE(full->coarse);
        ASSERT_TRUE(full->caster);
        // Whole-number form of "less than two thirds". A full mesh of 1500 triangles allows a
        // coarse one of at most 999, and that allows a caster of at most 665.
        EXPECT_LT(full->coarse->triangles() * 3, full->triangles() * 2);
        EXPECT_LT(full->caster->triangles() * 3, full->coarse->triangles() * 2);
        EXPECT_EQ(&full->forShadows(), full->caster.get());

        std::vector<Vec3> lo(full->bones.size(), Vec3{1e9f, 1e9f, 1e9f}), hi(full->bones.size(), Vec3{-1e9f, -1e9f, -1e9f});
        for (const eng::Vertex& v : full->vertices) {
            lo[v.bone] = {std::min(lo[v.bone].x, v.position.x), std::min(lo[v.bone].y, v.position.y), std::min(lo[v.bone].z, v.position.z)};
            hi[v.bone] = {std::max(hi[v.bone].x, v.position.x), std::max(hi[v.bone].y, v.position.y), std::max(hi[v.bone].z, v.position.z)};
        }
        // Rounds of fewer sides may reach a little past the full ones' boxes.
        constexpr float kSlack = 0.02f;
        auto at = [](Vec3 p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
        for (const eng::Mesh* standIn : {full->coarse.get(), full->caster.get()}) {
            EXPECT_EQ(standIn->bones, full->bones);
            EXPECT_EQ(standIn->slots, full->slots);
            for (const eng::Vertex& v : standIn->vertices) {
                // Must stop the test on failure, because the bone number indexes lo and hi just
                // below.
                ASSERT_LT(v.bone, lo.size());
                EXPECT_LT(v.slot, full->slots);
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_GE(at(v.position, axis), at(lo[v.bone], axis) - kSlack) << "bone " << int(v.bone) << " axis " << axis;
                    EXPECT_LE(at(v.position, axis), at(hi[v.bone], axis) + kSlack) << "bone " << int(v.bone) << " axis " << axis;
                }
            }
        }
    }
}

TEST_F(FigureFixture, ClipsNeverMoveOrTurnTheFiguresNode) {
    eng::Node* f = make(FigureKind::Goalkeeper);
    scene.finishBuilding();
    auto* a = f->get<eng::Animator>();
    // A position away from the origin shows up a clip that writes the node's position as well as
    // one that adds to it. The comparison below is exact, since an untouched value cannot change
    // even by rounding.
    f->localPosition = {5, 0, 2};
    for (const eng::AnimState& s : a->clips->states) {
        a->play(s.name);
        a->applyPose();
        EXPECT_EQ(f->localPosition, (Vec3{5, 0, 2})) << s.name;
        // A w of 1 in a unit quaternion means no rotation at all.
        EXPECT_FLOAT_EQ(f->localRotation().w, 1) << s.name;
    }
}
