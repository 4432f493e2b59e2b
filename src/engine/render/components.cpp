/*
 * Projects world points to a camera's screen pixels, and hands a request to render at once to the
 * back end held in one shared pointer, doing nothing while that is null.
 */
#include "engine/render/components.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/scene/node.h"

namespace eng {

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Screen& s = screen();
    Quat q = node->rotation();
    Vec3 d = world - node->position();
    float x = dot(d, q.rotate({1, 0, 0}));
    float y = dot(d, q.rotate({0, 1, 0}));
    float z = dot(d, q.rotate({0, 0, 1}));
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    float aspect = s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
    // A point in the camera's own plane has no image; keep the sign so "behind" stays behind.
    float depth = std::fabs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z;
    // At a 90 degree field of view tanHalf is 1, so y = 5 at z = 10 gives ny = 0.5, three quarters
    // of the way up.
    float nx = x / (depth * tanHalf * aspect);
    float ny = y / (depth * tanHalf);
    return {(nx * 0.5f + 0.5f) * static_cast<float>(s.width), (ny * 0.5f + 0.5f) * static_cast<float>(s.height), z};
}

void Camera::render() {
    if (RenderBackend* r = renderBackend()) r->renderCameraNow(*this);
}

RenderBackend*& renderBackend() {
    static RenderBackend* r = nullptr;
    return r;
}

}  // namespace eng
