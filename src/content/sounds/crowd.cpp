#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "content/sounds/dsp.h"
#include "content/sounds/generators.h"

namespace content {

using namespace dsp;

namespace {

// A crowd heard across a stadium has little above a few kilohertz: half the usual rate
// halves the work and the memory.
constexpr int kRate = 22050;
constexpr float kBeat = 0.5f;  // chants and drums at 120 beats a minute
constexpr float kLoopSeconds = 8.0f;  // 16 beats: the chant repeats whole across the seam
constexpr float kPreroll = 1.0f;      // lets filters and the room fill before the loop starts
constexpr float kSeamFade = 0.5f;

using Env = std::function<float(float)>;  // gain over time, seconds from the start

struct Vowel {
    float f1, f2, f3;
};
constexpr Vowel kA{750, 1200, 2500}, kE{500, 1750, 2500}, kI{320, 2200, 2900}, kO{480, 850, 2400},
    kU{340, 750, 2300};

Vowel vowelOf(char c) {
    switch (c) {
        case 'a': return kA;
        case 'e': return kE;
        case 'i': return kI;
        case 'o': return kO;
        default: return kU;
    }
}

// Three resonances shaping a voiced source into a vowel; they glide between vowels.
struct Formants {
    Biquad f[3];
    Smooth centre[3];
    explicit Formants(Vowel v)
        : centre{Smooth(kRate / 32.0f, 0.03f, v.f1), Smooth(kRate / 32.0f, 0.03f, v.f2),
            Smooth(kRate / 32.0f, 0.03f, v.f3)} {
        retune(v);
    }
    // Called every 32 samples: recomputing the filters each sample costs more than it gives.
    void retune(Vowel target) {
        const float tf[3] = {target.f1, target.f2, target.f3};
        const float q[3] = {5, 9, 12};
        for (int k = 0; k < 3; ++k) f[k].retune(Biquad::bandpass(kRate, centre[k](tf[k]), q[k]));
    }
    float operator()(float x) { return f[0](x) + 0.6f * f[1](x) + 0.25f * f[2](x); }
};

struct Babble {
    int voices = 20;
    float pitch = 160;              // mean voice pitch, Hz
    float syllableMin = 0.1f, syllableMax = 0.3f;
    float pauses = 0.2f;            // chance that a syllable is followed by a breath
    const char* vowels = "aeiou";
    float rise = 0;                 // pitch climbs by this fraction as the envelope rises
};

// Many people talking at once: voiced sources with their own syllable rhythm and pitch,
// in a few groups that each share a moving vowel. Syllables, pitch and vowels move every
// kBlock samples; only the waveforms run per sample.
Buffer babble(std::size_t n, const Babble& p, Noise& rnd, const Env& env) {
    constexpr int kGroups = 4;
    constexpr long kBlock = 32;
    const int nv = int(std::strlen(p.vowels));
    auto pickVowel = [&] { return vowelOf(p.vowels[rnd.next() % unsigned(nv)]); };
    struct Group {
        Formants form;
        Vowel target;
        long left = 0;
        float breath = 0;  // the voices' breath noise, summed: one noise serves them all
    };
    std::vector<Group> groups;
    for (int g = 0; g < kGroups; ++g) {
        Vowel v = pickVowel();
        groups.push_back({Formants(v), v, 0, 0});
    }
    struct Voice {
        float base, phase, inc = 0, a = 0;
        Smooth amp, pitch;
        float ampTarget = 0, pitchTarget = 1;
        long left;
    };
    std::vector<Voice> vs;
    const float blockRate = float(kRate) / kBlock;
    for (int v = 0; v < p.voices; ++v)
        vs.push_back({p.pitch * rnd.range(0.7f, 1.45f), rnd.uniform(), 0, 0, Smooth(blockRate, 0.025f),
                      Smooth(blockRate, 0.08f, 1), 0, 1, long(rnd.range(0, 0.5f) * kRate)});
    Buffer out(n);
    for (std::size_t i0 = 0; i0 < n; i0 += kBlock) {
        const float e = env(float(i0) / kRate);
        for (Group& g : groups) {
            if ((g.left -= kBlock) <= 0) {
                g.target = pickVowel();
                g.left = long(rnd.range(p.syllableMin, p.syllableMax) * kRate);
            }
            g.form.retune(g.target);
            g.breath = 0;
        }
        for (std::size_t v = 0; v < vs.size(); ++v) {
            Voice& x = vs[v];
            if ((x.left -= kBlock) <= 0) {
                bool rest = x.ampTarget > 0 && rnd.uniform() < p.pauses;
                x.ampTarget = rest ? 0.0f : rnd.range(0.25f, 1.0f);
                x.pitchTarget = rnd.range(0.88f, 1.14f);
                x.left = long((rest ? rnd.range(0.2f, 0.9f) : rnd.range(p.syllableMin, p.syllableMax)) * kRate);
            }
            x.a = x.amp(x.ampTarget);
            x.inc = x.base * x.pitch(x.pitchTarget) * (1 + p.rise * e) / kRate;
            groups[v % kGroups].breath += x.a * x.a;
        }
        for (Group& g : groups) g.breath = 0.35f * std::sqrt(g.breath);
        const std::size_t end = std::min(n, i0 + std::size_t(kBlock));
        for (std::size_t i = i0; i < end; ++i) {
            float in[kGroups] = {};
            for (std::size_t v = 0; v < vs.size(); ++v) {
                Voice& x = vs[v];
                x.phase += x.inc;
                if (x.phase >= 1) x.phase -= 1;
                in[v % kGroups] += x.a * saw(x.phase, x.inc);
            }
            float s = 0;
            for (int g = 0; g < kGroups; ++g) {
                Group& gr = groups[std::size_t(g)];
                s += gr.form(0.75f * in[g] + gr.breath * rnd.white());
            }
            out[i] = s * e;
        }
    }
    return out;
}

// The undifferentiated noise of the stands, breathing slowly.
Buffer wash(std::size_t n, Noise& rnd, const Env& env) {
    Biquad hp = Biquad::highpass(kRate, 160), lp = Biquad::lowpass(kRate, 2400, 0.6f);
    Smooth swell(kRate, 0.5f, 1);
    float target = 1;
    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i % 2048 == 0) target = rnd.range(0.75f, 1.25f);
        out[i] = lp(hp(rnd.pink())) * swell(target) * env(float(i) / kRate);
    }
    return out;
}

// One person shouting: a rising and falling pitch on one vowel.
Buffer shout(Noise& rnd, float pitch) {
    float len = rnd.range(0.3f, 0.9f);
    Buffer b(std::size_t(len * kRate));
    Formants form(vowelOf("aeoa"[rnd.next() % 4]));
    float phase = 0, bend = rnd.range(0.15f, 0.4f), f0 = pitch * rnd.range(0.8f, 1.3f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate, u = t / len;
        float f = f0 * (1 + bend * std::sin(kPi * std::min(1.0f, u * 1.3f)));
        float inc = f / kRate;
        phase += inc;
        if (phase >= 1) phase -= 1;
        float a = std::min(1.0f, t / 0.04f) * std::min(1.0f, (len - t) / 0.12f);
        b[i] = a * form(0.8f * saw(phase, inc) + 0.2f * rnd.white());
    }
    return b;
}

// A finger whistle: either a steady shrill note or a sweep up and down.
Buffer whistle(Noise& rnd) {
    float len = rnd.range(0.35f, 1.1f);
    Buffer b(std::size_t(len * kRate));
    float f0 = rnd.range(1900, 3300), sweep = rnd.uniform() < 0.5f ? rnd.range(0.15f, 0.35f) : 0.0f;
    float vib = rnd.range(4, 7), phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate, u = t / len;
        float f = f0 * (1 + sweep * std::sin(kPi * u) - 0.6f * sweep * u) * (1 + 0.01f * std::sin(kTwoPi * vib * t));
        phase += f / kRate;
        phase -= std::floor(phase);
        float a = std::min(1.0f, t / 0.05f) * std::min(1.0f, (len - t) / 0.08f);
        b[i] = a * (std::sin(kTwoPi * phase) + 0.03f * rnd.white());
    }
    return b;
}

// One pair of hands.
Buffer clap(Noise& rnd) {
    Buffer b(std::size_t(0.04f * kRate));
    Biquad body = Biquad::bandpass(kRate, rnd.range(800, 2200), rnd.range(1.2f, 2.5f));
    float tau = rnd.range(0.004f, 0.009f);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = strike(float(i) / kRate, 0.0005f, tau) * body(rnd.white());
    return b;
}

// Scatters events over the buffer at a rate (per second) that follows the envelope.
void scatter(Buffer& out, Noise& rnd, float perSecond, const Env& env,
             const std::function<Buffer(Noise&)>& make, float gainMin, float gainMax) {
    if (perSecond <= 0) return;
    float t = 0, end = float(out.size()) / kRate;
    while (true) {
        t += -std::log(1 - rnd.uniform()) / perSecond;  // Poisson arrivals
        if (t >= end) return;
        float e = env(t);
        if (rnd.uniform() > e) continue;  // thinning: fewer events when the envelope is low
        Buffer ev = make(rnd);
        mixInto(out, ev, long(t * kRate), rnd.range(gainMin, gainMax));
    }
}

// The clap of a whole stand together: many hands slightly out of step.
void massClap(Buffer& out, Noise& rnd, long at, float gain) {
    for (int h = 0; h < 40; ++h) mixInto(out, clap(rnd), at + long(rnd.white() * 0.02f * kRate), gain * rnd.range(0.3f, 1.0f));
}

// A bass drum in the stands.
void drum(Buffer& out, long at, float gain) {
    std::size_t n = std::size_t(0.4f * kRate);
    float phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        long j = at + long(i);
        if (j < 0 || j >= long(out.size())) continue;
        float t = float(i) / kRate;
        phase += (52 + 40 * std::exp(-t / 0.03f)) / kRate;
        out[std::size_t(j)] += gain * strike(t, 0.003f, 0.14f) * std::sin(kTwoPi * phase);
    }
}

// The chant: two bars of a simple tune sung by the whole end, with claps and the drum.
struct Note {
    float beat, beats;
    int semitone;
    char vowel;
};
constexpr Note kTune[] = {
    {0, 1, 0, 'o'},  {1, 1, 0, 'e'},  {2, 1.5f, 4, 'o'}, {3.5f, 0.5f, 2, 'e'}, {4, 1, 0, 'a'},
    {5, 1, -3, 'o'}, {6, 2, 0, 'o'},  {8, 1, 0, 'o'},    {9, 1, 0, 'e'},       {10, 1.5f, 4, 'o'},
    {11.5f, 0.5f, 5, 'e'}, {12, 1, 7, 'a'}, {13, 1, 4, 'o'}, {14, 2, 0, 'o'},
};
constexpr float kTuneBeats = 16;

// t is loop time (may be negative in the preroll); the note under it, if sung.
const Note* noteAt(float t) {
    float b = std::fmod(t / kBeat, kTuneBeats);
    if (b < 0) b += kTuneBeats;
    for (const Note& n : kTune)
        if (b >= n.beat && b < n.beat + n.beats) return &n;
    return nullptr;
}

Buffer chant(std::size_t n, float start, float rootHz, int singers, Noise& rnd) {
    constexpr std::size_t kBlock = 32;
    struct Singer {
        float detune, octave, lag, phase;
        Smooth gain;
        float inc = 0, g = 0;
    };
    std::vector<Singer> ss;
    for (int s = 0; s < singers; ++s)
        ss.push_back({rnd.range(-0.012f, 0.012f), rnd.uniform() < 0.3f ? 0.5f : 1.0f, rnd.range(-0.04f, 0.04f),
                      rnd.uniform(), Smooth(float(kRate) / kBlock, 0.03f)});
    Formants form(kO);
    const float norm = 1 / std::sqrt(float(singers));
    Buffer out(n);
    for (std::size_t i0 = 0; i0 < n; i0 += kBlock) {
        float t = start + float(i0) / kRate;
        const Note* cur = noteAt(t);
        form.retune(cur ? vowelOf(cur->vowel) : kO);
        float power = 0;
        for (Singer& s : ss) {
            float b = std::fmod(std::fmod((t + s.lag) / kBeat, kTuneBeats) + kTuneBeats, kTuneBeats);
            const Note* mine = noteAt(t + s.lag);
            // Each note is sung a little short, so syllables stay apart.
            bool singing = mine && b - mine->beat < mine->beats - 0.15f;
            if (singing) s.inc = rootHz * s.octave * std::pow(2.0f, float(mine->semitone) / 12) * (1 + s.detune) / kRate;
            s.g = s.gain(singing ? 1.0f : 0.0f);
            power += s.g * s.g;
        }
        const float breath = 0.3f * std::sqrt(power);
        const std::size_t end = std::min(n, i0 + kBlock);
        for (std::size_t i = i0; i < end; ++i) {
            float src = 0;
            for (Singer& s : ss) {
                if (s.g < 1e-4f) continue;
                s.phase += s.inc;
                if (s.phase >= 1) s.phase -= 1;
                src += s.g * saw(s.phase, s.inc);
            }
            out[i] = form(norm * (src + breath * rnd.white()));
        }
    }
    return out;
}

struct Level {
    float wash;
    Babble talk;
    float talkGain;
    float shouts, whistles, claps;  // per second
    float chant, stomp, drum;       // gains of the rhythmic layers
    float bright;
    float rmsDb;
};

// A murmur; a livelier murmur; clap-clap-clap and the drum; the chant; the chant over a roar.
const Level kLevels[kCrowdLevels] = {
    {0.5f, {10, 150, 0.1f, 0.3f, 0.3f, "aeiou", 0}, 0.6f, 0.25f, 0.03f, 1.5f, 0, 0, 0, 0, -30},
    {0.6f, {14, 165, 0.1f, 0.3f, 0.2f, "aeiou", 0}, 0.7f, 0.7f, 0.1f, 6, 0, 0, 0, 0, -26},
    {0.7f, {18, 180, 0.1f, 0.28f, 0.15f, "aeiou", 0}, 0.8f, 1.2f, 0.25f, 15, 0, 1.0f, 0.6f, 0.2f, -22},
    {0.8f, {16, 185, 0.1f, 0.28f, 0.15f, "aeiou", 0}, 0.4f, 0.8f, 0.2f, 8, 2.2f, 0.5f, 0.8f, 0.3f, -19},
    {1.3f, {20, 230, 0.15f, 0.5f, 0.1f, "aeo", 0}, 1.0f, 2.5f, 0.6f, 120, 1.2f, 0.3f, 0.8f, 0.8f, -15},
};

// The stadium around the crowd; `bright` lifts the top for excited, shouting stands.
Buffer room(const Buffer& dry, float wet, float bright = 0) {
    Reverb rv(kRate, 1.8f);
    Biquad air = Biquad::lowpass(kRate, 7500), edge = Biquad::highpass(kRate, 1500);
    Buffer out(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i) {
        float x = dry[i] + bright * edge(dry[i]);
        out[i] = air(x + wet * rv(x));
    }
    return out;
}

void add(Buffer& dst, const Buffer& src, float gain) { mixInto(dst, src, 0, gain); }

// Normalised so layers can be weighted by what they should sound like, not by how loud
// their raw output happens to be.
Buffer unit(Buffer b) {
    float r = rms(b);
    if (r > 0) scale(b, 0.1f / r);
    return b;
}

const Env kSteady = [](float) { return 1.0f; };

}  // namespace

eng::ClipRef makeCrowdBed(const char* name, int level) {
    const Level& lv = kLevels[std::clamp(level, 0, kCrowdLevels - 1)];
    Noise rnd(100 + std::uint64_t(level));
    const std::size_t loop = std::size_t(kLoopSeconds * kRate), fade = std::size_t(kSeamFade * kRate);
    const std::size_t pre = std::size_t(kPreroll * kRate), n = pre + loop + fade;
    Buffer mix(n);
    add(mix, unit(wash(n, rnd, kSteady)), lv.wash);
    add(mix, unit(babble(n, lv.talk, rnd, kSteady)), lv.talkGain);
    Buffer events(n);
    scatter(events, rnd, lv.shouts, kSteady, [&](Noise& r) { return shout(r, lv.talk.pitch * 1.6f); }, 0.02f, 0.06f);
    scatter(events, rnd, lv.whistles, kSteady, whistle, 0.015f, 0.04f);
    scatter(events, rnd, lv.claps, kSteady, clap, 0.01f, 0.04f);
    add(mix, events, 1);
    if (lv.chant > 0) add(mix, unit(chant(n, -kPreroll, 196, 28, rnd)), lv.chant);
    Buffer beats(n);
    for (int b = -int(kPreroll / kBeat); b < int((kLoopSeconds + kSeamFade) / kBeat) + 1; ++b) {
        long at = long(pre) + long(float(b) * kBeat * kRate);
        int inBar = ((b % 4) + 4) % 4;
        if (lv.drum > 0 && inBar != 3) drum(beats, at, 0.12f * lv.drum);
        // Clap-clap-clap on the off beats of every other bar.
        if (lv.stomp > 0 && ((b / 4) % 2 == 0) && inBar != 0) massClap(beats, rnd, at + long(kBeat * kRate / 2), 0.3f * lv.stomp);
    }
    add(mix, beats, 1);
    Buffer wet = room(mix, 0.4f, lv.bright);
    Buffer take(wet.begin() + long(pre), wet.end());
    return finishAtLoudness(name, kRate, makeLoop(take, loop, fade), lv.rmsDb, -3);
}

eng::ClipRef makeGoalRoar(const char* name) {
    constexpr float kLen = 6.5f;
    const std::size_t n = std::size_t(kLen * kRate);
    Noise rnd(200);
    // A murmur, a leap within a second as the ball goes in, a long hold, then applause.
    Env swell = [](float t) {
        float up = std::clamp((t - 0.1f) / 0.8f, 0.0f, 1.0f);
        up = up * up * (3 - 2 * up);
        float down = t < 3.6f ? 1.0f : std::exp(-(t - 3.6f) / 1.3f);
        return 0.15f + 0.85f * up * down;
    };
    Env applause = [](float t) { return std::clamp((t - 0.8f) / 1.0f, 0.0f, 1.0f) * (t < 5 ? 1.0f : std::exp(-(t - 5) / 0.8f)); };
    Buffer mix(n);
    add(mix, unit(wash(n, rnd, swell)), 1.6f);
    Babble yell{24, 240, 0.6f, 1.6f, 0.05f, "aae", 0.35f};
    add(mix, unit(babble(n, yell, rnd, swell)), 1.3f);
    Buffer events(n);
    scatter(events, rnd, 7, swell, [](Noise& r) { return shout(r, 420); }, 0.03f, 0.08f);
    scatter(events, rnd, 1.5f, swell, whistle, 0.02f, 0.05f);
    scatter(events, rnd, 350, applause, clap, 0.01f, 0.035f);
    add(mix, events, 1);
    return finish(name, kRate, room(mix, 0.45f, 1.0f), -1.5f);
}

eng::ClipRef makeDisapproval(const char* name) {
    constexpr float kLen = 3.0f;
    const std::size_t n = std::size_t(kLen * kRate);
    Noise rnd(300);
    Env boo = [](float t) {
        float up = std::clamp(t / 0.35f, 0.0f, 1.0f);
        float down = t < 1.8f ? 1.0f : std::exp(-(t - 1.8f) / 0.45f);
        return up * down;
    };
    Buffer mix(n);
    add(mix, unit(wash(n, rnd, [&](float t) { return 0.3f + 0.7f * boo(t); })), 0.6f);
    Babble booing{24, 125, 0.9f, 2.2f, 0.0f, "uuo", -0.08f};
    add(mix, unit(babble(n, booing, rnd, boo)), 1.2f);
    Buffer events(n);
    scatter(events, rnd, 6, [](float t) { return t < 1.6f ? 1.0f : 0.0f; }, whistle, 0.03f, 0.07f);
    add(mix, events, 1);
    return finish(name, kRate, room(mix, 0.4f), -2.0f);
}

}  // namespace content
