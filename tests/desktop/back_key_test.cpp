// A phone's back key, and the browser's back gesture the web page turns into it, reach the
// game as Escape, and leave the touch controls where they are.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/desktop/sdl_backend.h"

namespace {

void press(SDL_Keycode key) {
    SDL_Event e{};
    e.key.keysym.sym = key;
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
}

TEST(BackKey, IsEscapeAndNoKeyboardInUse) {
    eng::SdlBackend backend;
    if (!backend.init({64, 64, false, "back"})) GTEST_SKIP() << "no window: " << SDL_GetError();
    eng::Input in;
    in.lastDevice = eng::Device::Touch;
    in.beginFrame();
    press(SDLK_AC_BACK);
    backend.poll(in);
    EXPECT_TRUE(in.keyDown(eng::Key::Escape));
    EXPECT_EQ(in.lastDevice, eng::Device::Touch);
    in.beginFrame();
    press(SDLK_ESCAPE);
    backend.poll(in);
    EXPECT_TRUE(in.keyDown(eng::Key::Escape));
    EXPECT_EQ(in.lastDevice, eng::Device::Keyboard) << "the keyboard's own Escape is the keyboard";
}

}  // namespace
