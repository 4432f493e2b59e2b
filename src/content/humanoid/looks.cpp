/*
 * Holds a fixed table of skin, hair and build combinations and hands out one entry for any
 * integer, wrapped into range.
 */
#include "content/humanoid/looks.h"

namespace content {

namespace {
constexpr Rgb kFair{0.96f, 0.80f, 0.69f}, kLight{0.90f, 0.72f, 0.58f}, kTan{0.80f, 0.59f, 0.44f},
    kOlive{0.70f, 0.52f, 0.37f}, kBrown{0.53f, 0.36f, 0.24f}, kDark{0.35f, 0.23f, 0.15f};
constexpr Rgb kBlack{0.07f, 0.06f, 0.05f}, kDarkBrown{0.22f, 0.14f, 0.08f}, kBrownHair{0.42f, 0.27f, 0.14f},
    kBlond{0.86f, 0.70f, 0.40f}, kRed{0.62f, 0.27f, 0.10f};

// A missing row would still compile as a zeroed look with build 0, so keep kOutfieldLooks equal to
// the rows here.
constexpr std::array<Look, kOutfieldLooks> kLooks{{
    {kLight, kDarkBrown, HairStyle::Short, 1.0f},
    {kDark, kBlack, HairStyle::Buzz, 1.06f},
    {kFair, kBlond, HairStyle::Long, 0.95f},
    {kBrown, kBlack, HairStyle::Afro, 1.0f},
    {kTan, kBlack, HairStyle::Mohawk, 0.97f},
    {kFair, kRed, HairStyle::Curly, 1.03f},
    {kOlive, kDarkBrown, HairStyle::Short, 1.08f},
    {kLight, kBrownHair, HairStyle::Bald, 1.02f},
    {kDark, kBlack, HairStyle::Curly, 0.96f},
    {kTan, kBrownHair, HairStyle::Long, 1.0f},
}};
}  // namespace

const Look& look(int index) {
    // The signed cast keeps negative indices working: -1 leaves remainder -1, which becomes 9
    // after adding 10, and 13 becomes 3.
    int n = static_cast<int>(kLooks.size());
    return kLooks[((index % n) + n) % n];
}

}  // namespace content
