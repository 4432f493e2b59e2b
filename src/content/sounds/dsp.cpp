/*
 * Makes float samples, shapes them and ends by packing them into 16-bit clips. Noise, filters and
 * the reverb run one sample per call and carry state between calls, so call order changes the
 * result and each signal needs its own filter or reverb instance. Buffers are then mixed or
 * looped, and the two finishing functions measure them with peak or rms, settle on a single gain
 * and leave clamping and rounding to quantise.
 */
#include "content/sounds/dsp.h"

#include <algorithm>
#include <cmath>

namespace content::dsp {

std::uint32_t Noise::next() {
    // PCG32: small, fast and good enough for audio noise.
    std::uint64_t old = s_;
    // The output is scrambled from the old state, while the new one waits for the next call. The
    // additive constant must stay odd for the generator to keep its full period.
    s_ = old * 6364136223846793005ull + 1442695040888963407ull;
    auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = std::uint32_t(old >> 59u);
    // The mask matters when rot is 0: 32 - 0 would be an undefined shift by 32, but & 31 makes it
    // 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float Noise::pink() {
    // Paul Kellet's refined filter over white noise.
    float w = white();
    b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
    b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
    b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
    b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
    b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
    b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
    float p = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
    // Set after the sum because b_[6] holds the previous call's white sample, scaled.
    b_[6] = w * 0.115926f;
    return p * 0.2f;
}

namespace {

// Dividing through by a0 lets the filter's per-sample step leave a0 out.
Biquad normalised(float b0, float b1, float b2, float a0, float a1, float a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

}  // namespace

Biquad Biquad::lowpass(float rate, float freq, float q) {
    float w = kTwoPi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highpass(float rate, float freq, float q) {
    float w = kTwoPi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandpass(float rate, float freq, float q) {
    float w = kTwoPi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return normalised(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Copies coefficients only; clearing x1 to y2 as well would make the running sound jump.
void Biquad::retune(const Biquad& shape) {
    b0 = shape.b0;
    b1 = shape.b1;
    b2 = shape.b2;
    a1 = shape.a1;
    a2 = shape.a2;
}

// After the given seconds a step is about 63% covered. The floor on seconds avoids dividing by
// zero, so 0 follows the target almost at once.
Smooth::Smooth(float rate, float seconds, float start)
    : value(start), coef(1 - std::exp(-1 / (rate * std::max(seconds, 1e-6f)))) {}

Reverb::Reverb(float rate, float decaySeconds) {
    // Mutually prime delays so the echoes do not pile up into a pitch.
    const float combMs[4] = {29.7f, 37.1f, 41.1f, 43.7f};
    const float passMs[2] = {5.0f, 1.7f};
    for (int i = 0; i < 4; ++i) {
        float d = combMs[i] / 1000;
        combs_[i].buf.assign(std::size_t(d * rate), 0);
        // Each trip round the loop loses 60 dB * d / decaySeconds, so all four combs fade at the
        // same rate despite their different lengths. For 29.7 ms and a 2 s decay the gain is about
        // 0.90.
        combs_[i].gain = std::pow(10.0f, -3 * d / decaySeconds);
    }
    for (int i = 0; i < 2; ++i) {
        passes_[i].buf.assign(std::size_t(passMs[i] / 1000 * rate), 0);
        passes_[i].gain = 0.7f;
    }
    damp_ = 0.35f;
}

// Returns the echoes without x itself; at 44100 Hz the first arrives after 1309 samples, the
// shortest comb.
float Reverb::operator()(float x) {
    float out = 0;
    for (int i = 0; i < 4; ++i) {
        Line& c = combs_[i];
        float y = c.buf[c.pos];
        // High frequencies die sooner in a large space.
        lows_[i] = y + (lows_[i] - y) * damp_;
        c.buf[c.pos] = x + lows_[i] * c.gain;
        c.pos = (c.pos + 1) % c.buf.size();
        out += y;
    }
    out *= 0.25f;
    for (Line& p : passes_) {
        float d = p.buf[p.pos];
        float v = out + d * p.gain;
        p.buf[p.pos] = v;
        p.pos = (p.pos + 1) % p.buf.size();
        out = d - v * p.gain;
    }
    return out;
}

float strike(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

void mixInto(Buffer& dst, const Buffer& src, long at, float gain) {
    const long n = long(dst.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        // Signed, so a negative start works: with at = -10, src[10] lands on dst[0].
        long j = at + long(i);
        if (j >= 0 && j < n) dst[std::size_t(j)] += src[i] * gain;
    }
}

// Needs take.size() >= length + fade and fade <= length. out[0] is nearly all take[length], the
// sample that followed the loop's last one in the take.
Buffer makeLoop(const Buffer& take, std::size_t length, std::size_t fade) {
    Buffer out(take.begin(), take.begin() + long(length));
    for (std::size_t i = 0; i < fade; ++i) {
        float t = (float(i) + 0.5f) / float(fade);
        out[i] = take[i] * std::sin(t * kPi / 2) + take[length + i] * std::cos(t * kPi / 2);
    }
    return out;
}

float rms(const Buffer& b) {
    // Summed in double so that small squares are not lost in a long buffer.
    double s = 0;
    for (float v : b) s += double(v) * v;
    return b.empty() ? 0.0f : float(std::sqrt(s / double(b.size())));
}

float peak(const Buffer& b) {
    float p = 0;
    for (float v : b) p = std::max(p, std::abs(v));
    return p;
}

void scale(Buffer& b, float gain) {
    for (float& v : b) v *= gain;
}

namespace {

eng::ClipRef quantise(std::string name, int rate, const Buffer& b, float gain) {
    std::vector<std::int16_t> samples;
    samples.reserve(b.size());
    for (float v : b) {
        // Clamped before rounding, since a value past full scale would not fit 16 bits.
        float s = std::clamp(v * gain, -1.0f, 1.0f) * 32767.0f;
        samples.push_back(std::int16_t(std::lround(s)));
    }
    return std::make_shared<eng::AudioClip>(std::move(name), rate, std::move(samples));
}

}  // namespace

eng::ClipRef finish(std::string name, int rate, Buffer b, float peakDb) {
    const std::size_t fade = std::min(b.size(), std::size_t(rate / 200));
    // Runs backwards from the end: the last sample becomes exactly 0. It comes before the peak is
    // measured, so the level is set by what remains audible.
    for (std::size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= float(i) / float(fade);
    float p = peak(b);
    float gain = p > 0 ? std::pow(10.0f, peakDb / 20) / p : 1.0f;
    return quantise(std::move(name), rate, b, gain);
}

eng::ClipRef finishAtLoudness(std::string name, int rate, Buffer b, float rmsDb, float peakCeilingDb) {
    float r = rms(b), p = peak(b);
    float gain = r > 0 ? std::pow(10.0f, rmsDb / 20) / r : 1.0f;
    // The ceiling wins over loudness. With rms 0.1, peak 0.8 and targets of -14 and -1 dB, the
    // gain of 2.0 would put the peak at 1.6, so it drops to about 1.11.
    if (p * gain > std::pow(10.0f, peakCeilingDb / 20)) gain = std::pow(10.0f, peakCeilingDb / 20) / p;
    return quantise(std::move(name), rate, b, gain);
}

}  // namespace content::dsp
