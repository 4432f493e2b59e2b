/*
 * Turns a line of text into one person's stick and buttons, and plays those into the headless
 * input backend. The parser splits the line at blanks, reads the words as plain decimals and then
 * checks their ranges, filling the result only once everything has passed. The sending half picks
 * one of two pads by team index and passes the values on as script events.
 */
#include "game/commands/control_input.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/input/input.h"
#include "engine/platform/headless/headless_backend.h"

namespace {

constexpr std::array<const char*, 5> kNames = {"stick x", "stick y", "pass", "shot", "tackle"};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A decimal number and nothing else. The web build's library has no from_chars for floats,
// so strtof reads a copy on the stack; a sign of plus and hexadecimal are not numbers here.
bool decimal(std::string_view word, float& f) {
    char text[32];
    // One byte is kept for the terminator, so the longest word read has 31 characters.
    if (word.empty() || word.size() >= sizeof text || word[0] == '+' || word.find_first_of("xX") != word.npos)
        return false;
    std::memcpy(text, word.data(), word.size());
    text[word.size()] = '\0';
    char* end = nullptr;
    f = std::strtof(text, &end);
    // The whole word must be used up: "1.5a" stops at the a and is refused. "inf" and "nan" do get
    // through here, and the caller's finite check stops them.
    return end == text + word.size();
}

}  // namespace

bool parseInputLine(std::string_view line, PersonInput& out, std::string& error) {
    std::array<float, 5> v{};
    std::array<std::string_view, 5> words{};
    std::size_t count = 0, i = 0;
    while (true) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i == line.size()) break;
        std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        std::string_view word = line.substr(start, i - start);
        if (count == v.size()) {
            ++count;
            continue;
        }
        float f = 0;
        if (!decimal(word, f) || !std::isfinite(f)) {
            error = std::string(kNames[count]) + " \"" + std::string(word) + "\" is not a number";
            return false;
        }
        words[count] = word;
        v[count++] = f;
    }
    if (count != v.size()) {
        error = "needs 5 values (stick x, stick y, pass, shot, tackle), got " + std::to_string(count);
        return false;
    }
    // Ranges wait until the count is right, so "2 0 0" is reported as 3 values and not as a stick
    // outside its range.
    for (std::size_t k = 0; k < v.size(); ++k) {
        bool stick = k < 2;
        if (stick ? std::abs(v[k]) <= 1 : v[k] == 0 || v[k] == 1) continue;
        error = std::string(kNames[k]) + " " + std::string(words[k]) + (stick ? " is outside [-1, 1]" : " is not 0 or 1");
        return false;
    }
    out = {v[0], v[1], v[2] == 1, v[3] == 1, v[4] == 1};
    return true;
}

void applyInput(const PersonInput& in, int team, eng::HeadlessBackend& backend) {
    using eng::Axis, eng::Button, eng::ScriptEvent;
    static constexpr Axis kAxes[2][2] = {{Axis::Horizontal, Axis::Vertical}, {Axis::HorizontalB, Axis::VerticalB}};
    static constexpr Button kButtons[2][3] = {{Button::Fire1, Button::Fire2, Button::Jump},
                                              {Button::Fire1B, Button::Fire2B, Button::Fire3B}};
    // The named vertical axes grow downwards on the screen.
    const float values[2] = {in.x, -in.y};
    const bool down[3] = {in.pass, in.shot, in.tackle};
    // All five values go out on each call, released buttons included: a pass of 1 followed by a
    // pass of 0 sends a press and then a release.
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Axis;
    for (int k = 0; k < 2; ++k) {
        e.axis = kAxes[team][k];
        e.value = values[k];
        backend.play(e, eng::input());
    }
    e.kind = ScriptEvent::Kind::Button;
    for (int k = 0; k < 3; ++k) {
        e.button = kButtons[team][k];
        e.down = down[k];
        backend.play(e, eng::input());
    }
}
