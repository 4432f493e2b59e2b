/*
 * Passes the game's sounds to an optional device and logs them. The three ways to play a sound
 * drop a missing clip, record the rest, and only then call the back end if there is one, so the
 * log does not depend on a device. The listener is remembered here as well, for a back end
 * installed later.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/log.h"

namespace eng {

namespace {

AudioBackend* gBackend = nullptr;
Vec3 gListenerPos;
Vec3 gListenerForward{0, 0, 1};

// Enough for a test to see a whole burst (a goal: roar, whistle, crowd), small enough to
// keep a long soak run flat in memory.
constexpr std::size_t kPlayedKept = 64;
std::vector<PlayedSound> gPlayed;
std::size_t gPlayedCount = 0;

void record(const AudioClip& c, float volume, Vec3 position, SoundKind kind) {
    // Held whole from the first sound: growing as sounds came, the log allocated in the
    // middle of a match's physics step.
    gPlayed.reserve(kPlayedKept);
    // The 65th sound pushes out the first: the list stays at 64 while gPlayedCount reads 65.
    if (gPlayed.size() == kPlayedKept) gPlayed.erase(gPlayed.begin());
    gPlayed.push_back({c.name, volume, position, kind});
    ++gPlayedCount;
}

}  // namespace

AudioClip::AudioClip(std::string n, int rate, std::vector<std::int16_t> samples)
    : name(std::move(n)), sampleRate_(rate), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string n, std::function<ClipRef()> synth)
    : name(std::move(n)), synthesised_(true), synth_(std::move(synth)) {}

// Threads that arrive together wait for one synthesis and then share its result. The generator
// must return a non-null clip that holds its own samples, since callers read the result's fields
// directly.
const AudioClip& AudioClip::made() const {
    if (!synthesised_) return *this;
    std::call_once(once_, [this] {
        made_ = synth_();
        // Frees whatever the generator captured; it is not needed again.
        synth_ = nullptr;
    });
    return *made_;
}

double AudioClip::length() const {
    const AudioClip& m = made();
    return m.sampleRate_ > 0 ? double(m.samples_.size()) / m.sampleRate_ : 0.0;
}

double peakDbfs(const AudioClip& c) {
    int peak = 0;
    // Widened to int first because the magnitude of -32768 does not fit in 16 bits. A peak of
    // 16384 gives about -6 dB.
    for (std::int16_t s : c.samples()) peak = std::max(peak, std::abs(int(s)));
    if (peak == 0) return -std::numeric_limits<double>::infinity();
    return 20.0 * std::log10(peak / 32768.0);
}

float clampVolume(float v) {
    if (!(v > 0)) return 0;  // NaN too
    return std::min(v, 1.0f);
}

// A new back end gets the last known listener at once, without waiting for the camera to move.
void installAudioBackend(AudioBackend* b) {
    gBackend = b;
    if (gBackend) gBackend->setListener(gListenerPos, gListenerForward);
}

bool audioAvailable() { return gBackend != nullptr; }

void playClipAtPoint(const ClipRef& clip, Vec3 position, float volume) {
    if (!clip) {
        ELOG_DEBUG("playClipAtPoint: no clip");
        return;
    }
    float v = clampVolume(volume);
    record(*clip, v, position, SoundKind::Point);
    if (gBackend) gBackend->playAt(clip, position, v);
}

void playClick(const ClipRef& clip) {
    if (!clip) {
        ELOG_DEBUG("playClick: no clip");
        return;
    }
    record(*clip, 1.0f, {}, SoundKind::Click);
    if (gBackend) gBackend->playFlat(clip, 1.0f);
}

void setListener(Vec3 position, Vec3 forward) {
    gListenerPos = position;
    gListenerForward = forward;
    if (gBackend) gBackend->setListener(position, forward);
}

AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf<AudioSource>(o), clip(o.clip), loop(o.loop), volume(o.volume) {}

AudioSource& AudioSource::operator=(const AudioSource& o) {
    if (this != &o) {
        // The old voice must end while its id is still held. The id is not copied from o, so the
        // target ends up silent.
        stop();
        ComponentOf<AudioSource>::operator=(o);
        clip = o.clip;
        loop = o.loop;
        volume = o.volume;
    }
    return *this;
}

AudioSource::~AudioSource() { stop(); }

void AudioSource::play() {
    // Comes before the clip check, so play() with no clip still silences the source.
    stop();
    if (!clip) {
        ELOG_DEBUG("AudioSource::play: no clip");
        return;
    }
    float v = clampVolume(volume);
    record(*clip, v, {}, SoundKind::Source);
    // Without a back end voice_ stays 0, and isPlaying is false even for a loop.
    if (gBackend) voice_ = gBackend->startVoice(clip, loop, v);
}

void AudioSource::stop() {
    if (voice_ != 0 && gBackend) gBackend->stopVoice(voice_);
    // Clearing the id makes a repeated stop harmless, as when onDestroy is followed by the
    // destructor.
    voice_ = 0;
}

// A voice that ran out by itself leaves voice_ set, so the back end has to be asked.
bool AudioSource::isPlaying() const { return voice_ != 0 && gBackend && gBackend->voicePlaying(voice_); }

// This is the live list: later sounds and a clear change it, so copy it to compare before and
// after.
const std::vector<PlayedSound>& playedSounds() { return gPlayed; }
std::size_t playedSoundCount() { return gPlayedCount; }

void clearPlayedSounds() {
    gPlayed.clear();
    gPlayedCount = 0;
}

}  // namespace eng
