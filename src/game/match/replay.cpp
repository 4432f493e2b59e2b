/*
 * Samples the ball, players and referees into a ring after each step, cuts a clip from it a little
 * after a goal, and plays clips back on the match's own nodes. The step hook drives record, which
 * may keep a clip and ask for a replay; the render hook drives show, which starts that replay and
 * advances it by real time while the app is held. play saves the poses it will overwrite and skip
 * puts them back, so the two must stay paired. Slot 0 is the ball, 1 to 11 and 12 to 22 the teams,
 * 23 to 25 the referees.
 */
#include "game/match/replay.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/gui/layout.h"
#include "engine/gui/message_box.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/laws/ball.h"
#include "game/league/choices.h"
#include "game/league/screen_text.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/match/match_stats.h"
#include "game/match/scene_dressing.h"
#include "game/players/bplayer.h"

namespace gui = eng::gui;

namespace {

eng::Vec3 lerp(eng::Vec3 a, eng::Vec3 b, float t) { return a + (b - a) * t; }

// A slot's place, averaged over a few steps either side so that the camera glides.
eng::Vec3 steadyPlace(const ReplayClip& clip, std::size_t slot, double frame) {
    // Up to 17 samples, fewer near the clip's ends: at step 3 the window runs from 0 to 11, twelve
    // samples.
    constexpr int kReach = 8;
    const int n = static_cast<int>(clip.frames()), at = static_cast<int>(frame);
    eng::Vec3 sum;
    int count = 0;
    for (int i = std::max(0, at - kReach); i <= std::min(n - 1, at + kReach); ++i) {
        const ReplaySample& s = clip.frame(static_cast<std::size_t>(i))[slot];
        if (!s.present()) continue;
        sum = sum + s.position;
        ++count;
    }
    // A slot absent from the whole window gives the origin instead of dividing by zero.
    return count ? sum * (1.f / static_cast<float>(count)) : eng::Vec3{};
}

float aspect() {
    const eng::Screen& s = eng::screen();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 0;
}

// A parent is listed before its children, so restoring in list order sets a node before what hangs
// under it.
void saveTree(eng::Node* n, std::vector<std::pair<eng::Node*, eng::Node::SavedPose>>& out) {
    if (!n) return;
    out.emplace_back(n, n->savedPose());
    for (eng::Node* c : n->children()) saveTree(c, out);
}

// The table is built once but the language is read on each call, so a change of language takes
// effect without a rebuild.
const std::string& word(int entry) {
    static const TextTable t = pauseTexts();
    return t[static_cast<std::size_t>(std::clamp(TeamChoice::ilang, 0, 5))][static_cast<std::size_t>(entry)];
}

}  // namespace

// The clip must have at least one frame, since the last one is used as a bound for the lookup.
ReplayView replayView(const ReplayClip& clip, double frame, bool beside) {
    const eng::Vec3 ball = steadyPlace(clip, 0, frame);
    const float end = clip.goalEnd >= 0 ? 1.f : -1.f;
    // Slot 0 is the ball, so a focusSlot of 0 or less means nobody to follow. A scorer missing at
    // this frame also gives the view behind the net.
    const bool scorer = clip.focusSlot > 0 && static_cast<std::size_t>(clip.focusSlot) < clip.slots &&
                        clip.frame(std::min(static_cast<std::size_t>(frame), clip.frames() - 1))[clip.focusSlot].present();
    if (beside && scorer) {
        const eng::Vec3 man = steadyPlace(clip, static_cast<std::size_t>(clip.focusSlot), frame);
        // For a man at x 20, z 50 and the goal at the positive end, the camera stands at x 35, z
        // 45; at x 35 the limit holds it at 44.
        const float side = man.x >= 0 ? 1.f : -1.f;
        // From the nearer touchline, a little behind him, low: the run fills the picture.
        return {{std::clamp(man.x + side * 15, -44.f, 44.f), 4.5f, std::clamp(man.z - end * 5, -63.f, 63.f)},
                lerp(man, ball, 0.4f) + eng::Vec3{0, 1, 0}, 40};
    }
    // Behind the net, above the bar, a little to the ball's side, on a long lens: the far
    // stand stays mostly out of the picture, which keeps the frame as cheap as the match's.
    return {{std::clamp(ball.x * 0.3f, -9.f, 9.f), 11.f, end * 62}, ball + eng::Vec3{0, 0.5f, 0}, 30};
}

// A missing or inactive root still takes up its place with a default sample, so slot numbers mean
// the same in each frame.
void sampleCast(const ReplayCast& cast, std::vector<ReplaySample>& out) {
    out.assign(cast.roots.size(), ReplaySample{});
    for (std::size_t i = 0; i < cast.roots.size(); ++i) {
        const eng::Node* n = cast.roots[i];
        if (!n || n->destroyed() || !n->activeInHierarchy()) continue;
        const eng::Node::SavedPose p = n->savedPose();
        ReplaySample& s = out[i];
        s.position = p.position;
        // While a pose is pending, the rotation field carries sourceIn in x, y and z, with w
        // unused; showFrame unpacks it the same way.
        s.rotation = p.pending ? eng::Quat{p.sourceIn.x, p.sourceIn.y, p.sourceIn.z, 0} : p.rotation;
        s.source = p.source;
        s.pending = p.pending;
        if (const eng::Animator* a = cast.figures[i]) {
            s.animState = static_cast<std::int16_t>(a->stateIndex());
            s.animTime = a->normalizedTime();
        }
    }
}

// Frame 10.25 puts a node a quarter of the way from its place at step 10 to that at step 11.
// Rotation is not blended: it stays as at step 10.
void showFrame(const ReplayClip& clip, double frame, const ReplayCast& cast) {
    if (clip.frames() == 0) return;
    // At the last step i1 equals i0, so the blend stays inside the clip.
    frame = std::clamp(frame, 0.0, static_cast<double>(clip.frames() - 1));
    const std::size_t i0 = static_cast<std::size_t>(frame), i1 = std::min(i0 + 1, clip.frames() - 1);
    const float a = static_cast<float>(frame - static_cast<double>(i0));
    const auto f0 = clip.frame(i0), f1 = clip.frame(i1);
    for (std::size_t slot = 0; slot < std::min(clip.slots, cast.roots.size()); ++slot) {
        const ReplaySample &s0 = f0[slot], &s1 = f1[slot];
        eng::Node* n = cast.roots[slot];
        if (!s0.present() || !n) continue;
        eng::Node::SavedPose p;
        p.position = s1.present() ? lerp(s0.position, s1.position, a) : s0.position;
        p.rotation = s0.rotation;
        p.sourceIn = {s0.rotation.x, s0.rotation.y, s0.rotation.z};
        p.source = s0.source;
        p.pending = s0.pending;
        n->restorePose(p);
        if (eng::Animator* fig = cast.figures[slot]; fig && s0.animState >= 0) {
            float t = s0.animTime;
            // A time that falls, say from 0.9 to 0.1, means the animation began again. Blending
            // would play it backwards, so it waits at 0.9 for the next step.
            if (s1.animState == s0.animState && s1.animTime >= s0.animTime) t += (s1.animTime - s0.animTime) * a;
            fig->showPose(s0.animState, t);
        }
    }
}

gui::Rect replayButtonRect(const gui::MessageBox::Layout& l) {
    return {l.button1.x, l.panel.y + l.panel.h + l.button1.h * 0.4f, l.button2.x + l.button2.w - l.button1.x, l.button1.h};
}

// The hooks are added once, because a second set would record each step twice. They look up
// Replay::instance at each call and so do nothing while there is none.
void installReplayHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    eng::frameHooks().afterStep.emplace_back([](eng::Scene& s) {
        if (Replay::instance && Replay::recording) Replay::instance->record(s);
    });
    eng::frameHooks().beforeRender.emplace_back([](eng::Scene&) {
        if (Replay::instance) Replay::instance->show();
    });
}

void Replay::awake() {
    instance = this;
    installReplayHooks();
    // The second half keeps the highlights of the first.
    if (GameManager::halftime == 0) goals.clear();
}

void Replay::onDestroy() {
    // A goal just before the half ends still makes its clip.
    if (tail_ >= 0 && recording) keepClip();
    // The scene goes: no pause to come back to.
    fromPause_ = false;
    // Must come while the saved nodes still exist; it also gives up the hold taken in this
    // object's name.
    skip();
    if (instance == this) instance = nullptr;
}

ReplayCast Replay::cast() const {
    ReplayCast c;
    c.roots.assign(kReplaySlots, nullptr);
    c.figures.assign(kReplaySlots, nullptr);
    const GameManager* gm = GameManager::instance;
    if (!gm) return c;
    c.roots[0] = gm->ball;
    std::size_t slot = 1;
    for (const auto* roster : {&GameManager::team1Players, &GameManager::team2Players, &GameManager::referees}) {
        const std::size_t size = roster == &GameManager::referees ? 3 : 11;
        // The slot moves on for a missing player too, so the first man of team 2 is slot 12
        // however short team 1 is.
        for (std::size_t k = 0; k < size; ++k, ++slot) {
            const BPlayer* p = k < roster->size() ? (*roster)[k] : nullptr;
            if (!p || !p->node) continue;
            c.roots[slot] = p->node;
            c.figures[slot] = p->animator;
        }
    }
    return c;
}

void Replay::record(eng::Scene&) {
    // Looked up again each step until there is a ball, then kept.
    if (live_.roots.empty() || !live_.roots[0]) live_ = cast();
    sampleCast(live_, scratch_);
    ring.push(scratch_);
    const int scored = static_cast<int>(MatchStats::goals.size());
    // The first step only takes the tally as its base, so goals already on it start no clip.
    if (lastGoals_ < 0) lastGoals_ = scored;
    if (scored > lastGoals_) {
        tail_ = static_cast<int>(kReplayAfter);
        // With lastscorer 1 and lastPlayerTouched 4 this is 1 + 11 + 4 = 16, where cast() puts
        // entry 4 of team2Players.
        focus_ = 1 + (Ball::lastscorer == 0 ? 0 : 11) + std::clamp(Ball::lastPlayerTouched, 0, 10);
        goalEnd_ = live_.roots[0] && live_.roots[0]->localPosition.z < 0 ? -1 : 1;
    }
    lastGoals_ = scored;
    // A negative tail_ means no clip is due. Were kReplayAfter 3, the goal's step and the next two
    // would return here and the third step after the goal would cut the clip. Another goal
    // meanwhile restarts the count.
    if (tail_ < 0 || tail_-- > 0) return;
    keepClip();
    startPending_ = autoplay;
}

void Replay::keepClip() {
    tail_ = -1;
    latest_ = ring.last(kReplayBefore + kReplayAfter);
    latest_->focusSlot = focus_;
    latest_->goalEnd = goalEnd_;
    // latest_ is already replaced, so a goal beyond the limit can still be replayed; only the
    // highlights stop growing.
    if (goals.size() >= kMaxHighlights) return;
    Highlight h{*latest_, std::vector<Highlight::Look>(kReplaySlots)};
    // The cast the ring was filled from: the director may already be gone with its scene.
    for (std::size_t i = 1; i < std::min(kReplaySlots, live_.roots.size()); ++i)
        if (live_.roots[i])
            if (const auto* skin = live_.roots[i]->getInChildren<eng::MeshRenderer>()) h.looks[i] = {skin->mesh, skin->materials};
    goals.push_back(std::move(h));
}

void Replay::show() {
    if (startPending_ && !playing() && latest_) {
        // This frame's steps are drawn as they left the match; the replay shows from the next.
        startPending_ = false;
        // The count of kept goals picks the view: the first goal is seen from behind the net, the
        // second from beside the scorer, and so on until the list is full.
        return play(*latest_, goals.size() % 2 == 0, false);
    }
    if (!playing()) return;
    const double real = eng::clock().realtime();
    // Real time, since the held clock would leave the replay standing still.
    elapsed_ += real - lastReal_;
    lastReal_ = real;
    // Seconds over the step's length give a fractional step: were a step 0.02 s, half a second
    // would be step 25.
    const double frame = elapsed_ / eng::Clock::kStep;
    if (frame >= static_cast<double>(clip_->frames() - 1)) return skip();
    showFrame(*clip_, frame, live_);
    if (camera_) {
        const ReplayView v = replayView(*clip_, frame, beside_);
        camera_->setPosition(v.position);
        camera_->lookAt(v.target);
        if (auto* c = camera_->get<eng::Camera>()) c->fieldOfView = CameraScript::fieldOfViewFor(v.fieldOfView, aspect());
    }
}

void Replay::saveLive() {
    saved_.clear();
    // Taken afresh, so that the nodes showFrame moves are the very ones saved here.
    live_ = cast();
    for (eng::Node* n : live_.roots) saveTree(n, saved_);
    camera_ = node->scene()->findWithTag("stadiumCamera");
    saveTree(camera_, saved_);
    if (auto* c = camera_ ? camera_->get<eng::Camera>() : nullptr) liveFieldOfView_ = c->fieldOfView;
    if (const GameManager* gm = GameManager::instance)
        for (MarkScript* m : {gm->mark1a, gm->mark1c, gm->mark2a, gm->mark2c})
            if (m) {
                // Saved before the move below, or restoreLive would bring the ring back to its
                // hiding place.
                saveTree(m->node, saved_);
                // The rings are the live match's.
                m->node->setPosition({0, -100, 0});
            }
}

void Replay::restoreLive() {
    for (auto& [n, pose] : saved_) n->restorePose(pose);
    saved_.clear();
    if (auto* c = camera_ ? camera_->get<eng::Camera>() : nullptr) c->fieldOfView = liveFieldOfView_;
}

void Replay::play(const ReplayClip& clip, bool beside, bool fromPause) {
    // A second play during a replay would save the replay's poses as the live ones.
    if (playing() || clip.frames() < 2) return;
    saveLive();
    // Only a pointer is kept, so the clip must stay where it is until skip. The hold below stops
    // the steps in which record could replace it.
    clip_ = &clip;
    beside_ = beside;
    fromPause_ = fromPause;
    elapsed_ = 0;
    lastReal_ = eng::clock().realtime();
    // A pad button still down from before counts as old until it is let go.
    padWasDown_ = true;
    skipArmed_ = false;
    eng::App::setHeld(this, true);
    ELOG_DEBUG("replay of {} steps from frame {}", clip.frames(), eng::clock().frameCount());
}

// The one way out of a replay, for its natural end in show as well as for a press.
void Replay::skip() {
    if (!playing()) return;
    restoreLive();
    clip_ = nullptr;
    eng::App::setHeld(this, false);
    if (fromPause_ && GameManager::instance) GameManager::instance->openPause();
}

bool anyPress(bool& padWasDown) {
    const eng::Input& in = eng::input();
    bool pad = false;
    for (eng::Button b : {eng::Button::Fire1, eng::Button::Fire2, eng::Button::Jump, eng::Button::Start})
        pad = pad || in.button(b);
    // The four buttons count as one: pressing a second while the first is down is no new press.
    const bool padPressed = pad && !padWasDown;
    padWasDown = pad;
    if (padPressed) return true;
    for (int k = 1; k < static_cast<int>(eng::Key::Count); ++k)
        if (static_cast<eng::Key>(k) != eng::Key::F11 && in.keyDown(static_cast<eng::Key>(k))) return true;
    return std::any_of(in.pointers().begin(), in.pointers().end(), [](const eng::Pointer& p) { return p.pressed; });
}

bool Replay::skipPressed() {
    // Asked before the armed test, so that padWasDown_ is current even on the pass whose press is
    // dropped.
    const bool pressed = anyPress(padWasDown_);
    // The press that started the replay is not the one that skips it.
    const bool armed = skipArmed_;
    skipArmed_ = true;
    return armed && pressed;
}

void Replay::onGUI() {
    const int W = eng::screen().width, H = eng::screen().height;
    // The longer side goes first, so a turned screen keeps its scale.
    const float s = gui::layoutScale(std::max(W, H), std::min(W, H));
    const int font = std::clamp(gui::deviceSizeClass(W, H), 0, gui::kFonts - 1);
    if (playing()) {
        // Comes before the drawing test, so a press also ends a replay that is not being drawn.
        if (skipPressed()) return skip();
        if (!gui::drawing()) return;
        const std::string& w = word(kReplay);
        const gui::Style st = gui::makeStyle(font, gui::Align::Center, gui::white);
        const float tw = gui::textWidth(w, st), th = gui::fontPixels(font);
        // Under the menu button: the top's middle is the goal's banner.
        const gui::Rect menu = GameManager::instance ? GameManager::instance->menuButtonRect() : gui::Rect{10 * s, 10 * s, 0, 0};
        // The text gets its own height as margin at each end: 80 wide and 20 high makes a box of
        // 120 by 36.
        const gui::Rect box{menu.x, menu.y + menu.h + 12 * s, tw + 2 * th, th * 1.8f};
        gui::fillRect(box, {0.6f, 0.05f, 0.05f, 0.8f}, th * 0.4f);
        gui::label(box, w, st);
        return;
    }
    // The pause after a goal offers the last one again.
    GameManager* gm = GameManager::instance;
    // With no clip of its own yet, a second half offers the last highlight kept from the first.
    const ReplayClip* last = latest_ ? &*latest_ : goals.empty() ? nullptr : &goals.back().clip;
    if (!gm || !gm->pauseBox || !gm->pauseBox->isVisible() || gm->askingToLeave || !last) return;
    gui::ModalScope scope(gm->pauseBox);
    if (gui::button(replayButtonRect(gm->pauseBox->layout()), nullptr, word(kReplay))) {
        // play takes its hold before resumeMatch drops the manager's, so the app is not let go
        // between them. The last argument makes skip open the pause again.
        play(*last, goals.size() % 2 == 0, true);
        gm->resumeMatch();
    }
}
