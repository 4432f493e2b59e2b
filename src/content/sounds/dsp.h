#pragma once
// Small signal-processing pieces the generated sounds are built from. Everything works on
// float buffers in [-1, 1] and is deterministic: a sound is the same on every run.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace content::dsp {

using Buffer = std::vector<float>;

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

// Seeded noise, independent of the game's random draws.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t next();
    float uniform() { return float(next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float white() { return uniform() * 2 - 1; }                           // [-1, 1)
    float range(float a, float b) { return a + (b - a) * uniform(); }
    // Pink (-3 dB per octave), roughly unit level.
    float pink();

private:
    std::uint64_t s_;
    float b_[7] = {};
};

// A two-pole filter (the usual cookbook forms).
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad lowpass(float rate, float freq, float q = 0.707f);
    static Biquad highpass(float rate, float freq, float q = 0.707f);
    static Biquad bandpass(float rate, float freq, float q);  // 0 dB at the centre
    // Keeps the state: for filters whose centre moves while they run.
    void retune(const Biquad& shape);
    float operator()(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Follows its target with a time constant; for envelopes and slow wandering values.
struct Smooth {
    float value = 0, coef = 0;
    Smooth(float rate, float seconds, float start = 0);
    float operator()(float target) { return value += (target - value) * coef; }
};

// Sawtooth with its step smoothed (polyBLEP), so voiced sounds do not alias harshly.
inline float saw(float phase, float increment) {
    float v = 2 * phase - 1;
    if (phase < increment) {
        float t = phase / increment;
        v -= t + t - t * t - 1;
    } else if (phase > 1 - increment) {
        float t = (phase - 1) / increment;
        v -= t * t + t + t + 1;
    }
    return v;
}

// A diffuse room: four combs into two all-passes (Schroeder).
class Reverb {
public:
    Reverb(float rate, float decaySeconds);
    float operator()(float x);

private:
    struct Line {
        std::vector<float> buf;
        std::size_t pos = 0;
        float gain = 0;
    };
    Line combs_[4], passes_[2];
    float damp_ = 0;
    float lows_[4] = {};
};

// Rises over attack then falls with tau: the shape of a struck thing.
float strike(float t, float attack, float tau);

// Adds src into dst starting at sample `at`; whatever falls outside dst is dropped.
void mixInto(Buffer& dst, const Buffer& src, long at, float gain);

// Turns a take of length + fade samples into a seamless loop of `length`: the take's tail
// is faded (equal power) into its head, so the last sample runs on into the first.
Buffer makeLoop(const Buffer& take, std::size_t length, std::size_t fade);

float rms(const Buffer& b);
float peak(const Buffer& b);
void scale(Buffer& b, float gain);

// For one-shots: fades the last few milliseconds (no click at the cut), scales to the
// given peak (dBFS) and quantises to 16 bits.
eng::ClipRef finish(std::string name, int rate, Buffer b, float peakDb);
// For loops: scales to the given RMS level but never past peakCeilingDb; no fades.
eng::ClipRef finishAtLoudness(std::string name, int rate, Buffer b, float rmsDb, float peakCeilingDb);

}  // namespace content::dsp
