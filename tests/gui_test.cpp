/*
 * Feeds simulated pointer, key and axis input into the engine's shared input state, runs GUI
 * passes over it, and checks which buttons fire, how text and layouts are measured and what
 * reaches the draw backend. Most tests go through one helper that starts an input frame, delivers
 * events and then draws, so a press and its release can fall in the same pass or in different
 * ones. Input, screen size, open modals and the draw backend outlive a single test, so the fixture
 * resets the screen and pointers, and tests undo other changes themselves. Vertex checks use a
 * backend that records what it is given instead of drawing it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/gui/draw_backend.h"
#include "engine/gui/gui.h"
#include "engine/gui/layout.h"
#include "engine/gui/message_box.h"
#include "engine/gui/overlay.h"
#include "engine/input/input.h"
#include "engine/input/touch_controls.h"

namespace gui = eng::gui;

namespace {

// The id tells fingers apart, so a test can hold one down while another taps. Coordinates are in
// screen pixels.
struct Ev {
    int id;
    float x, y;
    enum { Down, Up, Move } kind;
};

// One frame: the pointer events, then a GUI pass running `draw`.
void frame(const std::vector<Ev>& evs, const std::function<void()>& draw) {
    // The input frame opens before the events arrive and the pass runs after them, so `draw` sees
    // this frame's presses and releases. Events in one list are delivered in order, which lets a
    // Down and an Up share a frame.
    eng::Input& in = eng::input();
    in.beginFrame();
    for (const Ev& e : evs) {
        if (e.kind == Ev::Move) in.pointerMove(e.id, e.x, e.y);
        else in.pointerEvent(e.id, e.x, e.y, e.kind == Ev::Down);
    }
    gui::beginPass();
    draw();
    gui::endPass();
}

struct GuiFixture : ::testing::Test {
    void SetUp() override {
        // Replacing the whole screen object also drops insets that an earlier test has set on it.
        eng::screen() = {1280, 720};
        // Lift whatever an earlier test left down.
        for (int i = 0; i < 3; ++i) frame({{0, 0, 0, Ev::Up}, {1, 0, 0, Ev::Up}, {2, 0, 0, Ev::Up}}, [] {});
        // Set after the lifting frames, so each test starts from the keyboard whatever those
        // pointer events did to the field.
        eng::input().lastDevice = eng::Device::Keyboard;
    }
};

// Covers x 100 to 300 and y 100 to 160, so (150, 120) is inside while (400, 120) and (50, 50) are
// outside.
const gui::Rect kButton{100, 100, 200, 60};

}  // namespace

TEST_F(GuiFixture, AButtonFiresOnceOnReleaseInsideAPressThatBeganInside) {
    struct Case {
        const char* name;
        std::vector<std::vector<Ev>> frames;
        int fires;
    };
    // Trailing empty frames check that a finished tap does not fire again. "Out and back in" has
    // no Move for the return: the release itself carries the inside position (160, 130). In the
    // last case finger 2 completes a tap while finger 1 holds, which is one fire, and lifting
    // finger 1 gives the second.
    const std::vector<Case> cases = {
        {"tap", {{{0, 150, 120, Ev::Down}}, {}, {{0, 150, 120, Ev::Up}}, {}, {}}, 1},
        {"press and release in one frame", {{{1, 150, 120, Ev::Down}, {1, 150, 120, Ev::Up}}, {}, {}}, 1},
        {"dragged out before release", {{{0, 150, 120, Ev::Down}}, {{0, 400, 120, Ev::Move}}, {{0, 400, 120, Ev::Up}}}, 0},
        {"out and back in", {{{0, 150, 120, Ev::Down}}, {{0, 400, 120, Ev::Move}}, {{0, 160, 130, Ev::Up}}}, 1},
        {"began outside", {{{0, 50, 50, Ev::Down}}, {{0, 150, 120, Ev::Move}}, {{0, 150, 120, Ev::Up}}}, 0},
        {"second finger taps while the first holds",
         {{{1, 150, 120, Ev::Down}}, {{2, 160, 120, Ev::Down}}, {{2, 160, 120, Ev::Up}}, {}, {{1, 150, 120, Ev::Up}}}, 2},
    };
    for (const Case& c : cases) {
        int fires = 0;
        // `button` reports a press as true for the pass in which it fires, so adding the results
        // over the frames counts presses and would expose a double fire.
        for (const auto& evs : c.frames) frame(evs, [&] { fires += gui::button(kButton, nullptr, "go"); });
        EXPECT_EQ(fires, c.fires) << c.name;
    }
}

TEST_F(GuiFixture, TextWidthsFollowLengthFontSizeAndTheWidestLine) {
    gui::Style s;
    EXPECT_GT(gui::textWidth("team one 3", s), gui::textWidth("team 3", s));
    // Starts at 1 because each font is compared with the one before it: a higher font index has to
    // mean larger pixels and wider text.
    for (int f = 1; f < gui::kFonts; ++f) {
        EXPECT_GT(gui::fontPixels(f), gui::fontPixels(f - 1));
        EXPECT_GT(gui::textWidth("Sporting 2", gui::makeStyle(f, gui::Align::TopLeft, gui::white)),
                  gui::textWidth("Sporting 2", gui::makeStyle(f - 1, gui::Align::TopLeft, gui::white)));
    }
    EXPECT_FLOAT_EQ(gui::textWidth("short\nthe much longer line\nmid", s), gui::textWidth("the much longer line", s));
    EXPECT_FLOAT_EQ(gui::textHeight("a\nb", s), 2 * gui::textHeight("a", s));
    EXPECT_FLOAT_EQ(gui::textHeight("INSTRUCTIONS\n", s), gui::textHeight("a", s)) << "a trailing break opens no line";
    EXPECT_GT(gui::textWidth("WWWW", s), gui::textWidth("iiii", s)) << "a proportional font";
    EXPECT_GT(gui::textWidth("team ", s), gui::textWidth("team", s)) << "a trailing space counts";
    // Widths are kept for the texts asked for most recently; many others in between
    // change nothing.
    float kept = gui::textWidth("team one 3", s);
    // Forty different strings are measured to push the first text out of a small store of recent
    // widths. Its width must come out the same whether it is remembered or measured again.
    for (int i = 0; i < 40; ++i) gui::textWidth("clock " + std::to_string(i), s);
    EXPECT_FLOAT_EQ(gui::textWidth("team one 3", s), kept);
    std::string longText(200, 'w');
    // The tolerance is 1% of the 100-letter width. A measurement cut off after 100 letters would
    // miss by the full `half`, a hundred times that.
    float half = gui::textWidth(std::string(100, 'w'), s);
    EXPECT_NEAR(gui::textWidth(longText, s), 2 * half, 0.01f * half) << "a long text is measured whole";
}

TEST_F(GuiFixture, TheMessageBoxTakesEveryPressWhileItShows) {
    gui::MessageBox box;
    int ok = 0, other = 0, under = 0;
    box.show("INSTRUCTIONS\n", "a text", "OK", {}, [&] { ++ok; });
    gui::Rect okRect = box.layout().button1;
    // Same rectangle as OK but drawn after the box. In the pass where the release closes the box,
    // this button still gets its turn, so it would fire if the release were left unconsumed.
    gui::Rect beneath{okRect.x, okRect.y, okRect.w, okRect.h};  // a screen button right under OK
    auto draw = [&] {
        other += gui::button(kButton, nullptr, "other");  // drawn before the box
        box.onGUI();
        under += gui::button(beneath, nullptr, "under");  // drawn after it, same place
    };
    // Press, release and an idle frame are separate passes; the idle one catches a press that is
    // acted on late.
    auto tap = [&](float x, float y) {
        frame({{0, x, y, Ev::Down}}, draw);
        frame({{0, x, y, Ev::Up}}, draw);
        frame({}, draw);
    };
    // The two tap points must belong to different buttons, otherwise the tap at (150, 120) could
    // close the box and the counts below would mean nothing.
    ASSERT_FALSE(kButton.contains(okRect.x, okRect.y));
    tap(150, 120);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(box.isVisible());
    tap(okRect.x + 5, okRect.y + 5);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(under, 0) << "the release that closed the box is spent";
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(gui::modalOpen());
    // The same tap that was swallowed earlier now counts, which shows that closing the box gives
    // input back to the screen.
    tap(150, 120);
    EXPECT_EQ(other, 1);
}

TEST_F(GuiFixture, WithoutAPointerTheBoxOnTopPressesTheButtonInFocus) {
    using In = std::function<void(eng::Input&)>;
    const In ret = [](eng::Input& in) { in.keyEvent(eng::Key::Return, true); };
    const In right = [](eng::Input& in) { in.setAxis(eng::Axis::Horizontal, 1); };
    // A partial deflection is enough to move the focus back.
    const In left = [](eng::Input& in) { in.setAxis(eng::Axis::Horizontal, -0.4f); };
    const In centre = [](eng::Input& in) { in.setAxis(eng::Axis::Horizontal, 0); };
    const In fireDown = [](eng::Input& in) { in.buttonEvent(eng::Button::Fire1, true); };
    const In fireUp = [](eng::Input& in) { in.buttonEvent(eng::Button::Fire1, false); };
    const In none = [](eng::Input&) {};
    struct Case {
        const char* name;
        bool fireHeldAtOpen;
        std::vector<In> frames;
        int pressed;  // 0: none
    };
    // Focus starts on button 1, so Return alone gives 1. In the third case it goes 1, 2, 1 with no
    // centring between right and left, and Return gives 1 again. Fire1 acts on release, so holding
    // it presses nothing, and a release whose press began before the box opened does not count
    // either.
    const std::vector<Case> cases = {
        {"Return", false, {ret}, 1},
        {"right, then Return", false, {right, centre, ret}, 2},
        {"right, left, then Return", false, {right, left, centre, ret}, 1},
        {"the pass button let go", false, {right, centre, fireDown, fireUp}, 2},
        {"the pass button still held", false, {fireDown, none, none}, 0},
        {"the pass button held as the box opened", true, {none, fireUp, none}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Input& in = eng::input();
        // Set before the boxes are shown, so that in the last case the button is already down when
        // they open.
        in.buttonEvent(eng::Button::Fire1, c.fireHeldAtOpen);
        gui::MessageBox under, box;
        int pressed = 0, underPressed = 0;
        // Shown first and therefore the lower box. Both its callbacks count, so a key leaking
        // through to either button is noticed.
        under.show("under", "", "a", "b", [&] { ++underPressed; }, [&] { ++underPressed; });
        box.show("title", "text", "yes", "no", [&] { pressed = 1; }, [&] { pressed = 2; });
        for (const In& f : c.frames) {
            in.beginFrame();
            // Lets go of Return from the previous step before `f` may press it again, so each
            // press is a fresh one. The loop spells out the frame itself because `f` has to run
            // between `beginFrame` and the pass.
            in.keyEvent(eng::Key::Return, false);
            f(in);
            gui::beginPass();
            under.onGUI();
            box.onGUI();
            gui::endPass();
        }
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(underPressed, 0) << "the keys are the top box's";
        // Axis and button state is shared, so it goes back to neutral before the next case opens
        // its boxes.
        in.setAxis(eng::Axis::Horizontal, 0);
        in.buttonEvent(eng::Button::Fire1, false);
    }
}

TEST_F(GuiFixture, OverlayButtonsRunTheirOperationAndHiddenOnesDoNot) {
    gui::Overlay ov;
    std::vector<int> calls;
    // The final 2 is the value handed to the operation, which is why the expected calls are {2}.
    // The rectangle is in design units, and `screenRect` turns it into the pixels that can be
    // tapped.
    auto plus = ov.addButton({100, 400, 120, 80}, "+", [&](int i) { calls.push_back(i); }, 2);
    auto bar = ov.addBar({300, 400, 150, 20}, gui::cyan);
    auto tapOn = [&](gui::Rect r) {
        frame({{0, r.x + r.w / 2, r.y + r.h / 2, Ev::Down}}, [&] { ov.onGUI(); });
        frame({{0, r.x + r.w / 2, r.y + r.h / 2, Ev::Up}}, [&] { ov.onGUI(); });
    };
    tapOn(ov.screenRect(plus));
    // Two ways of hiding are tried separately: first this button alone, then the whole overlay
    // with the button made visible again. Only the first of the three taps may reach the
    // operation.
    ov.setVisible(plus, false);
    tapOn(ov.screenRect(plus));
    ov.setVisible(plus, true);
    ov.visible = false;
    tapOn(ov.screenRect(plus));
    EXPECT_EQ(calls, std::vector<int>{2});

    // The scale is 0.9 at this size, so the new width of 240 becomes 216 pixels, and x becomes the
    // design frame's left edge plus 270.
    float scl = gui::layoutScale(1280, 720);
    ov.setBarWidth(bar, 240);
    EXPECT_FLOAT_EQ(ov.screenRect(bar).w, 240 * scl);
    EXPECT_FLOAT_EQ(ov.screenRect(bar).x, gui::designFrame(1280, 720).x + 300 * scl);
}

TEST(Layout, SizeClassesAndScaleFollowTheScreen) {
    struct Case {
        int w, h, size;
        float scl;
    };
    // The expected scales equal the smaller of w / 1280 and h / 800: 1280 x 720 gives min(1, 0.9)
    // = 0.9 and 800 x 1280 gives min(0.625, 1.6) = 0.625. The size class depends on width alone,
    // and 599 against 600 pins an edge as belonging to the upper class.
    for (const Case& c : {Case{599, 360, 1, 0.45f}, Case{600, 800, 2, 0.46875f}, Case{1280, 720, 4, 0.9f},
                          Case{1600, 900, 5, 1.125f}, Case{800, 1280, 2, 0.625f}}) {
        EXPECT_EQ(gui::sizeClass(c.w), c.size) << c.w;
        EXPECT_FLOAT_EQ(gui::layoutScale(c.w, c.h), c.scl) << c.w << "x" << c.h;
    }
    // A class is one more than the number of edges reached, and reaching an edge exactly counts:
    // 1200 reaches 600, 900 and 1200, so 3 + 1 = 4.
    EXPECT_EQ(gui::sizeClass(1200, {600, 900, 1200, 1600}), 4) << "team selection reaches 4 at 1200";
}

TEST_F(GuiFixture, TheStickAndAButtonWorkAtOnceAndHideForKeys) {
    eng::TouchControls tc;
    auto l = eng::TouchControls::layout(1280, 720);
    const auto& stick = l.stickRest;
    const auto& shot = l.buttons[eng::TouchControls::Shot];
    eng::Input& in = eng::input();
    auto step = [&](const std::vector<Ev>& evs) { frame(evs, [&] { tc.update(); }); };

    step({{1, stick.x, stick.y, Ev::Down}});
    EXPECT_TRUE(tc.shown());
    // Both fingers act in the same frame: one pushes the stick a full radius left while the other
    // presses the shot button, and neither may block the other.
    step({{1, stick.x - stick.r, stick.y, Ev::Move}, {2, shot.x, shot.y, Ev::Down}});
    EXPECT_NEAR(in.touchHorizontal, 1, 1e-4) << "positive for left";
    EXPECT_NEAR(in.touchVertical, 0, 1e-4);
    EXPECT_TRUE(in.touchFire2);
    EXPECT_FALSE(in.touchFire1);
    // Dragged far down: full deflection, and the base follows the thumb.
    step({{1, stick.x, stick.y + 3 * stick.r, Ev::Move}});
    EXPECT_NEAR(in.touchVertical, 1, 1e-4) << "positive for down";
    // The drag to 3r pulled the base down to 2r, one radius behind the thumb. At 1.5r the thumb is
    // half a radius above that base, so the value turns negative; with a base left at rest it
    // would still read as full down.
    step({{1, stick.x, stick.y + 1.5f * stick.r, Ev::Move}});
    EXPECT_LT(in.touchVertical, -0.4f) << "moving back up from the dragged base";
    step({{2, shot.x, shot.y, Ev::Up}});
    EXPECT_FALSE(in.touchFire2);

    in.keyEvent(eng::Key::Space, true);
    in.lastDevice = eng::Device::Keyboard;
    // Finger 1 is still on the stick here, so hiding the controls has to clear the deflection
    // without waiting for a release.
    step({});
    EXPECT_FALSE(tc.shown());
    EXPECT_EQ(in.touchVertical, 0);
    in.keyEvent(eng::Key::Space, false);
    step({{1, stick.x, stick.y, Ev::Up}});
    tc.visibleInThisScene = false;
    step({{0, shot.x, shot.y, Ev::Down}});
    EXPECT_FALSE(in.touchFire2) << "not part of this scene";
    step({{0, shot.x, shot.y, Ev::Up}});
}

TEST_F(GuiFixture, TheLastPassTellsItsButtonsAndWhichATapReaches) {
    int owner = 0;
    // The address of `owner` serves as the modal's identity; the scope and the close call below
    // must pass the same one.
    gui::openModal(&owner);
    frame({}, [&] {
        gui::button(kButton, nullptr, "under");
        // The scope lasts to the end of the lambda, so "OK" is drawn as part of the modal and is
        // live, while "under", drawn before it, is listed but cannot be reached.
        gui::ModalScope scope(&owner);
        gui::button({400, 300, 100, 50}, nullptr, "OK");
    });
    gui::closeModal(&owner);
    // Everything read through `b` is checked before the next frame, because that pass makes a new
    // list.
    const auto& b = gui::shownButtons();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].caption, "under");
    EXPECT_FALSE(b[0].live);
    EXPECT_EQ(b[1].caption, "OK");
    EXPECT_TRUE(b[1].live);
    EXPECT_FLOAT_EQ(b[1].rect.x, 400);
    // With the modal closed the same rectangle is live again, and a button without a caption is
    // still listed.
    frame({}, [] { gui::button(kButton, nullptr, {}); });
    ASSERT_EQ(gui::shownButtons().size(), 1u) << "only the last pass's";
    EXPECT_TRUE(gui::shownButtons()[0].live);
}

TEST_F(GuiFixture, TheStickAndTheButtonsKeepInsideTheInsets) {
    using TC = eng::TouchControls;
    const TC::Layout bare = TC::layout(1280, 720);
    // The first inset is the left one and the last is the bottom one. The stick moves in from the
    // left and the buttons from the right, while the bottom inset lifts both.
    for (const eng::Insets in : {eng::Insets{88, 0, 0, 21}, eng::Insets{0, 0, 88, 21}, eng::Insets{44, 30, 44, 0}}) {
        const TC::Layout l = TC::layout(1280, 720, in);
        EXPECT_FLOAT_EQ(l.stickRest.x, bare.stickRest.x + in.left);
        EXPECT_FLOAT_EQ(l.stickRest.y, bare.stickRest.y - in.bottom);
        for (int b = 0; b < TC::kControls; ++b) {
            EXPECT_FLOAT_EQ(l.buttons[b].x, bare.buttons[b].x - in.right) << b;
            EXPECT_FLOAT_EQ(l.buttons[b].y, bare.buttons[b].y - in.bottom) << b;
        }
        EXPECT_FLOAT_EQ(l.stickZone.x, in.left);
        EXPECT_FLOAT_EQ(l.stickZone.y + l.stickZone.h, 720 - in.bottom);
    }

    // A thumb down at the edge beside the notch: the base comes out whole inside the insets.
    eng::screen().insets = {88, 0, 0, 21};
    TC tc;
    const float R = TC::layout(1280, 720, eng::screen().insets).stickRest.r;
    auto step = [&](const std::vector<Ev>& evs) { frame(evs, [&] { tc.update(); }); };
    // The thumb lands 0.3R from both safe edges (720 - 21 = 699), too close for a whole circle, so
    // the base is pushed in to (88 + R, 699 - R).
    step({{1, 88 + 0.3f * R, 699 - 0.3f * R, Ev::Down}});
    // This point is exactly one radius left of the pushed-in base, giving 1 and 0. Had the base
    // stayed under the thumb, the move would read as 0.3R left and 0.7R up.
    step({{1, 88, 699 - R, Ev::Move}});
    EXPECT_NEAR(eng::input().touchHorizontal, 1, 1e-4) << "the base stands at (88 + R, 699 - R)";
    EXPECT_NEAR(eng::input().touchVertical, 0, 1e-4);
    step({{1, 88, 699 - R, Ev::Up}});
}

namespace {

// Records what the GUI hands to the screen, list by list.
struct Recorder : gui::DrawBackend {
    // The vertices are copied because a list can be handed over again in the same frame with new
    // contents. The pointer is kept only to compare identity.
    struct Batch {
        const ImDrawList* list;
        std::vector<ImDrawVert> verts;
    };
    std::vector<Batch> batches;
    // One made-up non-null id serves for each texture, since nothing is sampled.
    ImTextureID texture(eng::Texture&) override { return reinterpret_cast<ImTextureID>(1); }
    // Appends rather than replaces, so a flush in mid-frame and the end of the pass both stay
    // recorded, in order.
    void render(ImDrawList* const* lists, int count) override {
        for (int i = 0; i < count; ++i)
            batches.push_back({lists[i], std::vector<ImDrawVert>(lists[i]->VtxBuffer.begin(), lists[i]->VtxBuffer.end())});
    }
};

}  // namespace

TEST_F(GuiFixture, FlushNowPutsEarlierDrawingUnderACameraAndModalsStayOnTop) {
    Recorder rec;
    gui::setDrawBackend(&rec);
    // Two by two pixels at four bytes each account for the 16 bytes.
    auto tex = std::make_shared<eng::Texture>("", eng::Image{2, 2, std::vector<std::uint8_t>(16, 255)});
    int owner = 0;
    gui::openModal(&owner);
    frame({}, [&] {
        gui::fillRect({0, 0, 10, 10}, gui::white);  // the backdrop, under the camera
        gui::flushNow();                            // the camera renders here
        {
            gui::ModalScope scope(&owner);
            gui::fillRect({0, 0, 20, 20}, gui::black);
        }
        // Drawn after the modal's rectangle but outside its scope, so it must land in the batch
        // before the modal's.
        gui::drawTextureWithTexCoords({0, 0, 8, 8}, tex, {0.5f, 0, 0.5f, 0.25f});
    });
    gui::closeModal(&owner);
    // The recorder is a local, so it is detached before the assertions, which may leave the test
    // early.
    gui::setDrawBackend(nullptr);

    ASSERT_EQ(rec.batches.size(), 3u);
    EXPECT_EQ(rec.batches[0].list, rec.batches[1].list) << "the backdrop, then what came after the camera";
    EXPECT_NE(rec.batches[2].list, rec.batches[0].list) << "the modal layer goes last";
    // The source rectangle counts from the bottom left; images keep their top row first.
    const ImDrawVert& topLeft = rec.batches[1].verts.front();
    // The source rectangle spans 0 to 0.25 from the bottom, so its top edge is 1 - 0.25 = 0.75
    // when counted from the top.
    EXPECT_FLOAT_EQ(topLeft.uv.x, 0.5f);
    EXPECT_FLOAT_EQ(topLeft.uv.y, 0.75f);
}

TEST_F(GuiFixture, ACaptionTooLongForItsButtonIsDrawnSmallerToStayInside) {
    Recorder rec;
    gui::setDrawBackend(&rec);
    const gui::Rect narrow{100, 100, 120, 60};
    frame({}, [&] { gui::button(narrow, nullptr, "Leave the match"); });
    gui::setDrawBackend(nullptr);
    // Without a recorded batch the loops below would pass without checking a single vertex.
    ASSERT_FALSE(rec.batches.empty());
    for (const auto& b : rec.batches)
        for (const ImDrawVert& v : b.verts) {
            // The button spans x 100 to 220, and two pixels of slack on each side allow 98 to 222.
            EXPECT_GE(v.pos.x, narrow.x - 2);
            EXPECT_LE(v.pos.x, narrow.x + narrow.w + 2);
        }
}

TEST_F(GuiFixture, AMessageBoxOnAScreenHeldUprightKeepsTheSizesItHasHeldSideways) {
    gui::MessageBox box;
    box.show("Leave the match?", "It will not count.", "Yes", "No");
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{844, 390}}) {
        // `layout` is worked out from the screen as it stands at the call, so the size is set
        // before each one. No pass is run; the same open box is just measured twice.
        eng::screen() = {w, h};
        const gui::MessageBox::Layout sideways = box.layout();
        eng::screen() = {h, w};
        const gui::MessageBox::Layout upright = box.layout();
        SCOPED_TRACE(std::to_string(h) + " x " + std::to_string(w));
        EXPECT_EQ(upright.textFont, sideways.textFont);
        EXPECT_FLOAT_EQ(upright.button1.h, sideways.button1.h);
        EXPECT_FLOAT_EQ(upright.button1.w, sideways.button1.w);
        EXPECT_GE(upright.panel.x, 0);
        // Held upright, the screen is `h` pixels wide, so the panel has to fit into 720 and then
        // 390.
        EXPECT_LE(upright.panel.x + upright.panel.w, static_cast<float>(h));
    }
    eng::screen() = {1280, 720};
    box.hide();
}

// The GUI font file is read whole and checked before the atlas is built from it: what is
// no font the rasteriser may be given leaves Dear ImGui's built-in font.
TEST(GuiFonts, OnlyASoundFontFileIsBuiltFrom) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::path(testing::TempDir()) / ("elevens-gui-font-" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder.ttf");
    std::vector<char> noise(50000);
    // A fixed formula gives the same bytes on each run, starting 0, 138, 25, which is not how a
    // TrueType file begins.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919 % 251);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back.
    std::ofstream(dir / "noise.ttf", std::ios::binary).write(noise.data(), static_cast<std::streamsize>(noise.size()));
    // A directory with a font's name, a file of noise, and a device that never reaches its end:
    // the last one only returns if the amount read is limited.
    for (const fs::path& p : {dir / "folder.ttf", dir / "noise.ttf", fs::path("/dev/zero")}) {
        const auto warnings = eng::log::count(eng::log::Level::Warn);
        EXPECT_TRUE(gui::guiFontBytes(p.string()).empty()) << p;
        // Warnings are counted from a mark taken just before the call, so each rejected path must
        // log exactly one.
        EXPECT_EQ(eng::log::count(eng::log::Level::Warn) - warnings, 1u) << p;
    }
    // The accepted case reads a system font, so the machine running the test needs DejaVu Sans
    // installed at this path.
    EXPECT_FALSE(gui::guiFontBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").empty());
    fs::remove_all(dir);
}
