/*
 * Plays clips through OpenAL. One-shot sounds share a fixed pool of sources that are reused, while
 * each voice gets a source of its own that lives until stopVoice or close. Both paths set the
 * source's position first, then start attaches the clip's cached buffer and plays it. open must
 * succeed before any other call, because OpenAL calls act on the current context; startAudio
 * installs the back end only after that.
 */
#include "engine/audio/desktop/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Enough for a goal's burst of kicks, whistle and roar with room to spare.
constexpr int kOneShots = 24;
// The listener sits 16-35 m from play on a 105 m pitch: inside this distance nothing
// fades, beyond it only gently, so ball and goal sounds stay audible from the stands.
constexpr float kReferenceDistance = 50.0f;

class OpenAlBackend final : public AudioBackend {
public:
    // Each failure goes through close, which copes with a half-opened state and resets the
    // handles, so open can be tried again.
    bool open() {
        device_ = alcOpenDevice(nullptr);
        if (!device_) return false;
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            close();
            return false;
        }
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alGenSources(kOneShots, oneShots_);
        if (alGetError() != AL_NO_ERROR) {
            close();
            return false;
        }
        return true;
    }

    ~OpenAlBackend() override { close(); }

    void playAt(const ClipRef& clip, Vec3 p, float volume) override {
        ALuint s = freeOneShot();
        place(s, false, p);
        start(s, clip, false, volume);
    }

    void playFlat(const ClipRef& clip, float volume) override {
        ALuint s = freeOneShot();
        place(s, true, {});
        start(s, clip, false, volume);
    }

    int startVoice(const ClipRef& clip, bool loop, float volume) override {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) {
            ELOG_WARN("sound: no source left for {}", clip->name);
            return 0;
        }
        place(s, true, {});
        start(s, clip, loop, volume);
        // Counting up before use makes the first id 1, leaving 0 to mean that no voice was
        // started. A voice that ends by itself keeps its source and map entry until stopVoice.
        int id = ++lastVoice_;
        voices_[id] = s;
        return id;
    }

    void stopVoice(int id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        voices_.erase(it);
    }

    bool voicePlaying(int id) const override {
        auto it = voices_.find(id);
        return it != voices_.end() && state(it->second) == AL_PLAYING;
    }

    void setListener(Vec3 p, Vec3 f) override {
        // OpenAL takes the forward vector first, then the up vector.
        const ALfloat orientation[6] = {f.x, f.y, f.z, 0, 1, 0};
        alListener3f(AL_POSITION, p.x, p.y, p.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }

private:
    static ALint state(ALuint s) {
        ALint st = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &st);
        return st;
    }

    // A finished source if there is one, else the one started longest ago.
    ALuint freeOneShot() {
        // Start numbers stand in for times: the smallest one belongs to the sound begun first. If
        // all 24 sources are busy, that sound is cut off.
        int oldest = 0;
        for (int i = 0; i < kOneShots; ++i) {
            ALint st = state(oneShots_[i]);
            if (st != AL_PLAYING && st != AL_PAUSED) return take(i);
            if (startedAt_[i] < startedAt_[oldest]) oldest = i;
        }
        // OpenAL refuses to change the buffer of a playing or paused source, so it must be stopped
        // before start attaches the next clip.
        alSourceStop(oneShots_[oldest]);
        return take(oldest);
    }

    ALuint take(int i) {
        startedAt_[i] = ++starts_;
        return oneShots_[i];
    }

    // A flat sound sits at the listener's own position with no rolloff, so it moves with the
    // listener and never fades. For the others the gain is 50 / distance beyond 50 m: full at 30
    // m, half at 100 m. All properties are set each time because a pooled source may have served
    // the other kind before.
    static void place(ALuint s, bool flat, Vec3 p) {
        alSourcei(s, AL_SOURCE_RELATIVE, flat ? AL_TRUE : AL_FALSE);
        alSource3f(s, AL_POSITION, p.x, p.y, p.z);
        alSourcef(s, AL_REFERENCE_DISTANCE, kReferenceDistance);
        alSourcef(s, AL_ROLLOFF_FACTOR, flat ? 0.0f : 1.0f);
    }

    void start(ALuint s, const ClipRef& clip, bool loop, float volume) {
        ALuint b = buffer(clip);
        if (b == 0) return;
        alSourcei(s, AL_BUFFER, ALint(b));
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(s, AL_GAIN, volume);
        alSourcePlay(s);
    }

    // Each clip is uploaded once. The cache keeps the clip alive, so its address cannot be
    // reused by another clip while the buffer exists.
    ALuint buffer(const ClipRef& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end()) return it->second.id;
        // Clears any earlier error, so that the check below speaks for this upload alone.
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        // The size is in bytes, two per sample.
        alBufferData(b, AL_FORMAT_MONO16, clip->samples().data(), ALsizei(clip->samples().size() * 2),
                     ALsizei(clip->sampleRate()));
        if (alGetError() != AL_NO_ERROR) {
            ELOG_WARN("sound: cannot upload {}", clip->name);
            alDeleteBuffers(1, &b);
            b = 0;
        }
        // A failed upload is cached too, with id 0: later plays of that clip stay silent without
        // another attempt or log line.
        buffers_[clip.get()] = {clip, b};
        return b;
    }

    void close() {
        if (context_) {
            // Sources go before buffers, since OpenAL will not delete a buffer still attached to a
            // source. All of it needs the context current, so releasing and destroying the context
            // come afterwards, and the device closes last.
            for (auto& [id, s] : voices_) alDeleteSources(1, &s);
            voices_.clear();
            alDeleteSources(kOneShots, oneShots_);
            for (auto& [p, b] : buffers_)
                if (b.id) alDeleteBuffers(1, &b.id);
            buffers_.clear();
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
            context_ = nullptr;
        }
        if (device_) alcCloseDevice(device_);
        device_ = nullptr;
    }

    struct Uploaded {
        ClipRef clip;
        ALuint id = 0;
    };

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    ALuint oneShots_[kOneShots] = {};
    std::uint64_t startedAt_[kOneShots] = {};
    std::uint64_t starts_ = 0;
    std::map<const AudioClip*, Uploaded> buffers_;
    std::map<int, ALuint> voices_;
    int lastVoice_ = 0;
};

// Lives to the end of the run; uninstalls itself before closing the device.
struct Device {
    OpenAlBackend backend;
    // A destructor's body runs before its members are destroyed, so the pointer is cleared while
    // the backend still exists.
    ~Device() { installAudioBackend(nullptr); }
};

}  // namespace

bool startAudio() {
    // Set only after success: later calls then return at once, while a call after a failure tries
    // open again on the same object.
    static Device* device = nullptr;
    if (device) return true;
    static Device d;
    if (!d.backend.open()) {
        ELOG_WARN("no sound device: the game runs silently");
        return false;
    }
    device = &d;
    installAudioBackend(&d.backend);
    const ALchar* name = alcGetString(alcGetContextsDevice(alcGetCurrentContext()), ALC_DEVICE_SPECIFIER);
    ELOG_INFO("sound on {}", name ? name : "the default device");
    return true;
}

}  // namespace eng
