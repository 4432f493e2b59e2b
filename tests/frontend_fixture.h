/*
 * Runs the game's own frame loop under a test, with a scripted player in place of real input and
 * nothing drawn. A test queues taps and keys, the backend hands them to the input while frames are
 * polled, and the test then looks at the scene, the statics and the stored settings. Those statics
 * and engine singletons belong to the whole process and outlive a scene, so the set-up puts known
 * values in them and opens a store in a folder of the test's own. The tear-down unloads the scenes
 * before it takes the store and the folder away.
 */
#pragma once
// The front end run in this process on the headless clock, with a player who taps and
// presses keys between frames, the way the screens see a finger and a keyboard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/game_services.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/screens/menu3d.h"
#include "game/screens/team_selection.h"
#include "game/ui/ads.h"

namespace frontend_test {

// One tap or key press per frame: down in one frame, up in the next.
class PlayerBackend : public eng::Backend {
public:
    // Aims at the middle of the box; the Unknown key marks the entry as a tap for poll().
    void tap(eng::gui::Rect r) { queue_.push_back({r.x + r.w / 2, r.y + r.h / 2, eng::Key::Unknown}); }
    void tap(float x, float y) { queue_.push_back({x, y, eng::Key::Unknown}); }
    void press(eng::Key k) { queue_.push_back({0, 0, k}); }
    // An empty queue is not enough: the last action may still be down and needs one more frame for
    // its release.
    bool idle() const { return queue_.empty() && !releasing_; }

    // Handles one half of an action per call, so three queued taps take six frames.
    double poll(eng::Input& in) override {
        if (releasing_) {
            if (held_.key == eng::Key::Unknown)
                in.pointerEvent(0, held_.x, held_.y, false);
            else
                in.keyEvent(held_.key, false);
            releasing_ = false;
        } else if (!queue_.empty()) {
            held_ = queue_.front();
            queue_.pop_front();
            if (held_.key == eng::Key::Unknown) {
                in.pointerEvent(0, held_.x, held_.y, true);
                in.lastDevice = eng::Device::Mouse;
            } else {
                in.keyEvent(held_.key, true);
            }
            releasing_ = true;
        }
        // A fixed step, whatever the real speed: 60 frames make one second.
        return 1.0 / 60;
    }
    void render(eng::Scene&) override {}
    void beginGui() override {}
    void endGui() override {}
    void present() override {}

private:
    struct Action {
        float x, y;
        eng::Key key;
    };
    std::deque<Action> queue_;
    Action held_{};
    bool releasing_ = false;
};

class FrontEnd : public ::testing::Test {
protected:
    PlayerBackend player;
    // Holds on to player, so it must stay declared after it: built later, destroyed earlier.
    eng::App app{player};
    std::filesystem::path dir;
    std::string oldDir = eng::dataDir();
    bool adsWereEnabled = Ads::enabled;

    void SetUp() override {
        eng::screen() = {1280, 720};
        // Process id and test name keep tests that run side by side out of the same folder.
        dir = std::filesystem::temp_directory_path() /
              ("elevens-frontend-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::setDataDir(dir.string());
        eng::prefs().open((dir / "prefs.sqlite").string());
        // A fixed seed makes the random choices repeat from run to run.
        eng::rng().seed(11);
        eng::input().language = "en";
        TeamSelection::ilang = 0;
        Menu3D::runDifficulty = -1;
        TeamSelection::runLanguage = -1;
        Ads::enabled = false;
        eng::clearQuit();
    }
    void TearDown() override {
        if (eng::clock().paused()) eng::App::setPaused(false);
        eng::unloadAll();
        eng::services::gameServices().signOut();
        // Lets go of the database file before its folder is removed below.
        eng::prefs().openInMemory();
        eng::setDataDir(oldDir);
        Ads::enabled = adsWereEnabled;
        eng::clearQuit();
        std::filesystem::remove_all(dir);
    }

    void open(const std::string& scene) {
        eng::loadScene(scene);
        // Carries out the requested load at once instead of waiting for a frame to do it.
        eng::applyPendingLoad();
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.frame();
    }
    // Runs frames until done() or the limit; true when done() came true.
    bool until(const std::function<bool()>& done, int limit) {
        // The condition is tested before a frame is run, so one that already holds costs no frame.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            app.frame();
        }
        return done();
    }
    // Lets the queued taps and presses happen.
    void act() {
        // 100 frames are room for 50 actions at two frames each.
        until([&] { return player.idle(); }, 100);
        frames(2);
    }
    // A friendly of paris against real from its kick-off, past the first match's boxes.
    static void readyForAFriendly() {
        TeamSelection::buildTeamLists();
        TeamSelection::choose(0);
        TeamSelection::team2 = "real";
        GameManager::halftime = 0;
        write(kFirstStart, 1);
        write(kFirstCorner, 1);
        Menu3D::worldcup = false;
    }
    static std::string scene() { return eng::hasActiveScene() ? eng::activeScene().name() : std::string(); }
    // Needs a menu to exist. Fetch it again after open("Menu"), which builds a new one.
    static Menu3D& menu() { return *Menu3D::instance; }
};

}  // namespace frontend_test
