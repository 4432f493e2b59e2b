// Kicks, headers, volleys and the slide tackle. The contact keys sit where the strike
// code lets the ball go: 0.325 for shots and air strikes (0.26 s), 0.2 for passes.
#include "content/clips/authored.h"
#include "content/clips/poses.h"

namespace content {
using eng::PoseKey;
using eng::Pose;

// A right-footed shot. Hips and trunk twist against each other: in the backswing the hips turn 12
// to the right while spine and chest turn 14 and 10 to the left, and by contact both have
// reversed. Up to the follow-through the standing leg's three x angles add up to zero, such as -18
// + 25 - 7, which keeps the left sole level; change one and another must make up for it.
std::vector<PoseKey> shootKeys() {
    Pose backswing = with(ready(), {{kHips, {0, 12, 0}}, {kSpine, {-2, -14, -6}}, {kChest, {0, -10, 0}},
                                    {kHead, {16, 0, 0}},
                                    {kUpperLegL, {-18, -4, -3}}, {kLowerLegL, {25, 0, 0}}, {kFootL, {-7, 0, 3}},
                                    {kUpperLegR, {35, 4, 4}}, {kLowerLegR, {95, 0, 0}}, {kFootR, {45, 0, -4}},
                                    {kUpperArmL, {-20, 0, -65}}, {kLowerArmL, {-30, 0, 0}},
                                    {kUpperArmR, {25, 0, 30}}, {kLowerArmR, {-40, 0, 0}}},
                          {0, -0.04f, 0});
    // The knee stays bent as the foot passes under the hip, so the toe skims the grass and
    // is lowest where it meets the ball.
    Pose swing = with(ready(), {{kHips, {0, 0, 0}}, {kSpine, {6, 0, -3}}, {kChest, {0, 0, 0}}, {kHead, {18, 0, 0}},
                                {kUpperLegL, {-12, -4, -3}}, {kLowerLegL, {22, 0, 0}}, {kFootL, {-10, 0, 3}},
                                {kUpperLegR, {6, 0, 3}}, {kLowerLegR, {72, 0, 0}}, {kFootR, {0, 0, -2}},
                                {kUpperArmL, {-15, 0, -60}}, {kLowerArmL, {-30, 0, 0}},
                                {kUpperArmR, {5, 0, 28}}, {kLowerArmR, {-40, 0, 0}}},
                      {0, 0.0f, 0});
    // The snap is in the knee, which opens from 72 to 14 between the keys at 0.27 and 0.325. With
    // 0.325 equal to 0.26 s the clip lasts 0.8 s, so this takes about 0.044 s.
    Pose contact = with(ready(), {{kHips, {0, -10, 0}}, {kSpine, {10, 10, 0}}, {kChest, {0, 10, 0}},
                                  {kHead, {18, 0, 0}},
                                  {kUpperLegL, {-8, -4, -3}}, {kLowerLegL, {12, 0, 0}}, {kFootL, {-4, 0, 3}},
                                  {kUpperLegR, {-22, 0, 2}}, {kLowerLegR, {14, 0, 0}}, {kFootR, {22, 0, 0}},
                                  {kUpperArmL, {-10, 0, -55}}, {kLowerArmL, {-30, 0, 0}},
                                  {kUpperArmR, {-10, 0, 25}}, {kLowerArmR, {-40, 0, 0}}},
                        {0, 0.02f, 0});
    // The thigh carries on from -22 to -80 while the knee stays nearly straight. The left foot's
    // -20 makes up for the thigh's 5 and the knee's 15.
    Pose follow = with(ready(), {{kHips, {0, -15, 0}}, {kSpine, {18, 8, 0}}, {kChest, {0, 6, 0}},
                                 {kHead, {5, 0, 0}},
                                 {kUpperLegL, {5, -4, -3}}, {kLowerLegL, {15, 0, 0}}, {kFootL, {-20, 0, 3}},
                                 {kUpperLegR, {-80, 0, 0}}, {kLowerLegR, {15, 0, 0}}, {kFootR, {35, 0, 0}},
                                 {kUpperArmL, {20, 0, -40}}, {kLowerArmL, {-40, 0, 0}},
                                 {kUpperArmR, {-30, 0, 20}}, {kLowerArmR, {-40, 0, 0}}},
                       {0, 0.01f, 0});
    // Only the spine and the right leg are named, so hips, arms and left leg are already back at
    // ready()'s angles by this key.
    Pose land = with(ready(), {{kSpine, {8, 0, 0}},
                               {kUpperLegR, {-30, 0, 4}}, {kLowerLegR, {40, 0, 0}}, {kFootR, {-10, 0, -4}}},
                     {0, -0.03f, 0});
    // The first and last keys are the same pose, so the clip leaves ready() and returns to it
    // without a jump. The contact time is tied to the moment the ball goes and must not be moved
    // on its own.
    return {{0, ready()}, {0.16f, backswing}, {0.27f, swing}, {0.325f, contact}, {0.55f, follow}, {0.8f, land}, {1, ready()}};
}

std::vector<PoseKey> passKeys() {
    // Side-foot: the right leg turns out so its instep faces the ball.
    Pose back = with(ready(), {{kHips, {0, 10, 0}}, {kHead, {15, 0, 0}},
                               {kUpperLegL, {-15, -4, -3}}, {kLowerLegL, {25, 0, 0}}, {kFootL, {-10, 0, 3}},
                               {kUpperLegR, {25, 30, 8}}, {kLowerLegR, {45, 0, 0}}, {kFootR, {10, 0, -8}},
                               {kUpperArmL, {-10, 0, -35}}, {kUpperArmR, {10, 0, 25}}},
                     {0, -0.04f, 0});
    // The left leg has the same angles as in the back pose, so the standing leg holds still while
    // the right thigh swings from 25 to -20. Its turn-out is largest here, 35, where the instep
    // meets the ball.
    Pose contact = with(ready(), {{kHips, {0, -8, 0}}, {kSpine, {8, 0, 0}}, {kHead, {15, 0, 0}},
                                  {kUpperLegL, {-15, -4, -3}}, {kLowerLegL, {25, 0, 0}}, {kFootL, {-10, 0, 3}},
                                  {kUpperLegR, {-20, 35, 6}}, {kLowerLegR, {12, 0, 0}}, {kFootR, {-5, 0, -6}},
                                  {kUpperArmL, {-10, 0, -30}}, {kUpperArmR, {0, 0, 22}}},
                        {0, -0.03f, 0});
    // The thigh is still turned out by 30 after the ball has gone; it unwinds in the next pose,
    // which brings it to 10.
    Pose follow = with(ready(), {{kHips, {0, -10, 0}}, {kSpine, {8, 0, 0}},
                                 {kUpperLegR, {-40, 30, 4}}, {kLowerLegR, {18, 0, 0}}, {kFootR, {0, 0, -4}},
                                 {kUpperArmL, {-5, 0, -25}}, {kUpperArmR, {-5, 0, 20}}},
                       {0, -0.02f, 0});
    // No offset is passed, so with keeps the one from ready() and the body has its ready height
    // again before the clip ends.
    Pose down = with(ready(), {{kUpperLegR, {-12, 10, 4}}, {kLowerLegR, {25, 0, 0}}, {kFootR, {-12, 0, -4}}});
    return {{0, ready()}, {0.1f, back}, {0.2f, contact}, {0.42f, follow}, {0.7f, down}, {1, ready()}};
}

std::vector<PoseKey> headingKeys() {
    // Both legs fold alike, and -45 + 80 - 35 = 0 keeps the soles level while the root sinks by
    // 0.14. The knee bend and the offset belong together: deeper knees need a lower root, or the
    // feet lift off the ground.
    Pose crouch = with(ready(), {{kSpine, {25, 0, 0}},
                                 {kUpperLegR, {-45, 4, 3}}, {kLowerLegR, {80, 0, 0}}, {kFootR, {-35, 0, -3}},
                                 {kUpperLegL, {-45, -4, -3}}, {kLowerLegL, {80, 0, 0}}, {kFootL, {-35, 0, 3}},
                                 {kUpperArmR, {45, 0, 10}}, {kLowerArmR, {-30, 0, 0}},
                                 {kUpperArmL, {45, 0, -10}}, {kLowerArmL, {-30, 0, 0}}},
                       {0, -0.14f, 0});
    // Built on stance() because the legs now hang nearly straight. Spine, chest and head arch back
    // by 15 + 10 + 10 = 35, which the next pose reverses, and the toes point down from the
    // push-off.
    Pose rise = with(stance(), {{kSpine, {-15, 0, 0}}, {kChest, {-10, 0, 0}}, {kHead, {-10, 0, 0}},
                                {kUpperLegR, {-5, 0, 3}}, {kLowerLegR, {10, 0, 0}}, {kFootR, {35, 0, -3}},
                                {kUpperLegL, {-5, 0, -3}}, {kLowerLegL, {10, 0, 0}}, {kFootL, {35, 0, 3}},
                                {kUpperArmR, {-110, 0, 20}}, {kLowerArmR, {-40, 0, 0}},
                                {kUpperArmL, {-110, 0, -20}}, {kLowerArmL, {-40, 0, 0}}},
                     {0, 0.15f, 0});
    // Spine, chest, neck and head add up to 20 + 8 + 10 + 20 = 58 forward, a whip of 93 degrees
    // from the arch within 0.055 of the clip. The root offset peaks at 0.3 on this same key, so
    // the ball is met at the top of the jump.
    Pose nod = with(stance(), {{kSpine, {20, 0, 0}}, {kChest, {8, 0, 0}}, {kNeck, {10, 0, 0}}, {kHead, {20, 0, 0}},
                               {kUpperLegR, {-20, 0, 3}}, {kLowerLegR, {55, 0, 0}}, {kFootR, {30, 0, -3}},
                               {kUpperLegL, {-20, 0, -3}}, {kLowerLegL, {55, 0, 0}}, {kFootL, {30, 0, 3}},
                               {kUpperArmR, {-60, 0, 40}}, {kLowerArmR, {-60, 0, 0}},
                               {kUpperArmL, {-60, 0, -40}}, {kLowerArmL, {-60, 0, 0}}},
                    {0, 0.3f, 0});
    // The knees open from 55 to 25 with the toes still pointed, so the legs reach for the ground
    // before the landing.
    Pose fallBack = with(stance(), {{kSpine, {10, 0, 0}}, {kHead, {5, 0, 0}},
                                    {kUpperLegR, {-15, 0, 3}}, {kLowerLegR, {25, 0, 0}}, {kFootR, {15, 0, -3}},
                                    {kUpperLegL, {-15, 0, -3}}, {kLowerLegL, {25, 0, 0}}, {kFootL, {15, 0, 3}},
                                    {kUpperArmR, {-30, 0, 30}}, {kUpperArmL, {-30, 0, -30}}},
                         {0, 0.12f, 0});
    // Starts from crouch, so the forearms keep its -30 bend. The legs are a shallower copy, -35 +
    // 60 - 25 = 0, and the offset goes from -0.14 to -0.09 to suit the straighter knees.
    Pose land = with(crouch, {{kSpine, {15, 0, 0}}, {kUpperArmR, {-10, 0, 20}}, {kUpperArmL, {-10, 0, -20}},
                              {kUpperLegR, {-35, 4, 3}}, {kLowerLegR, {60, 0, 0}}, {kFootR, {-25, 0, -3}},
                              {kUpperLegL, {-35, -4, -3}}, {kLowerLegL, {60, 0, 0}}, {kFootL, {-25, 0, 3}}},
                     {0, -0.09f, 0});
    return {{0, ready()}, {0.15f, crouch}, {0.27f, rise}, {0.325f, nod}, {0.55f, fallBack}, {0.75f, land},
            {1, ready()}};
}

// Right-footed only; passing this list through mirrored() gives the left-footed volley with the
// same key times.
std::vector<PoseKey> volleyRightKeys() {
    // A side volley: the body leans away and the right leg whips round at hip height.
    Pose cock = with(ready(), {{kHips, {0, 20, 15}}, {kSpine, {5, 0, 10}}, {kHead, {10, 0, -15}},
                               {kUpperLegR, {30, 0, 45}}, {kLowerLegR, {90, 0, 0}}, {kFootR, {30, 0, 0}},
                               {kUpperLegL, {-15, 0, -15}}, {kLowerLegL, {25, 0, 0}}, {kFootL, {-10, 0, 0}},
                               {kUpperArmL, {0, 0, -70}}, {kLowerArmL, {-20, 0, 0}},
                               {kUpperArmR, {-20, 0, 60}}, {kLowerArmR, {-30, 0, 0}}},
                     {0, -0.05f, 0});
    // The hips carry the legs, so the leg angles are chosen against the hips' roll. The left
    // thigh's -25 cancels their 25 and the standing leg stays upright; the right thigh's 70 adds
    // to it, about 95 from hanging, which is roughly level. The head's -25 takes back part of the
    // 40 that hips and spine lean.
    Pose strike = with(ready(), {{kHips, {0, -20, 25}}, {kSpine, {10, 0, 15}}, {kHead, {10, 0, -25}},
                                 {kUpperLegR, {-45, 0, 70}}, {kLowerLegR, {10, 0, 0}}, {kFootR, {30, 0, 0}},
                                 {kUpperLegL, {-10, 0, -25}}, {kLowerLegL, {20, 0, 0}}, {kFootL, {-10, 0, 0}},
                                 {kUpperArmL, {-20, 0, -80}}, {kLowerArmL, {-20, 0, 0}},
                                 {kUpperArmR, {-40, 0, 70}}, {kLowerArmR, {-30, 0, 0}}},
                       {0, -0.07f, 0});
    // The hips go on turning left, from 20 through -20 to -40, and carry the leg across the body
    // as it comes down. The left thigh's -10 again cancels the hips' roll of 10.
    Pose follow = with(ready(), {{kHips, {0, -40, 10}}, {kSpine, {10, 0, 5}},
                                 {kUpperLegR, {-40, 0, 30}}, {kLowerLegR, {40, 0, 0}}, {kFootR, {0, 0, -10}},
                                 {kUpperLegL, {-10, 0, -10}}, {kLowerLegL, {25, 0, 0}}, {kFootL, {-15, 0, 0}},
                                 {kUpperArmL, {-10, 0, -50}}, {kUpperArmR, {-20, 0, 40}}},
                       {0, -0.05f, 0});
    // The hips are still turned 15 to the left, so the spin unwinds over two steps instead of one.
    Pose land = with(ready(), {{kHips, {0, -15, 0}},
                               {kUpperLegR, {-10, 0, 5}}, {kLowerLegR, {30, 0, 0}}, {kFootR, {-10, 0, -5}}},
                     {0, -0.04f, 0});
    return {{0, ready()}, {0.15f, cock}, {0.325f, strike}, {0.55f, follow}, {0.8f, land}, {1, ready()}};
}

std::vector<PoseKey> bicycleKeys() {
    // Up, over backwards with the right leg scissoring through, down on the back, sit up.
    Pose jump = with(ready(), {{kHips, {-20, 0, 0}}, {kSpine, {-10, 0, 0}},
                               {kUpperLegL, {-70, 0, -3}}, {kLowerLegL, {40, 0, 0}}, {kFootL, {20, 0, 3}},
                               {kUpperLegR, {10, 0, 3}}, {kLowerLegR, {20, 0, 0}}, {kFootR, {20, 0, -3}},
                               {kUpperArmR, {30, 0, 25}}, {kUpperArmL, {30, 0, -25}}},
                     {0, 0.05f, 0});
    // The hips' -95 tips the whole body back past level, and the thigh's -80 on top of it makes
    // -175, so the right leg points almost straight up. The legs have changed places since the
    // jump: the left went from -70 to 20, the right from 10 to -80.
    Pose kick = with(restPose(), {{kHips, {-95, 0, 0}}, {kSpine, {10, 0, 0}}, {kHead, {30, 0, 0}},
                                  {kUpperLegR, {-80, 0, 3}}, {kLowerLegR, {5, 0, 0}}, {kFootR, {20, 0, 0}},
                                  {kUpperLegL, {20, 0, -3}}, {kLowerLegL, {30, 0, 0}}, {kFootL, {20, 0, 0}},
                                  {kUpperArmR, {-30, 0, 70}}, {kLowerArmR, {-20, 0, 0}},
                                  {kUpperArmL, {-30, 0, -70}}, {kLowerArmL, {-20, 0, 0}}},
                     {0, 0.05f, 0});
    // Derived from kick, so spine, head, forearms and feet stay as they were. The offset replaces
    // kick's 0.05 and is not added to it: -0.6 is the full drop.
    Pose drop = with(kick, {{kHips, {-80, 0, 0}}, {kUpperLegR, {-40, 0, 3}}, {kLowerLegR, {20, 0, 0}},
                            {kUpperLegL, {-30, 0, -3}}, {kLowerLegL, {20, 0, 0}},
                            {kUpperArmR, {-60, 0, 50}}, {kUpperArmL, {-60, 0, -50}}},
                     {0, -0.6f, -0.1f});
    // Hips at -86 and thighs at -12 make about -98, so the legs lie roughly along the ground, and
    // the offset is at its lowest. Angle and height have to be changed together, or the back
    // floats or sinks.
    Pose back = with(kick, {{kHips, {-86, 0, 0}}, {kSpine, {5, 0, 0}}, {kHead, {25, 0, 0}},
                            {kUpperLegR, {-12, 0, 5}}, {kLowerLegR, {10, 0, 0}}, {kFootR, {10, 0, 0}},
                            {kUpperLegL, {-12, 0, -5}}, {kLowerLegL, {10, 0, 0}}, {kFootL, {10, 0, 0}},
                            {kUpperArmR, {-40, 0, 60}}, {kUpperArmL, {-40, 0, -60}}},
                     {0, -0.86f, -0.2f});
    // The hips lean back by 40 but spine and chest bring 35 + 10 forward, so the trunk ends 5 past
    // upright. The thighs come to -40 - 50 = -90, level with the ground.
    Pose sit = with(restPose(), {{kHips, {-40, 0, 0}}, {kSpine, {35, 0, 0}}, {kChest, {10, 0, 0}},
                                 {kUpperLegR, {-50, 0, 5}}, {kLowerLegR, {70, 0, 0}}, {kFootR, {-20, 0, 0}},
                                 {kUpperLegL, {-50, 0, -5}}, {kLowerLegL, {70, 0, 0}}, {kFootL, {-20, 0, 0}},
                                 {kUpperArmR, {30, 0, 20}}, {kLowerArmR, {-10, 0, 0}},
                                 {kUpperArmL, {30, 0, -20}}, {kLowerArmL, {-10, 0, 0}}},
                    {0, -0.8f, -0.1f});
    // The clip ends sitting, so getting up is not part of it. Key times are shares of the clip's
    // length, so the kick at 0.26 falls at 0.26 s only when the clip lasts one second.
    return {{0, ready()}, {0.1f, jump}, {0.26f, kick}, {0.5f, drop}, {0.7f, back}, {1, sit}};
}

std::vector<PoseKey> tackleKeys() {
    // Down onto the left hip, right leg out along the ground, left arm behind for support.
    Pose drop = with(runStrike(), {{kHips, {-25, 0, 0}}, {kSpine, {15, 0, 0}},
                                   {kUpperLegR, {-50, 0, 5}}, {kLowerLegR, {20, 0, 0}}, {kFootR, {0, 0, 0}},
                                   {kUpperLegL, {-20, 0, -5}}, {kLowerLegL, {90, 0, 0}}, {kFootL, {10, 0, 0}},
                                   {kUpperArmL, {20, 0, -40}}, {kUpperArmR, {-20, 0, 40}}},
                     {0, -0.45f, 0});
    // Hips at -55 and right thigh at -33 make -88, so with a straight knee that leg lies almost
    // level in front. On the left, -55 - 5 + 145 = 85 folds the shin back underneath. The spine's
    // -10 roll cancels the hips' 10 and keeps the shoulders level.
    Pose slide = with(restPose(), {{kHips, {-55, 0, 10}}, {kSpine, {40, 0, -10}}, {kChest, {5, 0, 0}},
                                   {kHead, {10, 0, 0}},
                                   {kUpperLegR, {-33, 0, -4}}, {kLowerLegR, {0, 0, 0}}, {kFootR, {-10, 0, 0}},
                                   {kUpperLegL, {-5, 0, -12}}, {kLowerLegL, {145, 0, 0}}, {kFootL, {90, 0, 0}},
                                   {kUpperArmL, {40, 0, -45}}, {kLowerArmL, {-10, 0, 0}},
                                   {kUpperArmR, {-40, 0, 60}}, {kLowerArmR, {-40, 0, 0}}},
                      {0, -0.74f, 0});
    // The hips come up by 5 and the thigh takes the same 5 back: -50 - 38 is still -88, so the leg
    // stays along the ground. Without an offset argument slide's -0.74 is kept. These two poses
    // fill half the clip, from 0.3 to 0.8.
    Pose glide = with(slide, {{kHips, {-50, 0, 10}}, {kUpperLegR, {-38, 0, -4}}});
    // Only the start of getting up: the right knee bends and the root lifts from -0.74 to -0.6,
    // while the left leg is still folded as in slide.
    Pose rise = with(slide, {{kHips, {-30, 0, 5}}, {kSpine, {35, 0, -5}},
                             {kUpperLegR, {-50, 0, 0}}, {kLowerLegR, {40, 0, 0}}},
                     {0, -0.6f, 0});
    // Opens in runStrike(), the pose drop is built on, and ends low in rise, so the return to
    // standing lies outside this clip.
    return {{0, runStrike()}, {0.15f, drop}, {0.3f, slide}, {0.8f, glide}, {1, rise}};
}

}  // namespace content
