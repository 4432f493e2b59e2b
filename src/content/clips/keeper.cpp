// The goalkeeper's own states: gathering, smothering, diving and throwing out.
#include "content/clips/authored.h"
#include "content/clips/poses.h"

namespace content {
using eng::PoseKey;
using eng::Pose;

// Sets just the arms and hands and leaves trunk and legs as the base has them, so the same hold
// serves standing and lying. Apply it last: arm angles set beforehand are replaced, and the zeroed
// hands clear a bend of the wrist.
Pose keeperHold(Pose base) {
    return with(std::move(base), {{kUpperArmR, {-25, 0, -12}}, {kLowerArmR, {-110, 0, 0}}, {kHandR, {0, 0, 0}},
                                  {kUpperArmL, {-25, 0, 12}}, {kLowerArmL, {-110, 0, 0}}, {kHandL, {0, 0, 0}}});
}

std::vector<PoseKey> pickBallKeys() {
    // The reach to the ground comes mostly from the spine's 55 degrees; the knees bend with the
    // soles level (-35 + 60 - 25 = 0).
    Pose scoop = with(ready(), {{kSpine, {55, 0, 0}}, {kChest, {10, 0, 0}}, {kHead, {10, 0, 0}},
                                {kUpperLegR, {-35, 4, 4}}, {kLowerLegR, {60, 0, 0}}, {kFootR, {-25, 0, -4}},
                                {kUpperLegL, {-35, -4, -4}}, {kLowerLegL, {60, 0, 0}}, {kFootL, {-25, 0, 4}},
                                {kUpperArmR, {-60, 0, -5}}, {kLowerArmR, {-20, 0, 0}},
                                {kUpperArmL, {-60, 0, 5}}, {kLowerArmL, {-20, 0, 0}}},
                      {0, -0.2f, 0});
    // The ball is met at 0.45 of 0.4 s, which is 0.18 s, and the rest of the clip brings it up to
    // the chest.
    return {{0, ready()}, {0.45f, scoop}, {1, keeperHold(with(stance(), {{kSpine, {5, 0, 0}}}))}};
}

std::vector<PoseKey> smotherRightKeys() {
    // Down onto the right side, reaching for the ball, then curled round it.
    Pose push = with(ready(), {{kHips, {0, 0, -25}}, {kUpperLegL, {-20, 0, -10}}, {kLowerLegL, {20, 0, 0}},
                               {kUpperArmR, {-90, 0, 20}}, {kUpperArmL, {-90, 0, 0}}},
                     {0.1f, -0.12f, 0});
    // The roll of -88 at the hips puts him on his right side and the offset takes the hips down to
    // the ground. The left side uses the mirror of these keys, so both roll and sideways offset
    // change sign there.
    Pose ground = with(restPose(), {{kHips, {0, 0, -88}}, {kHead, {0, 0, 20}},
                                    {kUpperLegR, {-20, 0, 0}}, {kLowerLegR, {30, 0, 0}},
                                    {kUpperLegL, {-20, 0, 0}}, {kLowerLegL, {30, 0, 0}},
                                    {kUpperArmR, {-90, 0, -5}}, {kLowerArmR, {-20, 0, 0}},
                                    {kUpperArmL, {-90, 0, 5}}, {kLowerArmL, {-20, 0, 0}}},
                      {0.15f, -0.83f, 0});
    // Keeps the hips' roll from the ground pose and closes the body round the ball: knees from 30
    // to 70, spine to 20. The hold goes on outermost because it has to replace the outstretched
    // arms.
    Pose curl = keeperHold(with(ground, {{kSpine, {20, 0, 0}}, {kHead, {10, 0, 25}},
                                         {kUpperLegR, {-45, 0, 0}}, {kLowerLegR, {70, 0, 0}},
                                         {kUpperLegL, {-45, 0, 0}}, {kLowerLegL, {70, 0, 0}}}));
    return {{0, ready()}, {0.2f, push}, {0.45f, ground}, {1, curl}};
}

std::vector<PoseKey> diveRightKeys() {
    // Full stretch through the air to the right, landing and holding on the ground.
    Pose load = with(ready(), {{kHips, {0, 0, -10}},
                               {kUpperLegL, {-30, 0, -15}}, {kLowerLegL, {60, 0, 0}},
                               {kUpperLegR, {-25, 0, 15}}, {kLowerLegR, {50, 0, 0}},
                               {kUpperArmR, {-40, 0, 30}}, {kLowerArmR, {-50, 0, 0}},
                               {kUpperArmL, {-40, 0, -30}}, {kLowerArmL, {-50, 0, 0}}},
                     {0.05f, -0.15f, 0});
    // Arms run on past the head in line with the body, near 180 degrees, while the hips are rolled
    // by 75 and carried 0.35 to the side.
    Pose fly = with(restPose(), {{kHips, {0, 0, -75}}, {kSpine, {0, 0, -5}}, {kHead, {0, 0, -10}},
                                 {kUpperLegR, {0, 0, 5}}, {kLowerLegR, {5, 0, 0}}, {kFootR, {30, 0, 0}},
                                 {kUpperLegL, {0, 0, -5}}, {kLowerLegL, {5, 0, 0}}, {kFootL, {30, 0, 0}},
                                 {kUpperArmR, {-10, 0, 178}}, {kLowerArmR, {-5, 0, 0}},
                                 {kUpperArmL, {-10, 0, -172}}, {kLowerArmL, {-5, 0, 0}}},
                    {0.35f, -0.25f, 0});
    // The right arm goes to 182, just 4 degrees on from 178. Written as -178 it would point the
    // same way, but the numbers would lie 356 apart and a blend between them could swing the arm
    // right round.
    Pose land = with(fly, {{kHips, {0, 0, -88}}, {kUpperArmR, {-20, 0, 182}}, {kUpperArmL, {-20, 0, -175}},
                           {kUpperLegR, {-15, 0, 0}}, {kLowerLegR, {25, 0, 0}},
                           {kUpperLegL, {-15, 0, 0}}, {kLowerLegL, {25, 0, 0}}},
                     {0.3f, -0.83f, 0});
    Pose hold = keeperHold(with(land, {{kHips, {0, 0, -90}}, {kHead, {0, 0, 25}}, {kSpine, {15, 0, 0}},
                                       {kUpperLegR, {-35, 0, 0}}, {kLowerLegR, {55, 0, 0}},
                                       {kUpperLegL, {-35, 0, 0}}, {kLowerLegL, {55, 0, 0}}}));
    // In the 1.5 s clip he is at full stretch at 0.3 s and down at about 0.5 s. The hold stands
    // twice, at 0.66 and 1, so he lies still with the ball for the last half second.
    return {{0, ready()}, {0.08f, load}, {0.2f, fly}, {0.33f, land}, {0.66f, hold}, {1, hold}};
}

std::vector<PoseKey> keeperThrowKeys() {
    // Bowled out with the right arm; the ball leaves at 0.4 s.
    Pose hold = keeperHold(stance());
    // Hips and spine both twist by 20 and the right arm goes back to 70, while the left arm points
    // forward for balance.
    Pose windUp = with(hold, {{kHips, {0, 20, 0}}, {kSpine, {-5, 20, 0}},
                              {kUpperArmR, {70, 0, 20}}, {kLowerArmR, {-20, 0, 0}},
                              {kUpperArmL, {-60, 0, -30}}, {kLowerArmL, {-20, 0, 0}},
                              {kUpperLegL, {-25, 0, -3}}, {kLowerLegL, {20, 0, 0}}, {kFootL, {5, 0, 3}}},
                       {0, -0.03f, 0});
    // The twist unwinds from 20 to -15 at hips and spine and the arm sweeps from 70 to -80, 150
    // degrees in about 0.2 s. The left foot stays flat (-30 + 35 - 5 = 0) as the right heel comes
    // up.
    Pose release = with(windUp, {{kHips, {0, -15, 0}}, {kSpine, {25, -15, 0}},
                                 {kUpperArmR, {-80, 0, 10}}, {kLowerArmR, {-10, 0, 0}},
                                 {kUpperLegL, {-30, 0, -3}}, {kLowerLegL, {35, 0, 0}}, {kFootL, {-5, 0, 3}},
                                 {kUpperLegR, {15, 0, 3}}, {kLowerLegR, {25, 0, 0}}, {kFootR, {10, 0, -3}}},
                         {0, -0.08f, 0});
    Pose follow = with(release, {{kSpine, {30, -15, 0}}, {kUpperArmR, {-100, 0, 10}}});
    // 0.89 of the clip's 0.45 s is the 0.4 s release, so a new length needs a new position here.
    return {{0, hold}, {0.45f, windUp}, {0.89f, release}, {1, follow}};
}

}  // namespace content
