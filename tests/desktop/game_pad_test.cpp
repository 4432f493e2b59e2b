// A game pad, through SDL's virtual joystick, reaches the controls just as the keys do.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/platform/desktop/game_pads.h"
#include "game/match/controls.h"

namespace {

using eng::Key;

// What differs from a pad at rest; an axis or button not listed here stays at 0.
struct PadState {
    std::vector<std::pair<SDL_GameControllerAxis, Sint16>> axes;
    std::vector<SDL_GameControllerButton> buttons;
};

// Attaches two virtual pads for each test and detaches them afterwards. A test compares withPad()
// with withKeys(), which end in the same apply() and differ only in where the input comes from.
class GamePad : public ::testing::Test {
protected:
    // In device index order, so pads[0] plays for the first person. The handles are borrowed from
    // SDL and are not closed here.
    std::vector<SDL_Joystick*> pads;

    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        for (int k = 0; k < 2; ++k) {
            int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                  SDL_CONTROLLER_BUTTON_MAX, 0);
            ASSERT_GE(index, 0) << SDL_GetError();
            ASSERT_TRUE(SDL_IsGameController(index));
        }
        // Must come before the loop: SDL_JoystickFromInstanceID finds only joysticks that are
        // already open and gives null for others.
        eng::openGamePads();
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            pads.push_back(SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)));
        // A real joystick plugged into the machine is counted too, and then the test stops here.
        ASSERT_EQ(pads.size(), 2u);
    }
    void TearDown() override {
        // Goes from the last index down, because detaching a device moves the ones after it to
        // lower indices.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Sets one pad, leaves the other at rest, and reads the named input as a frame would.
    eng::Input withPad(int pad, const PadState& s) {
        // The pads outlive a single call, so whatever an earlier case set has to be released
        // first.
        for (SDL_Joystick* js : pads) {
            for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) SDL_JoystickSetVirtualAxis(js, a, 0);
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) SDL_JoystickSetVirtualButton(js, b, 0);
        }
        for (auto [axis, value] : s.axes) SDL_JoystickSetVirtualAxis(pads[pad], axis, value);
        for (auto b : s.buttons) SDL_JoystickSetVirtualButton(pads[pad], b, 1);
        // Virtual axes and buttons only take their new values at an update, so without this call
        // the previous state would be read.
        SDL_GameControllerUpdate();
        eng::Input in;
        // No key is down in this fresh input, so whatever the merge adds comes from the pads.
        eng::NamedInput n = eng::fromKeys(in);
        eng::mergeGamePads(n, in);
        eng::apply(n, in);
        return in;
    }
    static eng::Input withKeys(const std::vector<Key>& keys) {
        eng::Input in;
        for (Key k : keys) in.keyEvent(k, true);
        eng::apply(eng::fromKeys(in), in);
        return in;
    }
};

TEST_F(GamePad, StickDPadAndButtonsGiveWhatTheKeysGive) {
    struct Case {
        const char* what;
        int pad;  // 0 plays for the first person, 1 for the second
        PadState state;
        std::vector<Key> keys;
    };
    // The keys are the expected result: holding them must give the same control values as the pad
    // state. SDL's vertical axis grows downwards, so stick up is -32768. The nudge of 4000 is
    // about 12% of full travel and must match no keys at all.
    const Case cases[] = {
        {"stick up", 0, {{{SDL_CONTROLLER_AXIS_LEFTY, -32768}}, {}}, {Key::Up}},
        {"stick down", 0, {{{SDL_CONTROLLER_AXIS_LEFTY, 32767}}, {}}, {Key::Down}},
        {"stick right", 0, {{{SDL_CONTROLLER_AXIS_LEFTX, 32767}}, {}}, {Key::Right}},
        {"stick up and left", 0, {{{SDL_CONTROLLER_AXIS_LEFTX, -32768}, {SDL_CONTROLLER_AXIS_LEFTY, -32768}}, {}},
         {Key::Up, Key::Left}},
        {"a nudge inside the dead zone", 0, {{{SDL_CONTROLLER_AXIS_LEFTX, 4000}}, {}}, {}},
        {"D-pad left", 0, {{}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}}, {Key::Left}},
        {"D-pad up", 0, {{}, {SDL_CONTROLLER_BUTTON_DPAD_UP}}, {Key::W}},
        {"A passes", 0, {{}, {SDL_CONTROLLER_BUTTON_A}}, {Key::X}},
        {"B shoots", 0, {{}, {SDL_CONTROLLER_BUTTON_B}}, {Key::C}},
        {"X tackles", 0, {{}, {SDL_CONTROLLER_BUTTON_X}}, {Key::V}},
        {"A and B pass", 0, {{}, {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}}, {Key::X, Key::C}},
        {"second pad: stick up", 1, {{{SDL_CONTROLLER_AXIS_LEFTY, -32768}}, {}}, {Key::I}},
        {"second pad: stick right", 1, {{{SDL_CONTROLLER_AXIS_LEFTX, 32767}}, {}}, {Key::L}},
        {"second pad: A passes", 1, {{}, {SDL_CONTROLLER_BUTTON_A}}, {Key::U}},
        {"second pad: X tackles", 1, {{}, {SDL_CONTROLLER_BUTTON_X}}, {Key::P}},
    };
    for (const Case& c : cases) {
        eng::Input pad = withPad(c.pad, c.state), keys = withKeys(c.keys);
        // Each case is read for both persons, so a pad that also moved the wrong player would show
        // up as a difference from the keys.
        for (bool second : {false, true}) {
            ControlValues p = readControls(pad, second, 0.4f, 0), k = readControls(keys, second, 0.4f, 0);
            const char* who = second ? " (second person)" : " (first person)";
            EXPECT_NEAR(p.h, k.h, 1e-4) << c.what << who;
            EXPECT_NEAR(p.v, k.v, 1e-4) << c.what << who;
            EXPECT_NEAR(p.jroty, k.jroty, 1e-4) << c.what << who;
            EXPECT_EQ(p.jspeed, k.jspeed) << c.what << who;
            EXPECT_EQ(p.shoot, k.shoot) << c.what << who;
            EXPECT_EQ(p.pass, k.pass) << c.what << who;
            EXPECT_EQ(p.tacling, k.tacling) << c.what << who;
            EXPECT_EQ(p.jshootforce, k.jshootforce) << c.what << who;
        }
        // The nudge has neither buttons nor keys and so must not make the pad the last device
        // used, while a full stick push, which has keys, must.
        bool used = !c.state.buttons.empty() || !c.keys.empty();
        EXPECT_EQ(pad.lastDevice == eng::Device::Pad, used) << c.what;
    }
}

TEST_F(GamePad, EitherPadsStartButtonIsStartAndNothingElse) {
    for (int pad : {0, 1}) {
        const eng::Input in = withPad(pad, {{}, {SDL_CONTROLLER_BUTTON_START}});
        EXPECT_TRUE(in.button(eng::Button::Start)) << "pad " << pad;
        EXPECT_EQ(in.lastDevice, eng::Device::Pad);
        // Read for the person this pad plays for, where a stray action would appear.
        const ControlValues c = readControls(in, pad == 1, 0.4f, 0);
        EXPECT_FALSE(c.shoot || c.tacling || c.jspeed > 0) << "it plays nothing";
    }
    // The reverse check: a button that plays must not count as Start.
    EXPECT_FALSE(withPad(0, {{}, {SDL_CONTROLLER_BUTTON_A}}).button(eng::Button::Start));
}

}  // namespace
