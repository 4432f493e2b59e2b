#pragma once
// A lofted kick: the force that, added once to the still ball, sends it up to a height and
// down again a distance away, with the engine's arithmetic (dv = F x step / mass), gravity
// and the ball's drag.
#include "engine/core/vec.h"

namespace eng {
class BallBody;
}

// Along `heading`, from a ball `height` above the ground: up to `peak`, back on the grass
// `carry` metres on.
eng::Vec3 loftForce(const eng::BallBody& ball, float heading, float carry, float peak, float height);
