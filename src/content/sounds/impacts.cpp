#include <cmath>

#include "content/sounds/dsp.h"
#include "content/sounds/generators.h"

namespace content {

using namespace dsp;

namespace {

constexpr int kRate = 44100;

struct Mode {
    float freq, amp, tau;
};

// A struck object ringing: decaying sines, each started at a random phase so no two
// partials line up into a click.
void addModes(Buffer& b, const Mode* modes, int count, Noise& rnd) {
    for (int m = 0; m < count; ++m) {
        float ph = rnd.uniform() * kTwoPi, w = kTwoPi * modes[m].freq / kRate;
        for (std::size_t i = 0; i < b.size(); ++i) {
            float t = float(i) / kRate;
            b[i] += modes[m].amp * strike(t, 0.0008f, modes[m].tau) * std::sin(ph + w * float(i));
        }
    }
}

// The ball's body: a low sine that falls in pitch as the leather springs back, and the
// slap of the contact itself.
struct Thump {
    float fromHz, toHz, sweepTau, bodyTau, slapHz, slapTau, slapGain;
};

void addThump(Buffer& b, const Thump& k, Noise& rnd) {
    Biquad slap = Biquad::bandpass(kRate, k.slapHz, 0.8f);
    float phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float f = k.toHz + (k.fromHz - k.toHz) * std::exp(-t / k.sweepTau);
        phase += f / kRate;
        b[i] += strike(t, 0.0015f, k.bodyTau) * std::sin(kTwoPi * phase);
        b[i] += k.slapGain * strike(t, 0.0003f, k.slapTau) * slap(rnd.white());
    }
}

Buffer silence(float seconds) { return Buffer(std::size_t(seconds * kRate)); }

}  // namespace

eng::ClipRef makeKick(const char* name) {
    Buffer b = silence(0.32f);
    Noise rnd(21);
    addThump(b, {170, 62, 0.035f, 0.07f, 1400, 0.008f, 2.2f}, rnd);
    const Mode skin[] = {{330, 0.25f, 0.025f}, {610, 0.1f, 0.015f}};
    addModes(b, skin, 2, rnd);
    return finish(name, kRate, std::move(b), -2.0f);
}

eng::ClipRef makePass(const char* name) {
    Buffer b = silence(0.22f);
    Noise rnd(22);
    addThump(b, {140, 75, 0.025f, 0.045f, 1100, 0.005f, 1.6f}, rnd);
    const Mode skin[] = {{360, 0.18f, 0.018f}};
    addModes(b, skin, 1, rnd);
    // Quieter than a kick in the clip itself: the game's volumes are clamped to the same 1.
    return finish(name, kRate, std::move(b), -9.0f);
}

eng::ClipRef makePost(const char* name) {
    Buffer b = silence(1.4f);
    Noise rnd(23);
    addThump(b, {190, 90, 0.02f, 0.04f, 2500, 0.004f, 1.5f}, rnd);
    // A hollow aluminium post rings at the bending modes of a free bar (1, 2.76, 5.40,
    // 8.93 times the lowest); each pair is slightly split because the post is not round
    // everywhere, which gives the ring its shimmer.
    const Mode ring[] = {
        {612, 0.55f, 0.4f},  {615.5f, 0.4f, 0.36f}, {1689, 0.6f, 0.32f}, {1697, 0.35f, 0.3f},
        {3305, 0.35f, 0.22f}, {3318, 0.2f, 0.2f},   {5465, 0.18f, 0.12f}, {8170, 0.08f, 0.07f},
    };
    addModes(b, ring, 8, rnd);
    return finish(name, kRate, std::move(b), -2.0f);
}

eng::ClipRef makeBoard(const char* name) {
    Buffer b = silence(0.4f);
    Noise rnd(24);
    addThump(b, {150, 85, 0.02f, 0.035f, 1800, 0.004f, 1.4f}, rnd);
    // A panel over a hollow box: a few low, heavily damped modes.
    const Mode panel[] = {{185, 0.8f, 0.06f}, {420, 0.55f, 0.04f}, {735, 0.35f, 0.028f},
                          {1160, 0.2f, 0.018f}, {1730, 0.1f, 0.012f}};
    addModes(b, panel, 5, rnd);
    return finish(name, kRate, std::move(b), -3.0f);
}

eng::ClipRef makeClick(const char* name) {
    Buffer b = silence(0.05f);
    Noise rnd(25);
    Biquad hiss = Biquad::highpass(kRate, 3000);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        b[i] = 0.6f * strike(t, 0.0002f, 0.0015f) * hiss(rnd.white()) +
               strike(t, 0.0004f, 0.006f) * std::sin(kTwoPi * 1900 * t);
    }
    return finish(name, kRate, std::move(b), -6.0f);
}

}  // namespace content
