// Going down and getting up, the throw-in and the goal celebrations.
#include "content/clips/authored.h"
#include "content/clips/poses.h"

namespace content {
using eng::PoseKey;
using eng::Pose;

namespace {
// Flat on the back, arms spread: the end of a fall and the start of getting up.
Pose lyingOnBack() {
    // The pitch of the hips lays the whole body back at once, as trunk and limbs hang from them;
    // the other joints need just a few degrees to look slack. The offset has to bring the hips
    // down as well, or the body would lie flat in mid-air.
    return with(restPose(), {{kHips, {-88, 0, 0}}, {kHead, {12, 15, 0}},
                             {kUpperLegR, {-8, 0, 8}}, {kLowerLegR, {6, 0, 0}}, {kFootR, {10, 0, 0}},
                             {kUpperLegL, {-8, 0, -8}}, {kLowerLegL, {6, 0, 0}}, {kFootL, {10, 0, 0}},
                             {kUpperArmR, {-10, 0, 80}}, {kLowerArmR, {-10, 0, 0}},
                             {kUpperArmL, {-10, 0, -80}}, {kLowerArmL, {-10, 0, 0}}},
                {0, -0.87f, -0.3f});
}
}  // namespace

// The knees give way first, then the back lands, then the body goes limp. At the clip's 0.5 s the
// keys fall at 0.15 s, 0.325 s and 0.5 s.
std::vector<PoseKey> fallKeys() {
    Pose buckle = with(stance(), {{kHips, {-25, 0, 5}}, {kSpine, {15, 0, 0}}, {kHead, {20, 0, 0}},
                                  {kUpperLegR, {-40, 0, 5}}, {kLowerLegR, {70, 0, 0}}, {kFootR, {-10, 0, 0}},
                                  {kUpperLegL, {-40, 0, -5}}, {kLowerLegL, {70, 0, 0}}, {kFootL, {-10, 0, 0}},
                                  {kUpperArmR, {-70, 0, 40}}, {kUpperArmL, {-70, 0, -40}}},
                       {0, -0.4f, -0.05f});
    // Just short of flat: hips at -80 instead of -88, knees still bent and the head tucked
    // forward, so the last key reads as the body settling after the impact.
    Pose ground = with(lyingOnBack(), {{kHips, {-80, 0, 0}}, {kSpine, {5, 0, 0}}, {kHead, {25, 0, 0}},
                                       {kUpperLegR, {-30, 0, 5}}, {kLowerLegR, {35, 0, 0}},
                                       {kUpperLegL, {-30, 0, -5}}, {kLowerLegL, {35, 0, 0}},
                                       {kUpperArmR, {-30, 0, 70}}, {kUpperArmL, {-30, 0, -70}}},
                       {0, -0.84f, -0.25f});
    // The last key is the very pose standKeys starts from, so getting up can follow a fall without
    // a jump. Change it through lyingOnBack and both clips stay joined.
    return {{0, stance()}, {0.3f, buckle}, {0.65f, ground}, {1, lyingOnBack()}};
}

std::vector<PoseKey> standKeys() {
    Pose sit = with(restPose(), {{kHips, {-20, 0, 0}}, {kSpine, {40, 0, 0}}, {kChest, {10, 0, 0}},
                                 {kUpperLegR, {-90, 0, 6}}, {kLowerLegR, {120, 0, 0}}, {kFootR, {-30, 0, 0}},
                                 {kUpperLegL, {-90, 0, -6}}, {kLowerLegL, {120, 0, 0}}, {kFootL, {-30, 0, 0}},
                                 {kUpperArmR, {-40, 0, 20}}, {kLowerArmR, {-60, 0, 0}},
                                 {kUpperArmL, {-40, 0, -20}}, {kLowerArmL, {-60, 0, 0}}},
                    {0, -0.55f, -0.15f});
    // Thigh, shin and foot pitch cancel out (-50 + 85 - 35 = 0), which keeps the soles level while
    // the weight comes over the feet. Change one of the three and another has to make up for it.
    Pose crouch = with(ready(), {{kSpine, {30, 0, 0}},
                                 {kUpperLegR, {-50, 4, 4}}, {kLowerLegR, {85, 0, 0}}, {kFootR, {-35, 0, -4}},
                                 {kUpperLegL, {-50, -4, -4}}, {kLowerLegL, {85, 0, 0}}, {kFootL, {-35, 0, 4}}},
                       {0, -0.25f, -0.05f});
    return {{0, lyingOnBack()}, {0.35f, sit}, {0.7f, crouch}, {1, stance()}};
}

std::vector<PoseKey> throwInKeys() {
    // Held at the chest, drawn back behind the head (the hold at 0.3), let go at 0.5.
    Pose hold = with(stance(), {{kUpperArmR, {-30, 0, -8}}, {kLowerArmR, {-55, 0, 0}},
                                {kUpperArmL, {-30, 0, 8}}, {kLowerArmL, {-55, 0, 0}}});
    // The legs are staggered but both soles stay level: -15 + 10 + 5 = 0 on the left and 12 + 20 -
    // 32 = 0 on the right. Release and follow-through are built on this pose and don't list the
    // legs again, so the feet stay planted through the throw.
    Pose overhead = with(stance(), {{kSpine, {-12, 0, 0}}, {kChest, {-8, 0, 0}}, {kHead, {-5, 0, 0}},
                                    {kUpperArmR, {-165, 0, -9}}, {kLowerArmR, {-70, 0, 0}},
                                    {kUpperArmL, {-165, 0, 9}}, {kLowerArmL, {-70, 0, 0}},
                                    {kUpperLegL, {-15, 0, -3}}, {kLowerLegL, {10, 0, 0}}, {kFootL, {5, 0, 3}},
                                    {kUpperLegR, {12, 0, 3}}, {kLowerLegR, {20, 0, 0}}, {kFootR, {-32, 0, -3}}},
                        {0, -0.02f, 0});
    // The trunk whips from -12 to 18 at the spine while the elbows open from -70 to -15; the throw
    // comes from both together.
    Pose release = with(overhead, {{kSpine, {18, 0, 0}}, {kChest, {6, 0, 0}}, {kHead, {0, 0, 0}},
                                   {kUpperArmR, {-120, 0, -5}}, {kLowerArmR, {-15, 0, 0}},
                                   {kUpperArmL, {-120, 0, 5}}, {kLowerArmL, {-15, 0, 0}}});
    Pose follow = with(release, {{kSpine, {20, 0, 0}}, {kUpperArmR, {-60, 0, 0}}, {kUpperArmL, {-60, 0, 0}}});
    // The clip lasts 1 s, so these positions are seconds too. The keys at 0.3 and 0.5 have to
    // agree with the overhead and release times noted in the clip table.
    return {{0, hold}, {0.3f, overhead}, {0.5f, release}, {0.7f, follow}, {1, stance()}};
}

// Two hops with the fists pumped at each landing. The clip doesn't loop and ends with the arms
// still up, not back in the stance.
std::vector<PoseKey> armsUpKeys() {
    Pose up = with(stance(), {{kSpine, {-5, 0, 0}}, {kChest, {-10, 0, 0}}, {kHead, {-20, 0, 0}},
                              {kUpperArmR, {-20, 0, 150}}, {kLowerArmR, {-15, 0, 0}},
                              {kUpperArmL, {-20, 0, -150}}, {kLowerArmL, {-15, 0, 0}}});
    // Feet point down while off the ground: -20 + 40 + 30 leaves the soles at 50 degrees. The
    // positive height in the offset is what lifts the figure.
    Pose jump = with(up, {{kUpperArmR, {-10, 0, 140}}, {kUpperArmL, {-10, 0, -140}},
                          {kUpperLegR, {-20, 0, 3}}, {kLowerLegR, {40, 0, 0}}, {kFootR, {30, 0, -3}},
                          {kUpperLegL, {-20, 0, -3}}, {kLowerLegL, {40, 0, 0}}, {kFootL, {30, 0, 3}}},
                     {0, 0.12f, 0});
    // Built on the standing pose and not on the jump, so the legs straighten again and each pump
    // of the fists falls on a landing.
    Pose fists = with(up, {{kUpperArmR, {-20, 0, 160}}, {kLowerArmR, {-45, 0, 0}},
                           {kUpperArmL, {-20, 0, -160}}, {kLowerArmL, {-45, 0, 0}}, {kHead, {-25, 0, 0}}});
    Pose held = with(up, {{kUpperArmR, {-15, 0, 148}}, {kLowerArmR, {-20, 0, 0}},
                          {kUpperArmL, {-15, 0, -148}}, {kLowerArmL, {-20, 0, 0}}, {kHead, {-15, 0, 0}}});
    // Over 2.5 s the hops peak at 0.55 s and 1.25 s, the fists at 0.85 s and 1.55 s; the remaining
    // 0.95 s eases into the held pose.
    return {{0, stance()}, {0.1f, up}, {0.22f, jump}, {0.34f, fists}, {0.5f, jump}, {0.62f, fists}, {1, held}};
}

// Starts from the first key of the run, so a player can drop to his knees straight out of a
// sprint.
std::vector<PoseKey> kneesKeys() {
    // Sets the hips to zero to take out the -6 degree turn of the run strike, so he goes down
    // square on both knees.
    Pose drop = with(runStrike(), {{kHips, {0, 0, 0}}, {kSpine, {-10, 0, 0}},
                                   {kUpperLegR, {-40, 0, 5}}, {kLowerLegR, {80, 0, 0}}, {kFootR, {20, 0, 0}},
                                   {kUpperLegL, {-40, 0, -5}}, {kLowerLegL, {80, 0, 0}}, {kFootL, {20, 0, 0}}},
                     {0, -0.25f, 0});
    // The pitches add up along the leg: hips -5 and thigh 5 leave the thigh upright, the knee's 90
    // lays the shin flat, and the foot's 90 turns the sole up. The hip height has to suit that
    // upright thigh, or the knees leave the ground or sink into it.
    Pose kneel = with(restPose(), {{kHips, {-5, 0, 0}}, {kSpine, {-15, 0, 0}}, {kChest, {-10, 0, 0}},
                                   {kHead, {-25, 0, 0}},
                                   {kUpperLegR, {5, 0, 6}}, {kLowerLegR, {90, 0, 0}}, {kFootR, {90, 0, 0}},
                                   {kUpperLegL, {5, 0, -6}}, {kLowerLegL, {90, 0, 0}}, {kFootL, {90, 0, 0}},
                                   {kUpperArmR, {-30, 0, 120}}, {kLowerArmR, {-20, 0, 0}},
                                   {kUpperArmL, {-30, 0, -120}}, {kLowerArmL, {-20, 0, 0}}},
                      {0, -0.47f, 0});
    Pose roar = with(kneel, {{kHead, {-32, 0, 0}}, {kUpperArmR, {-40, 0, 105}}, {kLowerArmR, {-75, 0, 0}},
                             {kUpperArmL, {-40, 0, -105}}, {kLowerArmL, {-75, 0, 0}}});
    Pose held = with(kneel, {{kUpperArmR, {-30, 0, 125}}, {kUpperArmL, {-30, 0, -125}}});
    return {{0, runStrike()}, {0.12f, drop}, {0.25f, kneel}, {0.45f, roar}, {0.7f, kneel}, {1, held}};
}

std::vector<PoseKey> rollKeys() {
    // A tucked front somersault: the hips turn a full circle and land where they began.
    Pose crouch = with(restPose(), {{kHips, {20, 0, 0}}, {kSpine, {30, 0, 0}}, {kHead, {20, 0, 0}},
                                    {kUpperLegR, {-70, 0, 4}}, {kLowerLegR, {80, 0, 0}}, {kFootR, {-30, 0, 0}},
                                    {kUpperLegL, {-70, 0, -4}}, {kLowerLegL, {80, 0, 0}}, {kFootL, {-30, 0, 0}},
                                    {kUpperArmR, {-60, 0, 20}}, {kUpperArmL, {-60, 0, -20}}},
                       {0, -0.2f, 0});
    // Upside down at the top of the jump, 0.21 s into the 0.42 s clip. Knees and elbows are folded
    // tightest here, and the hips are at their highest.
    Pose tuck = with(restPose(), {{kHips, {180, 0, 0}}, {kSpine, {30, 0, 0}}, {kHead, {25, 0, 0}},
                                  {kUpperLegR, {-110, 0, 4}}, {kLowerLegR, {120, 0, 0}}, {kFootR, {20, 0, 0}},
                                  {kUpperLegL, {-110, 0, -4}}, {kLowerLegL, {120, 0, 0}}, {kFootL, {20, 0, 0}},
                                  {kUpperArmR, {-70, 0, 10}}, {kLowerArmR, {-70, 0, 0}},
                                  {kUpperArmL, {-70, 0, -10}}, {kLowerArmL, {-70, 0, 0}}},
                     {0, 0.25f, 0});
    // The hips have to say 360 and not 0: both are upright, but the values 20, 180, 360 keep
    // rising, while 0 would send the second half back the way it came. The soles come out level,
    // as -30 + 50 - 20 = 0.
    Pose land = with(ready(), {{kHips, {360, 0, 0}}, {kSpine, {15, 0, 0}},
                               {kUpperLegR, {-30, 4, 4}}, {kLowerLegR, {50, 0, 0}}, {kFootR, {-20, 0, -4}},
                               {kUpperLegL, {-30, -4, -4}}, {kLowerLegL, {50, 0, 0}}, {kFootL, {-20, 0, 4}},
                               {kUpperArmR, {-20, 0, 45}}, {kUpperArmL, {-20, 0, -45}}},
                     {0, -0.1f, 0});
    return {{0, crouch}, {0.5f, tuck}, {1, land}};
}

}  // namespace content
