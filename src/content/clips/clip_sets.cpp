/*
 * Turns lists of state names into shared clip sets, one for each kind of figure. A request runs
 * from clipSet to build, which walks the names from statesOf, takes length and loop flag from
 * clipInfo and key poses from keysFor, then adds the triggers whose state the set holds. A state
 * name therefore has to stand in the kind's list, the clip table and the maker table alike, or the
 * build throws. Finished sets stay in a static cache.
 */
#include "content/clips/clip_sets.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "content/clips/authored.h"
#include "content/clips/clip_table.h"
#include "content/clips/poses.h"
#include "content/humanoid/skeleton.h"

namespace content {

std::vector<eng::PoseKey> keysFor(std::string_view state) {
    using Make = std::function<std::vector<eng::PoseKey>()>;
    // The array size has to match the rows. With one row fewer, the spare entry would hold an
    // empty name and an empty function, and asking for an empty state would throw instead of
    // returning no keys. Left-side volleys, smothers and dives are mirrored from the right-side
    // ones, so an edit to the right changes both.
    static const std::array<std::pair<std::string_view, Make>, 33> kMakers{{
        {"run", runKeys},
        {"walk", walkKeys},
        {"still", stillKeys},
        {"l180", halfTurnKeys},
        {"l90", [] { return feintKeys(true, 90); }},
        {"l45", [] { return feintKeys(true, 45); }},
        {"r90", [] { return feintKeys(false, 90); }},
        {"r45", [] { return feintKeys(false, 45); }},
        {"control", controlKeys},
        {"bcontrol", chestControlKeys},
        {"heading", headingKeys},
        {"shoot", shootKeys},
        {"pass", passKeys},
        {"passe", passKeys},
        {"repriseright", volleyRightKeys},
        {"repriseleft", [] { return mirrored(volleyRightKeys()); }},
        {"bicycle", bicycleKeys},
        {"bycicle", bicycleKeys},
        {"tacle", tackleKeys},
        {"fall", fallKeys},
        {"stand", standKeys},
        {"stillsidethrow", throwInKeys},
        {"armsup", armsUpKeys},
        {"knees", kneesKeys},
        {"roll", rollKeys},
        {"pickball", pickBallKeys},
        {"layright", smotherRightKeys},
        {"layleft", [] { return mirrored(smotherRightKeys()); }},
        {"goalright", diveRightKeys},
        {"goalleft", [] { return mirrored(diveRightKeys()); }},
        {"goalsidethrow", keeperThrowKeys},
        {"liftcard", liftCardKeys},
        {"liftflag", liftFlagKeys},
    }};
    for (auto& [name, make] : kMakers)
        if (name == state) return make();
    return {};
}

namespace {
constexpr std::string_view kOutfield[] = {
    "run", "walk", "still", "l180", "l90", "l45", "r90", "r45", "control", "bcontrol", "heading", "shoot",
    "pass", "repriseleft", "repriseright", "bicycle", "tacle", "fall", "stand", "stillsidethrow", "armsup",
    "knees", "roll"};
constexpr std::string_view kGoalkeeper[] = {
    "run", "walk", "still", "shoot", "pass", "repriseleft", "repriseright", "bicycle", "heading", "tacle",
    "fall", "stand", "armsup", "knees", "roll", "l180", "pickball", "layright", "layleft", "goalright",
    "goalleft", "goalsidethrow"};
constexpr std::string_view kReferee[] = {"run", "walk", "still", "liftcard"};
constexpr std::string_view kAssistant[] = {"run", "walk", "still", "liftflag"};
// passe and bycicle are states of their own here, with the same keys and lengths as pass and
// bicycle.
constexpr std::string_view kMenu[] = {"still", "stand", "shoot", "passe", "repriseleft",
                                      "tacle", "bycicle", "repriseright", "fall", "heading"};

// One list serves all the kinds, and build keeps the rows whose state a kind carries: a referee
// ends up with cardup and handdown, an assistant with flagup and handdown.
constexpr TriggerMapping kTriggers[] = {
    {"repriseright", "repriseright"}, {"repriseleft", "repriseleft"},   {"celebrationarmsup", "armsup"},
    {"flipcelebration", "roll"},      {"celebrationonknees", "knees"},  {"cardup", "liftcard"},
    {"flagup", "liftflag"},           {"handdown", "still"},            {"handup", "stillsidethrow"},
    {"sidecatch", "goalleft"},        {"rightsidecatch", "goalright"},
};

const char* kindName(FigureKind k) {
    switch (k) {
        case FigureKind::Outfield: return "outfield player";
        case FigureKind::Goalkeeper: return "goalkeeper";
        case FigureKind::Referee: return "referee";
        case FigureKind::Assistant: return "assistant referee";
        case FigureKind::Menu: return "menu figure";
    }
    return "figure";
}

std::shared_ptr<const eng::ClipSet> build(FigureKind kind) {
    auto set = std::make_shared<eng::ClipSet>();
    set->name = kindName(kind);
    set->bones = boneNames();
    set->defaultState = "still";
    for (std::string_view name : statesOf(kind)) {
        const ClipInfo* info = clipInfo(name);
        std::vector<eng::PoseKey> keys = keysFor(name);
        // Both lookups have to succeed, so a name missing from either table stops the build before
        // the set can be cached.
        if (!info || keys.empty()) throw std::logic_error("animation state without a clip: " + std::string(name));
        set->states.push_back({std::string(name), info->length, info->loop, std::move(keys)});
    }
    for (const TriggerMapping& t : kTriggers)
        if (set->find(t.state)) set->triggers.emplace(t.trigger, t.state);
    return set;
}
}  // namespace

std::span<const std::string_view> statesOf(FigureKind kind) {
    switch (kind) {
        case FigureKind::Outfield: return kOutfield;
        case FigureKind::Goalkeeper: return kGoalkeeper;
        case FigureKind::Referee: return kReferee;
        case FigureKind::Assistant: return kAssistant;
        case FigureKind::Menu: return kMenu;
    }
    return {};
}

std::shared_ptr<const eng::ClipSet> clipSet(FigureKind kind) {
    static std::array<std::shared_ptr<const eng::ClipSet>, 5> cache;
    // The enum value is the index, so a new kind needs a larger array as well as a list and a name
    // above.
    auto& slot = cache[static_cast<int>(kind)];
    if (!slot) slot = build(kind);
    return slot;
}

std::span<const TriggerMapping> driverTriggers() { return kTriggers; }

}  // namespace content
