#pragma once
// The back end with no window, GPU or sound: a simulated clock of 1/60 s per frame,
// and input from a script.
#include <vector>

#include "engine/core/app.h"
#include "engine/platform/headless/script.h"

namespace eng {

class HeadlessBackend : public Backend {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    explicit HeadlessBackend(std::vector<ScriptEvent> script = {}) : script_(std::move(script)) {}

    double poll(Input& in) override;
    void render(Scene&) override {}
    void beginGui() override {}
    void endGui() override {}
    void present() override { ++frame_; }
    long long frame() const { return frame_; }

private:
    ScriptPlayer script_;
    long long frame_ = 0;
};

}  // namespace eng
