#include <algorithm>
#include <cmath>

#include "content/sounds/dsp.h"
#include "content/sounds/generators.h"

namespace content {

using namespace dsp;

eng::ClipRef makeWhistle(const char* name) {
    constexpr int kRate = 44100;
    constexpr float kLength = 0.62f;
    const auto n = std::size_t(kLength * kRate);
    Buffer out(n);
    Noise rnd(11);
    Biquad breath = Biquad::bandpass(kRate, 3300, 6);
    Smooth wobble(kRate, 0.05f, 1);
    float phase = 0, trill = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float t = float(i) / kRate;
        // Breath: quick onset, a steady blow, a short fall-off.
        float env = std::min(1.0f, t / 0.025f) * std::min(1.0f, (kLength - t) / 0.06f);
        // The pea circles the chamber and chops the air stream a few dozen times a second,
        // bending the pitch with it; its speed wanders a little.
        float rate = 34 * wobble(1 + 0.25f * rnd.white());
        trill += rate / kRate;
        trill -= std::floor(trill);
        float chop = 0.5f + 0.5f * std::sin(kTwoPi * trill);
        float amp = env * (0.35f + 0.65f * chop * chop);
        // The pitch settles from slightly flat as the pressure builds.
        float f = 3150 * (1 - 0.05f * std::exp(-t / 0.03f)) * (1 + 0.018f * chop);
        phase += f / kRate;
        phase -= std::floor(phase);
        float tone = std::sin(kTwoPi * phase) + 0.16f * std::sin(2 * kTwoPi * phase) +
                     0.05f * std::sin(3 * kTwoPi * phase);
        float air = breath(rnd.white()) * 0.9f + rnd.white() * 0.02f;
        out[i] = amp * (tone + air);
    }
    return finish(name, kRate, std::move(out), -1.5f);
}

}  // namespace content
