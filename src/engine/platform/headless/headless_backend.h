#pragma once
// The back end with no window, GPU or sound: a simulated clock of 1/60 s per frame,
// input from a script (its keys bound as on the desktop), and optionally a recording
// of that input.
#include <vector>

#include "engine/core/app.h"
#include "engine/platform/headless/script.h"
#include "engine/platform/headless/script_recorder.h"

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
    // Input from outside the script (a client steering the match as it runs): applied at
    // once and, an axis or a button, held from then on as a scripted one is.
    void play(const ScriptEvent& e, Input& in) {
        script_.play(e, in);
        script_.hold(in);
    }
    ScriptRecorder* recorder = nullptr;

private:
    ScriptPlayer script_;
    long long frame_ = 0;
};

}  // namespace eng
