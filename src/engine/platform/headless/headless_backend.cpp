#include "engine/platform/headless/headless_backend.h"

#include "engine/scene/scene_manager.h"

namespace eng {

double HeadlessBackend::poll(Input& in) {
    for (; next_ < script_.size() && script_[next_].frame <= frame_; ++next_) {
        const ScriptEvent& e = script_[next_];
        switch (e.kind) {
            case ScriptEvent::Kind::Down: in.pointerEvent(0, e.x, e.y, true); break;
            case ScriptEvent::Kind::Up: in.pointerEvent(0, e.x, e.y, false); break;
            case ScriptEvent::Kind::Key: in.keyEvent(e.key, e.down); in.lastDevice = Device::Keyboard; break;
            case ScriptEvent::Kind::Axis: in.setAxis(e.axis, e.value); in.lastDevice = Device::Pad; break;
            case ScriptEvent::Kind::Button: in.buttonEvent(e.button, e.down); in.lastDevice = Device::Pad; break;
            case ScriptEvent::Kind::Pause: App::setPaused(true); break;
            case ScriptEvent::Kind::Resume: App::setPaused(false); break;
            case ScriptEvent::Kind::Quit: quit(); break;
        }
    }
    return kFrame;
}

}  // namespace eng
