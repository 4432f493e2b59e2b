#pragma once
// One rigid-skinned mesh for a whole figure: every vertex rides one bone of the skeleton.
// Slots: 0 skin, 1-4 shirt (1 torso, 2 sleeves, 3 collar, 4 upper back), 5 shorts,
// 6 shoes, 7 socks, 8 hair. The shirt slots share one texture: u runs around the body from
// the back centre (front centre 0.5, right side 0.25), v from the hem (0) to the collar (1).
#include "content/humanoid/looks.h"
#include "engine/render/mesh.h"

namespace content {

enum Slot : int { kSkin, kShirt, kSleeves, kCollar, kUpperBack, kShorts, kShoes, kSocks, kHair, kSlotCount };

struct BodyShape {
    HairStyle hair = HairStyle::Short;
    float build = 1;
    bool longSleeves = false;  // goalkeepers
    bool gloves = false;       // goalkeepers: big hands in the shoe slot
    bool operator<(const BodyShape& o) const;
};

// Shared between figures of the same shape.
eng::MeshRef bodyMesh(const BodyShape& shape);
// A small ball for hands: radius 0.115, slot 0.
eng::MeshRef handBallMesh();

}  // namespace content
