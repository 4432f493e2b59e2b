#pragma once
// What the person's stick and buttons mean to the match, as plain functions the director
// calls (controls.cpp) and the tests read.
#include "engine/core/vec.h"

namespace eng {
class Input;
}

// One person's control values for one physics step.
struct ControlValues {
    float h = 0, v = 0;
    float jroty = 0;   // stick direction, radians: the player runs along (sin, 0, cos)
    float jspeed = 0;  // 0.15 while the stick is pushed, 0 at rest
    bool shoot = false, pass = false, tacling = false;
    int jshootforce = 0;
};

// Person 1 (`second` false) plays with the touch layer, the named axes and buttons and
// Left Control, Space and Left Shift; person 2 with the B axes and buttons. At rest the
// heading stays `lastHeading`; with no kick button `jshootforce` stays `lastForce`.
ControlValues readControls(const eng::Input& in, bool second, float lastHeading, int lastForce);

// The angle in degrees between two position vectors seen from the pitch's origin; 0 when
// either is the origin itself.
float angleFromOrigin(eng::Vec3 a, eng::Vec3 b);
