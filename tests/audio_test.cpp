/*
 * Checks the sounds from synthesis to playback: the bank's lengths, levels and loop seams, the WAV
 * writer, and the calls the game makes with and without a device. The installed backend, the
 * listener and the list of played sounds are global, so tests clear or install what they depend on
 * before they act. Where a device is needed, FakeBackend records the calls that reach it. The last
 * test runs the headless program and checks the files it writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "content/sounds/generators.h"
#include "content/sounds/sound_bank.h"
#include "engine/audio/audio.h"
#include "engine/audio/wav.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        // The process id keeps test programs running side by side apart. Two of these alive in one
        // process would share the directory, and the first to go would delete it for both.
        path = fs::temp_directory_path() / ("elevens-audio-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Root mean square of count samples starting at from. The caller keeps the range inside s and
// count above 0, since zero would divide 0 by 0.
double rmsOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count));
}

// The floor turns silence into -180 dB instead of minus infinity, so differences of two levels
// stay finite.
double db(double x) { return 20 * std::log10(std::max(x, 1e-9)); }

// Records what reaches the device, as a device would see it.
struct FakeBackend : eng::AudioBackend {
    struct Shot {
        std::string clip;
        float volume;
        bool flat;
    };
    std::vector<Shot> shots;
    std::map<int, std::string> voices;  // live voices
    std::vector<int> stopped;
    int next = 0;
    bool lastLoop = false;
    float lastVoiceVolume = -1;
    eng::Vec3 listener, forward;

    void playAt(const eng::ClipRef& c, eng::Vec3, float v) override { shots.push_back({c->name, v, false}); }
    void playFlat(const eng::ClipRef& c, float v) override { shots.push_back({c->name, v, true}); }
    int startVoice(const eng::ClipRef& c, bool loop, float v) override {
        lastLoop = loop;
        lastVoiceVolume = v;
        // Counts up before use, so the first voice is 1, and an id is not given out twice by the
        // same fake.
        voices[++next] = c->name;
        return next;
    }
    void stopVoice(int id) override {
        // Erasing an id that is not live does nothing, but the call is still noted in stopped.
        voices.erase(id);
        stopped.push_back(id);
    }
    bool voicePlaying(int id) const override { return voices.count(id) > 0; }
    void setListener(eng::Vec3 p, eng::Vec3 f) override {
        listener = p;
        forward = f;
    }
};

struct WithFake : ::testing::Test {
    FakeBackend fake;
    void SetUp() override {
        // Empties the global list so that sounds from earlier tests do not show up in this one.
        eng::clearPlayedSounds();
        eng::installAudioBackend(&fake);
    }
    // Takes the fake out while it still exists: gtest calls TearDown before it destroys the
    // fixture, so the audio layer is not left pointing at a dead object.
    void TearDown() override { eng::installAudioBackend(nullptr); }
};

eng::ClipRef tinyClip(const char* name) {
    return std::make_shared<eng::AudioClip>(name, 44100, std::vector<std::int16_t>{0, 1000, -1000, 0});
}

}  // namespace

TEST(SoundBank, EveryClipHasItsLengthAndALevelBelowFullScale) {
    struct Expect {
        eng::ClipRef clip;
        const char* name;
        double minSeconds, maxSeconds;
    };
    const content::SoundBank& b = content::soundBank();
    const Expect table[] = {
        {b.siffletClip, "siffletClip", 0.5, 0.8},     {b.levelsClip[0], "levelsClip0", 6, 16},
        {b.levelsClip[1], "levelsClip1", 6, 16},      {b.levelsClip[2], "levelsClip2", 6, 16},
        {b.levelsClip[3], "levelsClip3", 6, 16},      {b.levelsClip[4], "levelsClip4", 6, 16},
        {b.shootClip, "shootClip", 0.15, 0.5},        {b.passClip, "passClip", 0.1, 0.4},
        {b.poteauClip, "poteauClip", 0.8, 2.5},       {b.adClip, "adClip", 0.2, 0.8},
        {b.butClip, "butClip", 4, 10},                {b.desaprobClip, "desaprobClip", 2, 5},
        {b.buttonClip, "buttonClip", 0.02, 0.15},
    };
    // Ties the table to the bank: a clip added to the bank without a row here fails, so its length
    // and level cannot go unchecked.
    ASSERT_EQ(b.all().size(), std::size(table));
    for (const Expect& e : table) {
        ASSERT_TRUE(e.clip) << e.name;
        EXPECT_EQ(e.clip->name, e.name);
        EXPECT_GE(e.clip->length(), e.minSeconds) << e.name;
        EXPECT_LE(e.clip->length(), e.maxSeconds) << e.name;
        // The peak must lie between -20 and -1 dB of full scale; -1 dB is about 0.89 of the
        // largest sample, which leaves headroom.
        EXPECT_LT(eng::peakDbfs(*e.clip), -1.0) << e.name;
        EXPECT_GT(eng::peakDbfs(*e.clip), -20.0) << e.name;
        // A second, average measure: a clip that is silent but for one spike would pass the peak
        // checks and fail here.
        EXPECT_GT(db(rmsOf(e.clip->samples(), 0, e.clip->samples().size()) / 32768), -45.0) << e.name;
    }
    // The loops rise in loudness from the murmur to the roar.
    for (std::size_t i = 1; i < b.levelsClip.size(); ++i) {
        const auto& lo = b.levelsClip[i - 1]->samples();
        const auto& hi = b.levelsClip[i]->samples();
        // A factor of 1.2 is about 1.6 dB, so each level must be clearly louder than the one
        // before, not merely equal or a shade above.
        EXPECT_GT(rmsOf(hi, 0, hi.size()), rmsOf(lo, 0, lo.size()) * 1.2) << "level " << i;
    }
}

TEST(SoundBank, CrowdLoopsRunOnAcrossTheSeam) {
    for (const eng::ClipRef& c : content::soundBank().levelsClip) {
        const auto& s = c->samples();
        // The step from the last sample to the first must look like any other step.
        std::vector<int> steps;
        // The differences are taken as int, so even a jump from one end of the 16-bit range to the
        // other does not overflow.
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        int seam = std::abs(s.front() - s.back());
        // The seam may be as large as the 99th percentile of the steps inside the loop: with
        // 100000 steps sorted, the one at index 99000. Using the largest step would let a single
        // click in the loop excuse another at the seam.
        EXPECT_LE(seam, steps[steps.size() * 99 / 100]) << c->name;
        // And no jump in level: 50 ms either side of the seam.
        std::size_t w = std::size_t(c->sampleRate() / 20);
        // At 44100 samples a second each window is 2205 samples.
        EXPECT_NEAR(db(rmsOf(s, 0, w)), db(rmsOf(s, s.size() - w, w)), 4.0) << c->name;
    }
}

TEST(SoundBank, AClipIsSynthesisedOnceWhenFirstNeeded) {
    // Atomic because the maker may run on any of the reader threads below.
    std::atomic<int> calls = 0;
    eng::AudioClip clip("lazy", [&] {
        ++calls;
        return content::makeClick("lazy");
    });
    EXPECT_EQ(clip.name, "lazy");
    // Neither building the clip nor reading its name may start the synthesis.
    EXPECT_EQ(calls, 0);
    // Several threads at once (a device's and the bank's): one synthesis, one result.
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) readers.emplace_back([&] { clip.samples(); });
    for (auto& t : readers) t.join();
    EXPECT_EQ(calls, 1);
    // Compares with a click made separately under another name, so it also shows that the name has
    // no influence on the samples.
    EXPECT_EQ(clip.samples(), content::makeClick("x")->samples());
    EXPECT_EQ(clip.sampleRate(), content::makeClick("x")->sampleRate());
    EXPECT_EQ(calls, 1);
}

TEST(SoundBank, ClipsAreTheSameOnEveryRun) {
    // Two makings in one process must agree sample for sample, so a generator may not draw on
    // random state that moves on between calls.
    EXPECT_EQ(content::makeKick("a")->samples(), content::makeKick("b")->samples());
    EXPECT_EQ(content::makeWhistle("a")->samples(), content::makeWhistle("b")->samples());
}

TEST(Wav, WritesAHeaderAndSamplesThatReadBack) {
    TempDir dir;
    // Includes both ends of the 16-bit range and -1, where a mistake in sign or byte order would
    // show.
    eng::AudioClip c("test", 22050, {0, 32767, -32768, 1234, -1});
    std::string path = (dir.path / "t.wav").string();
    ASSERT_TRUE(eng::writeWav(c, path));
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), {});
    // A 44-byte header and two bytes a sample: 54 for these five.
    ASSERT_EQ(d.size(), 44u + 2 * c.samples().size());
    // Reads little-endian. The top byte is made unsigned before its shift, since a value of 128 or
    // more shifted by 24 does not fit an int.
    auto u32 = [&](std::size_t at) { return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | std::uint32_t(d[at + 3]) << 24; };
    auto u16 = [&](std::size_t at) { return unsigned(d[at] | d[at + 1] << 8); };
    auto tag = [&](std::size_t at) { return std::string(d.begin() + long(at), d.begin() + long(at) + 4); };
    EXPECT_EQ(tag(0), "RIFF");
    // This size leaves out the tag and the size field themselves: 54 - 8 = 46.
    EXPECT_EQ(u32(4), d.size() - 8);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);  // PCM
    EXPECT_EQ(u16(22), 1u);  // mono
    EXPECT_EQ(u32(24), 22050u);
    // Bytes a second: 22050 samples of one channel at two bytes each.
    EXPECT_EQ(u32(28), 44100u);
    EXPECT_EQ(u16(32), 2u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), 2 * c.samples().size());
    for (std::size_t i = 0; i < c.samples().size(); ++i)
        EXPECT_EQ(std::int16_t(u16(44 + 2 * i)), c.samples()[i]);
    // A directory that does not exist must be reported as false, not created.
    EXPECT_FALSE(eng::writeWav(c, (dir.path / "missing" / "t.wav").string()));
}

TEST(Wav, PeakLevelOfSilenceAndFullScale) {
    auto clip = [](std::vector<std::int16_t> s) { return eng::AudioClip("x", 44100, std::move(s)); };
    // Exact equality suits infinity; a tolerance would subtract infinity from infinity and compare
    // with NaN.
    EXPECT_EQ(eng::peakDbfs(clip({0, 0})), -std::numeric_limits<double>::infinity());
    // The negative end is full scale, so levels are relative to 32768, and half of it, 16384,
    // gives -6.02.
    EXPECT_NEAR(eng::peakDbfs(clip({0, -32768})), 0.0, 1e-9);
    EXPECT_NEAR(eng::peakDbfs(clip({16384})), -6.02, 0.01);
}

TEST(Audio, WithoutADeviceCallsAreSilentButRecorded) {
    eng::installAudioBackend(nullptr);
    eng::clearPlayedSounds();
    ASSERT_FALSE(eng::audioAvailable());
    auto clip = tinyClip("x");
    eng::playClipAtPoint(clip, {1, 2, 3}, 1.8f);
    eng::playClick(clip);
    eng::setListener({0, 10, -20}, {0, 0, 1});
    eng::AudioSource src;
    src.clip = clip;
    src.play();
    EXPECT_FALSE(src.isPlaying());
    src.stop();
    eng::playClipAtPoint(nullptr, {}, 1);  // a scene without its clip set
    // Point, click and source make three: setting the listener, stopping, and the call with a null
    // clip leave no entry.
    ASSERT_EQ(eng::playedSounds().size(), 3u);
    EXPECT_EQ(eng::playedSounds()[0].kind, eng::SoundKind::Point);
    EXPECT_EQ(eng::playedSounds()[0].position, (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(eng::playedSounds()[1].kind, eng::SoundKind::Click);
    EXPECT_EQ(eng::playedSounds()[2].kind, eng::SoundKind::Source);
}

TEST(Audio, VolumesAreClampedToOne) {
    // NaN has its own row because it fails both comparisons of an ordinary clamp; it must come out
    // as 0 and not pass through.
    const struct {
        float in, out;
    } table[] = {{-1, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}, {1.28f, 1}, {1.92f, 1},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    eng::clearPlayedSounds();
    auto clip = tinyClip("x");
    for (const auto& row : table) {
        eng::playClipAtPoint(clip, {}, row.in);
        EXPECT_EQ(eng::playedSounds().back().volume, row.out) << row.in;
    }
}

TEST(Audio, ThePlayedListKeepsTheLatestAndCountsAll) {
    eng::clearPlayedSounds();
    auto a = tinyClip("a"), b = tinyClip("b");
    for (int i = 0; i < 500; ++i) eng::playClipAtPoint(a, {}, 1);
    eng::playClipAtPoint(b, {}, 1);
    // The counter goes on past the list's limit, so a caller can tell how many sounds were asked
    // for even after old entries have been dropped.
    EXPECT_EQ(eng::playedSoundCount(), 501u);
    EXPECT_LE(eng::playedSounds().size(), 100u);
    EXPECT_EQ(eng::playedSounds().back().clip, "b");
}

TEST_F(WithFake, OneShotsReachTheDeviceClamped) {
    eng::playClipAtPoint(tinyClip("kick"), {5, 0, 5}, 1.92f);
    eng::playClick(tinyClip("click"));
    ASSERT_EQ(fake.shots.size(), 2u);
    EXPECT_EQ(fake.shots[0].clip, "kick");
    // The fake stores what it is handed, so 1 here means the clamp happened before the device was
    // called.
    EXPECT_EQ(fake.shots[0].volume, 1.0f);
    EXPECT_FALSE(fake.shots[0].flat);
    EXPECT_TRUE(fake.shots[1].flat);
}

TEST_F(WithFake, ASourcePlaysOneClipAndANewOneReplacesIt) {
    eng::AudioSource src;
    src.clip = tinyClip("murmur");
    src.volume = 0.7f;
    src.play();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_TRUE(fake.lastLoop);
    EXPECT_FLOAT_EQ(fake.lastVoiceVolume, 0.7f);
    src.clip = tinyClip("roar");
    src.play();
    // One live voice after the second play means the first was stopped, not left sounding under
    // the new one.
    ASSERT_EQ(fake.voices.size(), 1u);
    EXPECT_EQ(fake.voices.begin()->second, "roar");
    src.stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(fake.voices.empty());
}

TEST_F(WithFake, ACopiedSourceIsSilentAndADestroyedOneStops) {
    auto src = std::make_unique<eng::AudioSource>();
    src->clip = tinyClip("crowd");
    src->play();
    {
        auto copy = src->clone();
        auto& c = static_cast<eng::AudioSource&>(*copy);
        // The copy takes the clip but not the voice. If it shared the voice, leaving this block
        // would stop the original's sound.
        EXPECT_FALSE(c.isPlaying());
        EXPECT_EQ(c.clip, src->clip);
    }
    EXPECT_TRUE(src->isPlaying());  // the copy going away left the original alone
    src.reset();
    EXPECT_TRUE(fake.voices.empty());
}

TEST_F(WithFake, TheListenerSetBeforeTheDeviceOpensIsPassedOn) {
    // The fixture has already installed the fake, so it is taken out first; the listener is then
    // set with no device and must be remembered until one arrives.
    eng::installAudioBackend(nullptr);
    eng::setListener({0, 12, -30}, {0, -0.3f, 1});
    eng::installAudioBackend(&fake);
    EXPECT_EQ(fake.listener, (eng::Vec3{0, 12, -30}));
    EXPECT_EQ(fake.forward, (eng::Vec3{0, -0.3f, 1}));
}

TEST(Audio, WriteSoundsOptionWritesTheBankAndExits) {
    TempDir dir;
    // Only standard output is parsed, so messages on standard error are thrown away. The temporary
    // directory already exists when the program starts.
    std::string cmd = std::string(ELEVENS_HEADLESS_BIN) + " --write-sounds " + dir.path.string() + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // pclose returns a wait status, not the exit code, so the code has to be taken out of it
    // below. The output was read to its end first.
    int status = ::pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::istringstream lines(out);
    std::string line;
    std::size_t n = 0;
    while (std::getline(lines, line)) {
        std::string name = line.substr(0, line.find(' '));
        // More than 44 bytes means there are samples behind the header.
        EXPECT_GT(fs::file_size(dir.path / (name + ".wav")), 44u) << name;
        EXPECT_NE(line.find("dBFS"), std::string::npos) << line;
        ++n;
    }
    // One line for each clip, matching the 13 rows checked against the bank above.
    EXPECT_EQ(n, 13u);
}
