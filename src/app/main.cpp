// Entry point of both executables: the desktop game and the headless one.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/options.h"
#include "content/sounds/sound_bank.h"
#include "content/viewer/viewer_scenes.h"
#include "engine/core/app.h"
#include "engine/core/commands.h"
#include "engine/core/data_folder_lock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/gui/gui_test_scene.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/platform/headless/script_recorder.h"
#include "engine/scene/scene_manager.h"
#include "game/league/resume.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/match/match_start.h"
#include "game/match/replay.h"
#include "game/screens/menu3d.h"
#include "game/screens/team_selection.h"
#include "game/ui/saving_notice.h"

#ifdef ELEVENS_WITH_DESKTOP
#include "app/desktop.h"
#endif

namespace {

#ifdef ELEVENS_WITH_DESKTOP
// Handed to the parser, which makes every run headless in a build without the desktop.
constexpr bool kDesktop = true;
#else
constexpr bool kDesktop = false;
#endif

// A first run begins on the team choice, later ones on the menu (see resumeSavedTeam),
// unless --scene names another screen.
std::string firstScene(const app::Options& o) {
    // The parser has already refused --watch with any scene but this one.
    if (o.watch) return "stadium1";
    return o.scene.empty() ? "SelectPlayerTeam" : o.scene;
}

std::string dataDirOf(const app::Options& o) { return o.dataDir.empty() ? eng::defaultDataDir() : o.dataDir; }

// The data folder's store and log, for as long as `folder` holds the folder. Another
// game owning it, or a folder that cannot be written, leaves this run in memory.
void openProfile(const app::Options& o, std::optional<eng::DataFolderLock>& folder) {
    const std::string dir = dataDirOf(o);
    eng::setDataDir(dir);
    if (!eng::prepareDataDir(dir)) {
        ELOG_WARN("data folder {} cannot be written: settings and progress live in memory for this run", dir);
        eng::prefs().openInMemory();
        return;
    }
    if (!folder.emplace(dir).held()) {
        ELOG_WARN("data folder {} cannot be used ({}): settings and progress live in memory for this run", dir,
                  folder->why());
        eng::prefs().openInMemory();
        eng::setDataDir({});  // the leaderboard there is the owner's too
        return;
    }
    eng::log::openFile(dir + "/elevens.log");
    eng::prefs().open(dir + "/prefs.sqlite");
}

// The --script file's events; false (after a message) when it cannot be read or parsed.
bool loadScript(const app::Options& o, std::vector<eng::ScriptEvent>& script) {
    // No --script counts as success and leaves the list empty, which runDesktop takes as no
    // replay.
    if (o.script.empty()) return true;
    auto loaded = eng::loadScriptFile(o.script);
    if (auto* err = std::get_if<eng::ScriptError>(&loaded)) {
        std::fprintf(stderr, "%s\n", err->message().c_str());
        return false;
    }
    // The error case has returned above, so the variant holds the events and they can be moved
    // out.
    script = std::get<std::vector<eng::ScriptEvent>>(std::move(loaded));
    return true;
}

// The --record file's opening: the seed and the options that replay it.
void recordHeader(const app::Options& o, std::uint64_t seed, eng::ScriptRecorder& r) {
    r.comment("Elevens input recording");
    r.comment("seed " + std::to_string(seed));
    // The language comes from the input state, not from o.lang, which is empty when the system
    // language was used. The line thus names the language in effect, and a replay on another
    // system gets the same one.
    std::string replay = "replay: elevens --script FILE --seed " + std::to_string(seed) + " --home " + o.home +
                         " --away " + o.away + " --lang " + eng::input().language + " --size " +
                         std::to_string(o.width) + "x" + std::to_string(o.height);
    if (!o.scene.empty()) replay += " --scene " + o.scene;
    r.comment(replay);
    r.comment("on preferences in the state this run started from (first-start box, team attributes)");
}

// The script goes to the backend's constructor here, while the desktop run plays it through a
// ScriptPlayer of its own.
int runHeadless(const app::Options& o, const std::string& first, std::vector<eng::ScriptEvent> script,
                eng::ScriptRecorder* recorder) {
    eng::HeadlessBackend backend(std::move(script));
    backend.recorder = recorder;
    eng::App loop(backend);
    return loop.run(first, o.frames);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string program = argc > 0 ? argv[0] : "elevens";
    auto parsed = app::parse(args, kDesktop);
    if (!parsed.options) {
        std::fprintf(stderr, "%s: %s\n%s\n", program.c_str(), parsed.error.c_str(), app::usage(program).c_str());
        return 2;
    }
    const app::Options& o = *parsed.options;
    if (o.help) {
        std::printf("%s\n", app::usage(program).c_str());
        return 0;
    }
    eng::log::setLevel(o.debugLog ? eng::log::Level::Debug : eng::log::Level::Info);
    const std::uint64_t seed = o.seedGiven ? o.seed : static_cast<std::uint64_t>(std::random_device{}());
    eng::rng().seed(seed);
    eng::screen() = {o.width, o.height};
    eng::input().language = o.lang.empty() ? eng::systemLanguage() : o.lang;
    TeamSelection::runLanguage = o.lang.empty() ? -1 : eng::languageIndex(o.lang);

    // Every image and font is looked for there: a folder that cannot be looked in is a
    // mistake to say now, not an error at the first image.
    if (std::string why = eng::whyAssetsUnreadable(); !why.empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
        return 2;
    }
    if (!o.command.empty()) return (*eng::findCommand(o.command))(o.commandArgs);
    if (std::string why = app::inDataDir(o, dataDirOf(o)); !why.empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
        return 2;
    }
    if (!o.writeSounds.empty()) return content::writeSoundBank(o.writeSounds, std::cout) ? 0 : 1;

    content::registerViewerScenes();
    eng::gui::registerTestScene();
    std::string first = firstScene(o);
    if (!eng::sceneRegistered(first)) {
        std::string names;
        for (const std::string& n : eng::registeredScenes()) names += (names.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "%s: no scene named \"%s\"; the scenes are %s\n", program.c_str(), first.c_str(),
                     names.c_str());
        return 2;
    }
    // Refused before the run rather than found out at the frame.
    for (const app::Screenshot& shot : o.screenshots)
        if (std::string why = eng::whyUnwritable(shot.path); !why.empty()) {
            std::fprintf(stderr, "%s: --screenshot %lld:%s cannot be written: %s\n", program.c_str(), shot.frame,
                         shot.path.c_str(), why.c_str());
            return 2;
        }
    // --home and --away are the team choice of a screen opened with --scene (the team
    // selection makes its own when the game starts on it).
    std::string why;
    if (!prepareFriendly(o.home, o.away, why)) {
        std::fprintf(stderr, "%s: %s\n%s\n", program.c_str(), why.c_str(), app::usage(program).c_str());
        return 2;
    }
    std::vector<eng::ScriptEvent> script;
    if (!loadScript(o, script)) return 2;
    std::ofstream recordFile;
    std::optional<eng::ScriptRecorder> recorder;
    std::optional<eng::DataFolderLock> folder;
    if (!o.record.empty()) {
        recordFile.open(o.record);
        if (!recordFile) {
            std::fprintf(stderr, "%s: cannot write the recording\n", o.record.c_str());
            return 2;
        }
        recordHeader(o, seed, recorder.emplace(recordFile));
    }
    if (o.watch) {
        // A watched match credits nobody and changes no setting of the person's; a script
        // is a person on team 1, as sim's --human-script.
        Menu3D::nplayer = o.script.empty() ? 0 : 1;
        eng::prefs().openInMemory();
        skipMatchInterruptions();
    } else {
        openProfile(o, folder);
        eng::frameHooks().endOfFrame.push_back(SavingNotice{folder && folder->inUse()});
        Replay::autoplay = true;
        GameManager::difficulty = validDifficulty(read(kDifficulty));
        // The language kept in the profile, now that it is open (a run may start on any screen).
        TeamSelection::chooseLanguage();
        if (o.scene.empty() && resumeSavedTeam()) first = "Menu";
    }
    // Played at for this run only: the menu's switch is what changes the kept level.
    if (o.difficulty >= 0) GameManager::difficulty = Menu3D::runDifficulty = o.difficulty;
    eng::ScriptRecorder* rec = recorder ? &*recorder : nullptr;
    int rc;
#ifdef ELEVENS_WITH_DESKTOP
    rc = o.headless ? runHeadless(o, first, std::move(script), rec) : app::runDesktop(o, first, std::move(script), rec);
#else
    rc = runHeadless(o, first, std::move(script), rec);
#endif
    eng::unloadAll();
    eng::prefs().close();
    eng::log::closeFile();
    return rc;
}
