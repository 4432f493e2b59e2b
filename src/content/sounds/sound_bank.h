#pragma once
// Every sound of the game. A clip is synthesised when a device first plays it or someone
// reads its samples; with a device present at the first call, all of them start at once.
// Members are named after the scene fields they fill.
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace content {

struct SoundBank {
    eng::ClipRef siffletClip;                 // the referee's whistle
    std::array<eng::ClipRef, 5> levelsClip;   // crowd loops, quietest first
    // How long each crowd loop plays before the next is drawn: the louder, the shorter.
    std::array<float, 5> levelsClipDelay = {16, 14, 12, 10, 8};
    eng::ClipRef shootClip;                   // a full kick
    eng::ClipRef passClip;                    // passes, headers, saves
    eng::ClipRef poteauClip;                  // the ball on a post
    eng::ClipRef adClip;                      // the ball on an advertising board
    eng::ClipRef butClip;                     // the stands at a goal
    eng::ClipRef desaprobClip;                // whistles and boos at a card
    eng::ClipRef buttonClip;                  // the screens' click

    std::vector<eng::ClipRef> all() const;
};

const SoundBank& soundBank();

// Writes every clip as dir/<name>.wav and one line per clip (name, seconds, peak dBFS)
// to out. False if the folder or a file cannot be written.
bool writeSoundBank(const std::string& dir, std::ostream& out);

}  // namespace content
