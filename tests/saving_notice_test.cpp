// The player is told on screen, once each time, that progress is not being kept.
#include "disk_full.h"
#include "engine/gui/message_box.h"
#include "frontend_fixture.h"
#include "game/ui/saving_notice.h"

namespace {

class SavingNoticeScreens : public frontend_test::FrontEnd {
protected:
    SavingNotice notice;

    void SetUp() override {
        FrontEnd::SetUp();
        // The preferences are shared by the whole program, so failures from earlier tests count as
        // told and only a new one opens the box.
        notice.failuresTold = eng::prefs().failures();
    }
    // Frames with the check the game makes after each.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            app.frame();
            notice();
        }
    }
    // Looked up anew at each call, since the node may not exist yet. Null means that no notice has
    // been made.
    static eng::gui::MessageBox* box() {
        eng::Node* n = eng::activeScene().find("SavingNotice");
        return n ? n->get<eng::gui::MessageBox>() : nullptr;
    }
    static bool shown() { return box() && box()->isVisible(); }
    void closeBox() {
        player.tap(box()->layout().button1);
        until([&] { return player.idle(); }, 10);
        play(2);
    }
    // More new values than a disk that takes 64 KB a file can hold.
    static void writeMany(int salt) {
        // The salt keeps values new: salts 0 and 10000 give "many_0" the values 0 and 10000, so
        // the second call is a real change to save.
        for (int i = 0; i < 3000; ++i) eng::prefs().setInt("many_" + std::to_string(i), salt + i);
    }
};

}  // namespace

TEST_F(SavingNoticeScreens, SavingThatStopsIsToldOnceEachTime) {
    open("Menu");
    play(5);
    EXPECT_FALSE(shown()) << "nothing to tell";
    {
        // The disk is full only inside this block; room returns when `full` is destroyed.
        DiskFull full(64 * 1024);
        writeMany(0);
        play(2);
        ASSERT_TRUE(shown());
        EXPECT_EQ(box()->text(), savingNoticeTexts()[0][1]);
        closeBox();
        EXPECT_FALSE(shown());
        writeMany(10000);
        play(300);
        EXPECT_FALSE(shown()) << "the same failure is told once";
    }
    // Waits out one full interval between tries, so that a save succeeds and the next failure is a
    // new one.
    play(eng::Preferences::kFramesBetweenTries);
    EXPECT_TRUE(eng::prefs().saving());
    EXPECT_FALSE(shown());
    {
        DiskFull full(64 * 1024);
        writeMany(20000);
        play(2);
        EXPECT_TRUE(shown()) << "a new failure is told again";
    }
}

TEST_F(SavingNoticeScreens, AFolderInUseIsToldOnceAndTheBoxStaysOverTheNextScreen) {
    notice.folderInUse = true;
    open("Menu");
    play(2);
    ASSERT_TRUE(shown());
    EXPECT_EQ(box()->title(), savingNoticeTexts()[0][0]);
    EXPECT_EQ(box()->text(), savingNoticeTexts()[0][2]);
    // The box was opened over "Menu" and has to outlive that scene.
    eng::loadScene("Pools");
    play(3);
    EXPECT_EQ(scene(), "Pools");
    ASSERT_TRUE(shown()) << "until the player closes it";
    closeBox();
    EXPECT_FALSE(shown());
    play(100);
    EXPECT_FALSE(shown());
}
