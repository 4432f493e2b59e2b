#pragma once
// What every front-end screen does the same way: the click (only with "sound" on), the
// orientation, the smallest size a finger can hit, and rendering a scene camera over the
// GUI drawn so far.
#include <string>

#include "engine/audio/audio.h"
#include "engine/gui/gui.h"
#include "engine/render/components.h"

void click(const eng::ClipRef& clip);

// A team name as the screens headline it.
std::string upperCase(std::string s);

// The screen is taller than wide: the screens use their portrait layout.
bool portraitScreen();

// 9 mm on this screen: the least edge of a button a finger hits without aiming.
float touchMinimum();

// The design scale of the portrait layout (800 x 1280 units) and where it starts.
float portraitScl();
eng::gui::Rect portraitBox(float x, float y, float w, float h);

// The screen's backdrop: over the backdrop box (and the panel over the design frame) on a
// landscape screen; a portrait screen is covered by the middle of the backdrop instead.
void drawScreenBackdrop(const eng::TextureRef& background, const eng::TextureRef& panel, float scl);

// A dark shade under a screen's words so they read over any part of the stadium: the
// landscape box in design-frame units; a portrait or short screen is shaded whole.
void shadeUnderWords(eng::gui::Rect designBox);

// Draws the camera's view now, over what the pass drew before.
void renderOver(eng::Camera* camera);
