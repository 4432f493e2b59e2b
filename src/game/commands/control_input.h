#pragma once
// The control command's input line: one person's stick and buttons for the coming steps,
// "X Y PASS SHOT TACKLE", the stick in screen terms (+x right, +y up) in [-1, 1] and the
// buttons 0 or 1.
#include <string>
#include <string_view>

namespace eng {
class HeadlessBackend;
}

struct PersonInput {
    float x = 0, y = 0;
    bool pass = false, shot = false, tackle = false;
};

// False, with what was wrong in `error`, when the line is not five such values.
bool parseInputLine(std::string_view line, PersonInput& out, std::string& error);

// Holds it as the pad of the person on `team` (0 or 1) until the next one.
void applyInput(const PersonInput& in, int team, eng::HeadlessBackend& backend);
