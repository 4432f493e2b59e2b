// The first match's instructions: they tell the controls of the device in use, in every
// language, and the advertisement waits until the player has closed them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/message_box.h"
#include "engine/input/touch_controls.h"
#include "engine/services/ads.h"
#include "frontend_fixture.h"
#include "game/league/saved_progress.h"
#include "game/league/screen_text.h"
#include "game/match/game_manager.h"
#include "game/match/overlay.h"

namespace {

using frontend_test::FrontEnd;

}  // namespace

// After a pad the answer is the pad, even with touch controls on the screen. After other devices
// the screen decides: a mouse with touch controls shown gives Touch, a keyboard without them gives
// Keyboard.
TEST(Instructions, TheyTellThePadAfterAPadElseWhatTheScreenShows) {
    using eng::Device;
    struct Case {
        Device last;
        bool touchShown;
        ControlsDevice want;
    };
    const Case cases[] = {
        {Device::Pad, true, ControlsDevice::Pad},         {Device::Pad, false, ControlsDevice::Pad},
        {Device::Touch, true, ControlsDevice::Touch},     {Device::Mouse, true, ControlsDevice::Touch},
        {Device::Keyboard, true, ControlsDevice::Touch},  // a phone before its first touch
        {Device::Keyboard, false, ControlsDevice::Keyboard},
    };
    for (const Case& c : cases) {
        eng::Input in;
        in.lastDevice = c.last;
        EXPECT_EQ(controlsInUse(in, c.touchShown), c.want) << static_cast<int>(c.last) << " " << c.touchShown;
    }
}

TEST(Instructions, EveryLanguageNamesTheRealControlsOfEachDevice) {
    const TextTable t = instructionTexts();
    ASSERT_EQ(t.size(), 6u);
    // The space after a letter and the colon and line break around a button keep a match from
    // falling inside an ordinary word.
    const std::vector<std::string> keys = {"W A S D", "X ", "C ", "V "};
    const std::vector<std::string> pad = {": A\n", ": B\n", ": X\n", ": Start\n"};
    for (int lang = English; lang <= Portuguese; ++lang) {
        SCOPED_TRACE(lang);
        const auto& l = t[static_cast<std::size_t>(lang)];
        // One row holds both the captions and the control texts, picked by enum value, so the
        // order of the entries must follow the enum.
        ASSERT_EQ(l.size(), 6u);
        for (const std::string& e : l) EXPECT_FALSE(e.empty());
        // The touch text quotes the buttons as the screen captions them.
        for (int c = kPassCaption; c <= kTackleCaption; ++c) {
            const std::string& caption = l[static_cast<std::size_t>(c)];
            bool quoted = false;
            // Only the closing mark is looked for, since quotation marks differ by language:
            // French puts a space before », and German may close with «.
            for (const char* close : {"\"", " »", "»", "«"}) quoted |= l[kTouchControls].find(caption + close) != std::string::npos;
            EXPECT_TRUE(quoted) << caption;
        }
        for (const std::string& k : keys) EXPECT_NE(l[kKeyControls].find(k), std::string::npos) << k;
        for (const std::string& k : pad) EXPECT_NE(l[kPadControls].find(k), std::string::npos) << k;
        for (int d = kTouchControls; d <= kPadControls; ++d) {
            // The cast works only while the ControlsDevice values equal the indices kTouchControls
            // to kPadControls.
            EXPECT_EQ(instructionsText(lang, static_cast<ControlsDevice>(d)), l[static_cast<std::size_t>(d)]);
            // Finds texts left in English; the English row would only be compared with itself.
            if (lang != English) {
                EXPECT_NE(l[static_cast<std::size_t>(d)], t[English][static_cast<std::size_t>(d)]);
            }
        }
    }
}

TEST_F(FrontEnd, TheFirstMatchShowsTheInstructionsAloneAndTheAdvertisementOnlyAfterThem) {
    // All settings come before open, because the box is already expected to be up, with its text,
    // as soon as the scene is there.
    Ads::enabled = true;
    eng::ads::setFailing(false);
    TeamSelection::buildTeamLists();
    TeamSelection::choose(0);
    TeamSelection::team2 = "real";
    TeamSelection::ilang = German;
    GameManager::halftime = 0;
    eng::input().touchScreen = false;
    eng::input().lastDevice = eng::Device::Keyboard;
    write(kFirstStart, 0);
    open("stadium1");
    GameManager& gm = *GameManager::instance;
    // The interstitial may still be null while no advertisement has been made, so it is tested
    // before it is asked.
    auto advertised = [] { return Ads::instance->interstitial && Ads::instance->interstitial->isShowing(); };
    ASSERT_TRUE(gm.popupBox->isVisible());
    EXPECT_EQ(gm.popupBox->text(), instructionsText(German, ControlsDevice::Keyboard));
    EXPECT_EQ(gm.touchControls->captions[eng::TouchControls::Tackle], "Grätsche");

    // A pad taken up while the box shows: the box tells the pad's buttons.
    eng::input().lastDevice = eng::Device::Pad;
    frames(2);
    EXPECT_EQ(gm.popupBox->text(), instructionsText(German, ControlsDevice::Pad));
    // Ten seconds at 60 frames a second, far longer than the wait after the box. Stepping frame by
    // frame also catches an advertisement that shows only briefly.
    for (int i = 0; i < 60 * 10; ++i) {
        app.frame();
        ASSERT_FALSE(advertised()) << "over the instructions, frame " << i;
    }
    EXPECT_TRUE(gm.popupBox->isVisible());
    EXPECT_TRUE(gm.unstarted) << "the kick-off waits for the box";

    player.press(eng::Key::Return);
    act();
    ASSERT_FALSE(gm.popupBox->isVisible());
    // Taken only once the box is known to be closed, so the wait below is measured from the
    // closing and not from the start of the match.
    const double closed = eng::time::now();
    // until gives it at most 300 frames, about five seconds, and the next check demands more than
    // 2.9, so the advertisement must fall between the two.
    ASSERT_TRUE(until(advertised, 60 * 5));
    EXPECT_GT(eng::time::now(), closed + 2.9) << "a few seconds after the box, not at once";
    EXPECT_FALSE(gm.popupBox->isVisible());
    player.tap(eng::ads::interstitialCloseRect());
    act();
    EXPECT_FALSE(advertised());
    EXPECT_FALSE(gm.popupBox->isVisible()) << "nothing left under the advertisement";
    // Once the advertisement is closed, the clock must be running again, or the match would stand
    // still.
    EXPECT_FALSE(eng::clock().paused());
    // The language is static and outlives this test, so it is set back for those that follow.
    TeamSelection::ilang = English;
}
