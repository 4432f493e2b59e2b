#pragma once
// The 3-D scene drawn below the screen's resolution: an off-screen colour and depth buffer,
// stretched onto the screen before the GUI draws over it at full resolution.
#include "engine/render/desktop/gl_program.h"

namespace eng {

class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    // Draws go to a w x h buffer from here on; false (drawing to the screen) when the
    // driver cannot make one.
    bool bind(int w, int h);
    // The buffer, stretched over the screen's w x h; draws go to the screen again.
    void present(int screenW, int screenH) const;

private:
    void release();
    GlProgram stretch_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
    int w_ = 0, h_ = 0;
    bool failed_ = false;
};

}  // namespace eng
