#pragma once
// The words of the full-time report and of the group and cup screens, in the six
// languages. Patterns take their figures for "%1" and "%2".
#include <string>
#include <string_view>

#include "game/league/screen_text.h"

enum ResultText {
    kFullTimeTitle,
    kFriendlyMatch,
    kGroupDay,  // group letter, day
    kRoundOf16,
    kQuarterFinals,
    kSemiFinals,
    kFinal,
    kMatchWon,
    kMatchDrawn,
    kMatchLost,
    kPossession,
    kShots,
    kOnTarget,
    kPasses,
    kFouls,
    kYellowCards,
    kRedCards,
    kShirtNumber,  // number
    kOwnGoal,
    kResults,
    kStandings,
    kFinalStandings,
    kGoalsColumn,
    kGoalDifferenceColumn,
    kPointsColumn,
    kChampion,
    kResultTextCount
};

TextTable resultTexts();  // 6 x kResultTextCount

// The entry in the screens' language.
const std::string& resultText(ResultText entry);

// The pattern with a in place of "%1" and b in place of "%2".
std::string fillIn(std::string_view pattern, std::string_view a, std::string_view b = {});

// The title of a knockout day's round (10: the round of 16 .. 13: the final); empty for
// any other day.
std::string roundName(int day);
// What a competition match of day `day` is: "Group D, day 2 of 3" for the group days
// 0..2 of group g, the round's name for the knockout days.
std::string competitionMatchName(int day, int group);
