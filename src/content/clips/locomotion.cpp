// Running, walking, standing, turns and receptions.
#include "content/clips/authored.h"
#include "content/clips/poses.h"

namespace content {
using eng::PoseKey;
using eng::Pose;

namespace {
// Upper body carriage shared by every key of the run.
Pose runBase() { return with(restPose(), {{kSpine, {12, 0, 0}}, {kNeck, {-5, 0, 0}}, {kHead, {-6, 0, 0}}}); }
}  // namespace

// The right foot lands heel first: -34 + 14 - 6 leaves the toes 26 degrees up. Arms swing against
// the legs, and the chest's 10 degrees turn against the hips' -6. The run, half turn, feints and
// knee slide all use this pose, so an edit here moves their ends too.
Pose runStrike() {
    return with(runBase(), {{kHips, {0, -6, 0}}, {kChest, {2, 10, 0}},
                            {kUpperLegR, {-34, 0, 2}}, {kLowerLegR, {14, 0, 0}}, {kFootR, {-6, 0, -2}},
                            {kUpperLegL, {20, 0, -2}}, {kLowerLegL, {72, 0, 0}}, {kFootL, {28, 0, 2}},
                            {kUpperArmR, {38, 0, 10}}, {kLowerArmR, {-78, 0, 0}},
                            {kUpperArmL, {-42, 0, -10}}, {kLowerArmL, {-88, 0, 0}}},
                {0, -0.035f, 0});
}

// Thigh, shin and foot cancel out (-14 + 26 - 12 = 0), so the soles stay level with the knees
// bent. Poses built on this one that change a thigh or shin often need a new foot angle to keep
// that.
Pose ready() {
    return with(stance(), {{kSpine, {8, 0, 0}}, {kHead, {-4, 0, 0}},
                           {kUpperLegR, {-14, 4, 4}}, {kLowerLegR, {26, 0, 0}}, {kFootR, {-12, 0, -4}},
                           {kUpperLegL, {-14, -4, -4}}, {kLowerLegL, {26, 0, 0}}, {kFootL, {-12, 0, 4}},
                           {kUpperArmR, {-8, 0, 12}}, {kLowerArmR, {-40, 0, 0}},
                           {kUpperArmL, {-8, 0, -12}}, {kLowerArmL, {-40, 0, 0}}},
                {0, -0.035f, 0});
}

std::vector<PoseKey> runKeys() {
    // Half a stride with the right foot leading; the other half is its mirror image.
    Pose midStance = with(runBase(), {{kHips, {0, -2, 0}}, {kChest, {2, 3, 0}},
                                      {kUpperLegR, {-6, 0, 2}}, {kLowerLegR, {32, 0, 0}}, {kFootR, {-24, 0, -2}},
                                      {kUpperLegL, {-30, 0, -2}}, {kLowerLegL, {110, 0, 0}}, {kFootL, {22, 0, 2}},
                                      {kUpperArmR, {28, 0, 10}}, {kLowerArmR, {-82, 0, 0}},
                                      {kUpperArmL, {-30, 0, -10}}, {kLowerArmL, {-86, 0, 0}}},
                          {0, -0.06f, 0});
    // The right leg trails and its foot pushes off on the toes (26 + 22 + 30 = 78), while the left
    // knee drives forward to -55.
    Pose toeOff = with(runBase(), {{kHips, {0, 3, 0}}, {kChest, {2, -4, 0}},
                                   {kUpperLegR, {26, 0, 2}}, {kLowerLegR, {22, 0, 0}}, {kFootR, {30, 0, -2}},
                                   {kUpperLegL, {-55, 0, -2}}, {kLowerLegL, {85, 0, 0}}, {kFootL, {8, 0, 2}},
                                   {kUpperArmR, {2, 0, 10}}, {kLowerArmR, {-85, 0, 0}},
                                   {kUpperArmL, {-5, 0, -10}}, {kLowerArmL, {-82, 0, 0}}},
                       {0, 0, 0});
    // Both feet are off the ground and the hips are at their highest: the height runs -0.035,
    // -0.06, 0, 0.025 over the half stride.
    Pose flight = with(runBase(), {{kHips, {0, 5, 0}}, {kChest, {2, -8, 0}},
                                   {kUpperLegR, {18, 0, 2}}, {kLowerLegR, {58, 0, 0}}, {kFootR, {26, 0, -2}},
                                   {kUpperLegL, {-48, 0, -2}}, {kLowerLegL, {40, 0, 0}}, {kFootL, {-4, 0, 2}},
                                   {kUpperArmR, {-22, 0, 10}}, {kLowerArmR, {-88, 0, 0}},
                                   {kUpperArmL, {22, 0, -10}}, {kLowerArmL, {-80, 0, 0}}},
                       {0, 0.025f, 0});
    // The positions have to stay below 0.5, where the mirrored strike begins, so that the keys
    // remain in rising order once the second half is added.
    std::vector<PoseKey> half{{0, runStrike()}, {0.16f, midStance}, {0.31f, toeOff}, {0.41f, flight}};
    // A separate copy, because the loop below appends to keys; walking keys itself while it grows
    // would leave the loop with dangling references.
    std::vector<PoseKey> keys = half;
    // The turn of the hips shows how the halves join: -6, -2, 3, 5, then mirrored 6, 2, -3, -5,
    // and the loop closes on -6 again. There is no key at 1, as the first key serves as the end of
    // the loop.
    for (const PoseKey& k : half) keys.push_back({k.at + 0.5f, mirror(k.pose)});
    return keys;
}

std::vector<PoseKey> walkKeys() {
    Pose base = with(restPose(), {{kSpine, {4, 0, 0}}, {kHead, {-2, 0, 0}}});
    // The right heel touches down with the toes 30 degrees up (-24 + 4 - 10) and the left foot is
    // about to leave the ground.
    Pose heel = with(base, {{kHips, {0, -4, 0}}, {kChest, {0, 6, 0}},
                            {kUpperLegR, {-24, 0, 1}}, {kLowerLegR, {4, 0, 0}}, {kFootR, {-10, 0, -1}},
                            {kUpperLegL, {12, 0, -1}}, {kLowerLegL, {16, 0, 0}}, {kFootL, {14, 0, 1}},
                            {kUpperArmR, {18, 0, 7}}, {kLowerArmR, {-18, 0, 0}},
                            {kUpperArmL, {-18, 0, -7}}, {kLowerArmL, {-26, 0, 0}}},
                     {0, -0.02f, 0});
    // The right leg carries the weight on a flat foot (-4 + 8 - 4 = 0) while the left swings past
    // it. The hips ride slightly higher than at the heel strike, which gives the walk its rise and
    // fall.
    Pose pass = with(base, {{kUpperLegR, {-4, 0, 1}}, {kLowerLegR, {8, 0, 0}}, {kFootR, {-4, 0, -1}},
                            {kUpperLegL, {-14, 0, -1}}, {kLowerLegL, {48, 0, 0}}, {kFootL, {-6, 0, 1}},
                            {kUpperArmR, {2, 0, 7}}, {kLowerArmR, {-18, 0, 0}},
                            {kUpperArmL, {-2, 0, -7}}, {kLowerArmL, {-20, 0, 0}}},
                     {0, 0.012f, 0});
    // Two poses and their mirror images make the full cycle, a quarter apart or 0.275 s in the 1.1
    // s clip. The last stretch runs from 0.75 back to the first key.
    return {{0, heel}, {0.25f, pass}, {0.5f, mirror(heel)}, {0.75f, mirror(pass)}};
}

std::vector<PoseKey> stillKeys() {
    // Breathing, a shift of weight and a look around; the loop is long on purpose.
    Pose p = stance();
    // When the hips roll by 1.5 to shift the weight, each foot takes the opposite 1.5: -4.5 and
    // 1.5 are -3 and 3 less that amount. Without it the soles would tilt with the hips. The key at
    // 0.8 does the same to the other side.
    return {{0, p},
            {0.3f, with(p, {{kHead, {2, 14, 0}}, {kChest, {-2, 3, 0}}, {kHips, {0, 0, 1.5f}},
                            {kUpperArmR, {4, 0, 9}}, {kFootR, {0, 0, -4.5f}}, {kFootL, {0, 0, 1.5f}}},
                        {0.008f, -0.004f, 0})},
            {0.55f, with(p, {{kHead, {0, -2, 0}}, {kChest, {-3, 0, 0}}, {kUpperArmL, {4, 0, -9}}})},
            {0.8f, with(p, {{kHead, {-2, -10, 0}}, {kChest, {-1, -3, 0}}, {kHips, {0, 0, -1.5f}},
                            {kFootR, {0, 0, -1.5f}}, {kFootL, {0, 0, 4.5f}}},
                        {-0.008f, -0.004f, 0})}};
}

std::vector<PoseKey> halfTurnKeys() {
    // Turns left on the spot; the end pose is the run's first key turned round, so the
    // run that follows (with the node's heading snapped) does not jump.
    Pose start = with(ready(), {{kHead, {-4, -15, 0}}});
    // The head leads the turn and the left leg steps first, then the right in the next pose, so
    // the feet don't appear to spin on the spot.
    Pose step1 = with(ready(), {{kHips, {0, -65, 0}}, {kSpine, {10, -15, 0}}, {kHead, {0, -20, 0}},
                                {kUpperLegL, {-30, -10, -4}}, {kLowerLegL, {55, 0, 0}}, {kFootL, {-15, 0, 0}},
                                {kUpperArmR, {-20, 0, 25}}, {kUpperArmL, {20, 0, -25}}},
                      {0, -0.06f, 0});
    Pose step2 = with(ready(), {{kHips, {0, -140, 0}}, {kSpine, {10, -10, 0}}, {kHead, {0, -8, 0}},
                                {kUpperLegR, {-30, 10, 4}}, {kLowerLegR, {55, 0, 0}}, {kFootR, {-15, 0, 0}},
                                {kUpperArmR, {-20, 0, 25}}, {kUpperArmL, {20, 0, -25}}},
                      {0, -0.05f, 0});
    Pose end = runStrike();
    // Subtracting takes the hips from -6 to -186, so the turn keeps going one way: 0, -65, -140,
    // -186. Adding 180 would give 174, the same facing, but the numbers would run back through
    // zero.
    end.euler[kHips].y -= 180;
    return {{0, start}, {0.3f, step1}, {0.65f, step2}, {1, end}};
}

// The swerve scales with the angle: half goes to the hips and a quarter to the spine, so 90 gives
// -45 and -22.5, and 45 gives -22.5 and -11.25. Legs and arms are the same for either angle.
std::vector<PoseKey> feintKeys(bool left, float degrees) {
    // A swerve of the body over the ball; the player ends facing along his run.
    Pose sway = with(runStrike(), {{kHips, {0, -degrees * 0.5f, 0}}, {kSpine, {10, -degrees * 0.25f, -8}},
                                   {kChest, {2, 0, 0}},
                                   {kUpperLegL, {-25, -10, -22}}, {kLowerLegL, {45, 0, 0}}, {kFootL, {-10, 0, 20}},
                                   {kUpperLegR, {5, 0, 8}}, {kLowerLegR, {40, 0, 0}}, {kFootR, {-15, 0, -8}},
                                   {kUpperArmL, {-10, 0, -45}}, {kUpperArmR, {10, 0, 35}}},
                     {-0.05f, -0.08f, 0});
    // Just the middle pose is mirrored. Both ends have to stay the right-foot strike whichever
    // side he feints to, since that is the key the run starts from.
    if (!left) sway = mirror(sway);
    return {{0, runStrike()}, {0.4f, sway}, {1, runStrike()}};
}

std::vector<PoseKey> controlKeys() {
    // Trapping under the sole of the right foot, eyes on the ball.
    Pose trap = with(ready(), {{kSpine, {14, 0, 0}}, {kHead, {25, 0, 0}},
                               {kUpperLegR, {-40, 4, 4}}, {kLowerLegR, {38, 0, 0}}, {kFootR, {-28, 0, -4}},
                               {kUpperLegL, {-10, -4, -4}}, {kLowerLegL, {22, 0, 0}}, {kFootL, {-12, 0, 4}},
                               {kUpperArmR, {-5, 0, 30}}, {kLowerArmR, {-30, 0, 0}},
                               {kUpperArmL, {-5, 0, -30}}, {kLowerArmL, {-30, 0, 0}}},
                     {0, -0.04f, 0});
    Pose settle = with(ready(), {{kHead, {15, 0, 0}}, {kSpine, {12, 0, 0}},
                                 {kUpperLegR, {-18, 4, 4}}, {kLowerLegR, {30, 0, 0}}, {kFootR, {-12, 0, -4}}},
                       {0, -0.05f, 0});
    // Starts and ends in the same ready pose, so it joins other clips that begin there. In the 0.6
    // s clip the ball is trapped at 0.21 s.
    return {{0, ready()}, {0.35f, trap}, {0.65f, settle}, {1, ready()}};
}

std::vector<PoseKey> chestControlKeys() {
    // Spine and chest lean back by 24 degrees together to offer the chest, while the head tips
    // forward 22 to keep the eyes on the ball. The knees give, with the soles level (-20 + 36 - 16
    // = 0).
    Pose chest = with(ready(), {{kSpine, {-14, 0, 0}}, {kChest, {-10, 0, 0}}, {kHead, {22, 0, 0}},
                                {kUpperArmR, {-10, 0, 50}}, {kLowerArmR, {-20, 0, 0}},
                                {kUpperArmL, {-10, 0, -50}}, {kLowerArmL, {-20, 0, 0}},
                                {kUpperLegR, {-20, 4, 4}}, {kLowerLegR, {36, 0, 0}}, {kFootR, {-16, 0, -4}},
                                {kUpperLegL, {-20, -4, -4}}, {kLowerLegL, {36, 0, 0}}, {kFootL, {-16, 0, 4}}},
                      {0, -0.06f, 0});
    // The spine swings from -14 to 12 and the head stays at 22, so he follows the ball down to his
    // feet.
    Pose drop = with(ready(), {{kSpine, {12, 0, 0}}, {kHead, {22, 0, 0}},
                               {kUpperArmR, {-8, 0, 30}}, {kUpperArmL, {-8, 0, -30}}});
    return {{0, ready()}, {0.3f, chest}, {0.62f, drop}, {1, ready()}};
}

}  // namespace content
