/*
 * Opens attached SDL controllers and folds their state into the named axes and buttons at each
 * poll. Player slots go by order among the open controllers, so the merge relies on openGamePads
 * having run first.
 */
#include "engine/platform/desktop/game_pads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
float deadzone(Sint16 raw) {
    // A Sint16 reaches -32768, which divides to just below -1, hence the clamp. Raw 6000 gives
    // 0.18 and becomes 0; raw 7000 gives 0.21 and passes unscaled.
    float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    return std::fabs(v) < 0.2f ? 0.0f : v;
}
}  // namespace

void openGamePads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && !SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            SDL_GameControllerOpen(i);
}

void mergeGamePads(NamedInput& n, Input& in) {
    int pad = 0;
    for (int i = 0; i < SDL_NumJoysticks() && pad < 2; ++i) {
        SDL_GameController* gc = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        // An unopened joystick is skipped without using up a player slot.
        if (!gc) continue;
        float ax = deadzone(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX));
        float ay = deadzone(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY));
        // The D-pad overrides the stick; with opposite directions held, right and down win because
        // they are tested last.
        if (SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) ax = -1;
        if (SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) ax = 1;
        if (SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_UP)) ay = -1;
        if (SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) ay = 1;
        bool pass = SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_A);
        bool shot = SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_B);
        bool tackle = SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_X);
        bool start = SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_START);
        bool first = pad == 0;
        // Zero leaves the keys' axis standing, so a resting pad doesn't cancel a held key.
        if (ax != 0) n.axis(first ? Axis::Horizontal : Axis::HorizontalB) = ax;
        if (ay != 0) n.axis(first ? Axis::Vertical : Axis::VerticalB) = ay;
        n.button(first ? Button::Fire1 : Button::Fire1B) |= pass;
        n.button(first ? Button::Fire2 : Button::Fire2B) |= shot;
        n.button(first ? Button::Jump : Button::Fire3B) |= tackle;
        n.button(Button::Start) |= start;
        if (ax != 0 || ay != 0 || pass || shot || tackle || start) in.lastDevice = Device::Pad;
        ++pad;
    }
}

}  // namespace eng
