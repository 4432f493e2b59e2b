#pragma once
// Images the stadium is dressed with, made by code and reachable by resource path
// ("Stadium/Pitch", ...), so a PNG under assets/ can replace any of them.
#include "engine/render/image.h"

namespace content {

// One quarter of the pitch (x >= 0, z >= 0): column 0 is the long axis (x = 0), row 0 the
// halfway line (z = 0). The other quarters mirror it.
inline constexpr float kPitchImageX = 40.0f;  // metres covered across, from the long axis
inline constexpr float kPitchImageZ = 58.5f;  // metres covered along, from the halfway line
// The broadcast camera looks across the pitch, so the ground is foreshortened across and
// shows twice the texels along it: half the columns cost nothing on screen.
inline constexpr int kPitchImageColumns = 1024;
inline constexpr int kPitchImageRows = 2048;

// Registers the generators once; later calls do nothing.
void registerStadiumImages();

eng::Image pitchImage(int columns, int rows);
eng::Image boardsImage();
eng::Image crowdImage();
eng::Image concreteImage();
eng::Image seatsImage();

// The crowd atlas: kCrowdColumns x kCrowdRows spectators, each cell twice as tall as wide.
inline constexpr int kCrowdColumns = 16;
inline constexpr int kCrowdRows = 4;

}  // namespace content
