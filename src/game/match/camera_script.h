#pragma once
// The stadium camera: follows its target from the -x side, zooming out for fast balls,
// people and set pieces, and in while the ball rests.
#include "engine/core/vec.h"
#include "engine/scene/component.h"

class CameraScript : public eng::ComponentOf<CameraScript> {
public:
    inline static float smoothTime = 0.25f;
    inline static float mult = 8;  // the first match of a run starts far out

    eng::Node* target = nullptr;
    eng::Node* thisTransform = nullptr;
    eng::Vec3 velocity;
    float diffx = 33, diffy = 12, diffz = 0;
    // Metres the view stands further on towards the far touchline so that the steered
    // player is not hidden under the score box.
    float clearance = 0;

    void awake() override;
    void update() override;

    // One frame of the zoom rules for a target moving at targetSpeed (negative: a person).
    static float zoom(float m, int ballAction, int ballPhase, float targetSpeed);
    // The vertical field of view for a screen of this width over height: the scene's own on
    // a wide screen; on a narrow one, wider, so the play along the pitch stays in view.
    static float fieldOfViewFor(float baseDegrees, float aspect);
    // The person's steered man, feet or head, stands under the score box, or within margin
    // box heights of it, on this frame.
    bool steeredUnderScore(float margin = 0.25f) const;

private:
    float baseFieldOfView = 0;
};

// Critically damped smoothing of one coordinate towards a goal.
float smoothDamp(float current, float goal, float& velocity, float smoothTime, float dt);
