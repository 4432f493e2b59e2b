#pragma once
// Sound as the game sees it: clips played at a point, a looping source (the crowd) and
// the 2-D click of the screens. A device back end does the playing; without one (headless,
// or no sound device) every call is silent, but what would have played is still recorded
// so tests can check it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/vec.h"
#include "engine/scene/component.h"

namespace eng {

struct AudioClip;
using ClipRef = std::shared_ptr<const AudioClip>;

// A clip can be synthesised on the first call that needs its sound (any thread): what the
// headless build never plays costs nothing. Its name is known at once.
struct AudioClip {
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);
    AudioClip(std::string name, std::function<ClipRef()> synth);

    std::string name;
    int sampleRate() const { return made().sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return made().samples_; }  // mono
    double length() const;

private:
    const AudioClip& made() const;

    int sampleRate_ = 44100;
    std::vector<std::int16_t> samples_;
    bool synthesised_ = false;
    mutable std::once_flag once_;
    mutable std::function<ClipRef()> synth_;
    mutable ClipRef made_;
};

// Highest absolute sample relative to full scale; -inf for a silent clip.
double peakDbfs(const AudioClip& c);

// Volumes above 1 occur in the game's calls; clamping keeps the mix from clipping.
float clampVolume(float v);

// What a device does. Voices are the looping (or long-lived) sounds of AudioSource; ids
// are never 0.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playAt(const ClipRef& clip, Vec3 position, float volume) = 0;
    virtual void playFlat(const ClipRef& clip, float volume) = 0;
    virtual int startVoice(const ClipRef& clip, bool loop, float volume) = 0;
    virtual void stopVoice(int id) = 0;
    virtual bool voicePlaying(int id) const = 0;
    virtual void setListener(Vec3 position, Vec3 forward) = 0;
};
// The back end stays owned by the caller; nullptr goes back to silence.
void installAudioBackend(AudioBackend* b);
bool audioAvailable();

// Fire-and-forget; several overlap and each outlives whatever it was played for.
void playClipAtPoint(const ClipRef& clip, Vec3 position, float volume);
// The screens' button click: not positional.
void playClick(const ClipRef& clip);
// The stadium camera; up is +y.
void setListener(Vec3 position, Vec3 forward);

// One clip on one source, not positional. play() replaces whatever the source was playing.
// The volume is read at play().
class AudioSource : public ComponentOf<AudioSource> {
public:
    ClipRef clip;
    bool loop = true;
    float volume = 1;

    AudioSource() = default;
    // A copy (a template instance) starts silent: the voice belongs to the original.
    AudioSource(const AudioSource& o);
    AudioSource& operator=(const AudioSource& o);
    ~AudioSource() override;

    void play();
    void stop();
    bool isPlaying() const;
    void onDestroy() override { stop(); }

private:
    int voice_ = 0;
};

// What was played, device or not: the most recent sounds, oldest first.
enum class SoundKind { Point, Click, Source };
struct PlayedSound {
    std::string clip;
    float volume = 0;  // after clamping
    Vec3 position;     // Point only
    SoundKind kind = SoundKind::Point;
};
const std::vector<PlayedSound>& playedSounds();
std::size_t playedSoundCount();  // every sound since the last clear, even those dropped from the list
void clearPlayedSounds();

}  // namespace eng
