#pragma once
// The instant replay: the match's drawing recorded step by step into a ring; a goal's last
// seconds are copied out into a clip, played again from a camera of their own during the
// celebration (or from the pause after a goal) while the match stands, and kept for the
// highlights at full time.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/gui/message_box.h"
#include "engine/render/components.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/match/replay_buffer.h"

namespace eng {
class Scene;
class Animator;
}

// Slot 0 is the ball, then team 1's numbers 0..10, team 2's, and the officials.
inline constexpr std::size_t kReplaySlots = 1 + 22 + 3;
inline constexpr std::size_t kReplayRingFrames = 500;  // 10 s of physics steps
inline constexpr std::size_t kReplayBefore = 450;      // steps of a clip before the goal
inline constexpr std::size_t kReplayAfter = 50;        // and after it
inline constexpr std::size_t kMaxHighlights = 10;

// The nodes a slot's samples go to.
struct ReplayCast {
    std::vector<eng::Node*> roots;        // one per slot; null where nobody is
    std::vector<eng::Animator*> figures;  // the animation player of each slot's figure
};

// A goal kept for the highlights: its clip, and how each slot's figure was dressed.
struct Highlight {
    struct Look {
        eng::MeshRef mesh;
        std::vector<eng::Material> materials;
    };
    ReplayClip clip;
    std::vector<Look> looks;  // one per slot; empty for the ball and the empty ones
};

// Where the camera stands and looks on frame f of a clip: behind the goal, or (beside)
// level with the scorer's run, from the touchline's side.
struct ReplayView {
    eng::Vec3 position, target;
    float fieldOfView = 40;  // vertical, degrees: narrower than the match's, as a long lens
};
ReplayView replayView(const ReplayClip& clip, double frame, bool beside);

// The samples of one step from the cast: read only, nothing of a node is worked out anew.
void sampleCast(const ReplayCast& cast, std::vector<ReplaySample>& out);
// Puts frame `frame` (fractional: places in between are interpolated) on the cast.
void showFrame(const ReplayClip& clip, double frame, const ReplayCast& cast);

class Replay : public eng::ComponentOf<Replay> {
public:
    inline static Replay* instance = nullptr;
    // Recording (off in the headless commands: they watch nothing), and the replay at each
    // goal: only for a person at the game, not where the match must keep the seed's frames
    // (watched, or stepped by a test).
    inline static bool recording = true;
    inline static bool autoplay = false;
    // This match's goals, oldest first, for the highlights.
    inline static std::vector<Highlight> goals;

    ReplayBuffer ring{kReplaySlots, kReplayRingFrames};

    void awake() override;
    void onGUI() override;
    void onDestroy() override;

    // After each physics step.
    void record(eng::Scene& s);
    // Before each frame is drawn, paused ones too.
    void show();
    // Plays a clip now, holding the match; fromPause: the pause comes back after it.
    void play(const ReplayClip& clip, bool beside, bool fromPause);
    void skip();
    bool playing() const { return clip_ != nullptr; }
    // Seconds into the replay under way.
    double elapsed() const { return elapsed_; }

private:
    ReplayCast cast() const;
    // Copies the goal's clip out of the ring.
    void keepClip();
    void saveLive();
    void restoreLive();
    bool skipPressed();

    std::vector<ReplaySample> scratch_;
    std::optional<ReplayClip> latest_;  // this half's last goal
    int focus_ = -1, goalEnd_ = 1;
    eng::Node* camera_ = nullptr;
    float liveFieldOfView_ = 0;
    bool skipArmed_ = false;
    int lastGoals_ = -1;
    int tail_ = -1;  // steps still to record after a goal; -1: none under way
    bool startPending_ = false;
    const ReplayClip* clip_ = nullptr;
    bool beside_ = false, fromPause_ = false;
    double elapsed_ = 0, lastReal_ = 0;
    bool padWasDown_ = true;
    ReplayCast live_;
    std::vector<std::pair<eng::Node*, eng::Node::SavedPose>> saved_;
};

// The pause's "replay" button, under its box.
eng::gui::Rect replayButtonRect(const eng::gui::MessageBox::Layout& box);

// A tap, a click, a key (F11 aside) or a pad button went down this frame; padWasDown keeps
// the pad's buttons from one frame to the next.
bool anyPress(bool& padWasDown);

// Adds the recording and the drawing to the frame loop once.
void installReplayHooks();
