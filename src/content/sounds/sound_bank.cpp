#include "content/sounds/sound_bank.h"

#include <cstdio>
#include <filesystem>
#include <future>
#include <system_error>

#include "content/sounds/generators.h"
#include "engine/audio/wav.h"
#include "engine/core/log.h"
#ifdef __EMSCRIPTEN__
#include <memory>

#include "engine/core/app.h"
#endif

namespace content {

namespace {

// Nothing is synthesised here: each clip makes its sound on first use.
SoundBank build() {
    auto lazy = [](auto fn, std::string name, auto... args) {
        return std::make_shared<eng::AudioClip>(name, [=] { return fn(name.c_str(), args...); });
    };
    SoundBank b;
    b.siffletClip = lazy(makeWhistle, "siffletClip");
    for (int i = 0; i < kCrowdLevels; ++i)
        b.levelsClip[std::size_t(i)] = lazy(makeCrowdBed, "levelsClip" + std::to_string(i), i);
    b.shootClip = lazy(makeKick, "shootClip");
    b.passClip = lazy(makePass, "passClip");
    b.poteauClip = lazy(makePost, "poteauClip");
    b.adClip = lazy(makeBoard, "adClip");
    b.butClip = lazy(makeGoalRoar, "butClip");
    b.desaprobClip = lazy(makeDisapproval, "desaprobClip");
    b.buttonClip = lazy(makeClick, "buttonClip");
    return b;
}

// The clips share nothing, so they are made side by side: the wait is for the longest
// one, not for all of them in turn.
std::vector<std::future<void>> synthesise(const SoundBank& b) {
    std::vector<std::future<void>> jobs;
#ifdef __EMSCRIPTEN__
    // The page has no threads: one clip a frame from the first frame on, rather than all of
    // them before it (a clip wanted sooner is made when it is wanted).
    auto left = std::make_shared<std::vector<eng::ClipRef>>(b.all());
    eng::frameHooks().endOfFrame.push_back([left] {
        if (left->empty()) return;
        left->back()->samples();
        left->pop_back();
    });
    return jobs;
#endif
    for (const eng::ClipRef& c : b.all()) jobs.push_back(std::async(std::launch::async, [c] { c->samples(); }));
    return jobs;
}

}  // namespace

std::vector<eng::ClipRef> SoundBank::all() const {
    std::vector<eng::ClipRef> v{siffletClip};
    v.insert(v.end(), levelsClip.begin(), levelsClip.end());
    v.insert(v.end(), {shootClip, passClip, poteauClip, adClip, butClip, desaprobClip, buttonClip});
    return v;
}

const SoundBank& soundBank() {
    static const SoundBank bank = build();
    // With a device the match will soon play them: start on them now, in the background.
    static const std::vector<std::future<void>> early =
        eng::audioAvailable() ? synthesise(bank) : std::vector<std::future<void>>{};
    return bank;
}

bool writeSoundBank(const std::string& dir, std::ostream& out) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        ELOG_ERROR("{}: cannot create the folder: {}", dir, ec.message());
        return false;
    }
    for (auto& job : synthesise(soundBank())) job.wait();
    bool ok = true;
    for (const eng::ClipRef& c : soundBank().all()) {
        std::string path = (std::filesystem::path(dir) / (c->name + ".wav")).string();
        ok = eng::writeWav(*c, path) && ok;
        char line[160];
        std::snprintf(line, sizeof line, "%-14s %6.2f s  peak %6.1f dBFS", c->name.c_str(), c->length(),
                      eng::peakDbfs(*c));
        out << line << '\n';
    }
    return ok;
}

}  // namespace content
