#pragma once
// Length and loop flag of every animation state. The match rules time strikes, receptions
// and restarts off these lengths, so they live in one table that the tests read too.
#include <array>
#include <string_view>

namespace content {

struct ClipInfo {
    std::string_view name;
    float length;  // seconds
    bool loop;
};

inline constexpr std::array kClipTable{
    ClipInfo{"run", 0.65f, true},
    ClipInfo{"walk", 1.1f, true},
    ClipInfo{"still", 2.5f, true},
    ClipInfo{"l180", 0.5f, false},
    ClipInfo{"l90", 0.45f, false},
    ClipInfo{"l45", 0.45f, false},
    ClipInfo{"r90", 0.45f, false},
    ClipInfo{"r45", 0.45f, false},
    ClipInfo{"control", 0.6f, false},
    ClipInfo{"bcontrol", 0.7f, false},
    ClipInfo{"heading", 0.8f, false},
    ClipInfo{"shoot", 0.8f, false},   // foot meets the ball at 0.325 (0.26 s, the 13th step)
    ClipInfo{"pass", 0.8f, false},    // at 0.2
    ClipInfo{"passe", 0.8f, false},   // the menu figure's pass
    ClipInfo{"repriseleft", 0.8f, false},
    ClipInfo{"repriseright", 0.8f, false},
    ClipInfo{"bicycle", 1.0f, false},
    ClipInfo{"bycicle", 1.0f, false},  // the menu figure's bicycle
    ClipInfo{"tacle", 1.0f, false},
    ClipInfo{"fall", 0.5f, false},
    ClipInfo{"stand", 0.35f, false},
    ClipInfo{"stillsidethrow", 1.0f, false},  // ball overhead at 0.3, released at 0.5
    ClipInfo{"armsup", 2.5f, false},
    ClipInfo{"knees", 2.5f, false},
    ClipInfo{"roll", 0.42f, false},
    ClipInfo{"pickball", 0.4f, false},
    ClipInfo{"layright", 1.04f, false},
    ClipInfo{"layleft", 1.04f, false},
    ClipInfo{"goalright", 1.5f, false},
    ClipInfo{"goalleft", 1.5f, false},
    ClipInfo{"goalsidethrow", 0.45f, false},
    ClipInfo{"liftcard", 0.6f, false},
    ClipInfo{"liftflag", 0.5f, false},
};

const ClipInfo* clipInfo(std::string_view name);

}  // namespace content
