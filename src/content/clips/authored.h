#pragma once
// Hand-made key poses per state, in normalized time. See poses.h for the angle signs.
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"

namespace content {

// The first key of the run cycle (right foot striking): turns and feints end on it so
// the run picks up without a jump.
eng::Pose runStrike();
// Knees soft, weight forward: the base of receptions and strikes.
eng::Pose ready();
// The goalkeeper's arms wrapped round a ball at the chest.
eng::Pose keeperHold(eng::Pose base);

// Locomotion and receptions.
std::vector<eng::PoseKey> runKeys();
std::vector<eng::PoseKey> walkKeys();
std::vector<eng::PoseKey> stillKeys();
std::vector<eng::PoseKey> halfTurnKeys();
std::vector<eng::PoseKey> feintKeys(bool left, float degrees);
std::vector<eng::PoseKey> controlKeys();
std::vector<eng::PoseKey> chestControlKeys();
// Strikes and tackles.
std::vector<eng::PoseKey> shootKeys();
std::vector<eng::PoseKey> passKeys();
std::vector<eng::PoseKey> headingKeys();
std::vector<eng::PoseKey> volleyRightKeys();
std::vector<eng::PoseKey> bicycleKeys();
std::vector<eng::PoseKey> tackleKeys();
// Falls, throw-ins and celebrations.
std::vector<eng::PoseKey> fallKeys();
std::vector<eng::PoseKey> standKeys();
std::vector<eng::PoseKey> throwInKeys();
std::vector<eng::PoseKey> armsUpKeys();
std::vector<eng::PoseKey> kneesKeys();
std::vector<eng::PoseKey> rollKeys();
// Goalkeeper.
std::vector<eng::PoseKey> pickBallKeys();
std::vector<eng::PoseKey> smotherRightKeys();
std::vector<eng::PoseKey> diveRightKeys();
std::vector<eng::PoseKey> keeperThrowKeys();
// Officials.
std::vector<eng::PoseKey> liftCardKeys();
std::vector<eng::PoseKey> liftFlagKeys();

// The keys of a state by name (match and menu names); empty for an unknown name.
std::vector<eng::PoseKey> keysFor(std::string_view state);

}  // namespace content
