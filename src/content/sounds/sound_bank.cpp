#include "content/sounds/sound_bank.h"

#include <cstdio>
#include <filesystem>
#include <future>
#include <system_error>

#include "content/sounds/generators.h"
#include "engine/audio/wav.h"
#include "engine/core/log.h"

namespace content {

namespace {

// The clips share nothing, so they are made side by side: start-up waits for the longest
// one, not for all of them in turn.
SoundBank build() {
    auto make = [](auto fn, std::string name, auto... args) {
        return std::async(std::launch::async, [=] { return fn(name.c_str(), args...); });
    };
    auto sifflet = make(makeWhistle, "siffletClip");
    std::vector<std::future<eng::ClipRef>> levels;
    for (int i = 0; i < kCrowdLevels; ++i) levels.push_back(make(makeCrowdBed, "levelsClip" + std::to_string(i), i));
    auto shoot = make(makeKick, "shootClip");
    auto pass = make(makePass, "passClip");
    auto poteau = make(makePost, "poteauClip");
    auto ad = make(makeBoard, "adClip");
    auto but = make(makeGoalRoar, "butClip");
    auto desaprob = make(makeDisapproval, "desaprobClip");
    auto button = make(makeClick, "buttonClip");
    SoundBank b;
    b.siffletClip = sifflet.get();
    for (int i = 0; i < kCrowdLevels; ++i) b.levelsClip[std::size_t(i)] = levels[std::size_t(i)].get();
    b.shootClip = shoot.get();
    b.passClip = pass.get();
    b.poteauClip = poteau.get();
    b.adClip = ad.get();
    b.butClip = but.get();
    b.desaprobClip = desaprob.get();
    b.buttonClip = button.get();
    return b;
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
    return bank;
}

bool writeSoundBank(const std::string& dir, std::ostream& out) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        ELOG_ERROR("{}: cannot create the folder: {}", dir, ec.message());
        return false;
    }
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
