#pragma once
// The control command's state line: the match as a person's client sees it after a physics
// step. Written into a buffer of its own, nothing allocated, so it can run inside a step.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

class StateLine {
public:
    // The line for the match as it stands, newline included; `people` names the sides
    // whose steered player and pass candidate it marks, [team 1, team 2].
    std::string_view write(long long step, const std::array<bool, 2>& people);

private:
    void text(std::string_view s);
    void number(long long n);
    void number(float f, int decimals);
    void numbers(std::initializer_list<float> fs, int decimals);  // as a JSON array
    void flag(bool b);
    std::array<char, 8192> buf_{};
    std::size_t n_ = 0;
};
