/*
 * Plays the stored goal clips one after another in a scene of their own. buildHighlights makes the
 * stadium, camera, ball and figures once, and HighlightsReel reuses that cast for each clip in
 * Replay::goals. An update handles input, dresses the cast when a clip begins, turns elapsed time
 * into a clip frame, and poses the cast before placing the camera. Moving on goes through next,
 * which resets the clip state and loads FullTime once the goals run out.
 */
#include "game/match/highlights.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/humanoid/figure.h"
#include "content/images/images.h"
#include "content/meshes/primitives.h"
#include "content/stadium/stadium.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/gui/layout.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/laws/ball.h"
#include "game/league/choices.h"
#include "game/league/screen_text.h"
#include "game/match/camera_script.h"

namespace gui = eng::gui;

namespace {

// The figure each slot had in the match: the goalkeepers and officials of their own kind,
// the outfield players of the template their number was made from.
struct SlotFigure {
    content::FigureKind kind;
    int look;
};
// Slot 0 is the ball and must not be passed, as slot - 1 would wrap. Slots 1-11 are team 0 and
// 12-22 team 1: slot 14 gives team 1, number 2, look (2 + 3) % 10 = 5, the same template
// GameManager::createSide picks.
SlotFigure figureOf(std::size_t slot) {
    if (slot > 22) return slot == 23 ? SlotFigure{content::FigureKind::Referee, 5} : SlotFigure{content::FigureKind::Assistant, 7};
    const int team = static_cast<int>((slot - 1) / 11), number = static_cast<int>((slot - 1) % 11);
    if (number == 0) return {content::FigureKind::Goalkeeper, 3};
    return {content::FigureKind::Outfield, team == 0 ? number - 1 : (number + 3) % 10};
}

eng::MeshRef ballMesh() {
    // Built on the first call and shared by later ones.
    static eng::MeshRef m = [] {
        auto mesh = std::make_shared<eng::Mesh>();
        content::addSphere(*mesh, {0, 0, 0}, Ball::restHeight, 16, 10);
        return mesh;
    }();
    return m;
}

void buildHighlights(eng::Scene& s) {
    content::registerContentImages();
    content::buildStadium(s);
    auto* reel = s.createNode("Highlights")->add<HighlightsReel>();
    eng::Node* cam = s.createNode("HighlightsCamera");
    auto* camera = cam->add<eng::Camera>();
    camera->fieldOfView = 52;
    camera->farPlane = 600;
    reel->camera = cam;
    reel->cast.roots.assign(kReplaySlots, nullptr);
    reel->cast.figures.assign(kReplaySlots, nullptr);
    eng::Node* ball = s.createNode("Ball");
    ball->add<eng::MeshRenderer>()->mesh = ballMesh();
    reel->cast.roots[0] = ball;
    for (std::size_t slot = 1; slot < kReplaySlots; ++slot) {
        eng::Node* root = s.createNode("slot" + std::to_string(slot));
        const SlotFigure f = figureOf(slot);
        eng::Node* figure = content::buildFigure(s, f.kind, f.look, root);
        auto* anim = figure->get<eng::Animator>();
        // The clips pose it; its own clock must not.
        if (anim) anim->setOn(false);
        // Parked far below the pitch until a clip frame places it.
        root->localPosition = {0, -100, 0};
        reel->cast.roots[slot] = root;
        // Stays null for a figure without an animator, as figures[0] does for the ball.
        reel->cast.figures[slot] = anim;
    }
}

const bool kRegistered = eng::registerScene("Highlights", buildHighlights);

}  // namespace

// A slot with no recorded mesh keeps its old skin, so the second loop sinks all the figures,
// dressed or not, before the clip places those it has.
void HighlightsReel::dress(const Highlight& h) {
    for (std::size_t slot = 1; slot < cast.roots.size() && slot < h.looks.size(); ++slot) {
        eng::Node* root = cast.roots[slot];
        const Highlight::Look& look = h.looks[slot];
        auto* skin = root ? root->getInChildren<eng::MeshRenderer>() : nullptr;
        if (!skin || !look.mesh) continue;
        skin->mesh = look.mesh;
        skin->materials = look.materials;
    }
    // Nobody who was not there stands in the picture.
    for (std::size_t slot = 1; slot < cast.roots.size(); ++slot)
        if (cast.roots[slot]) cast.roots[slot]->localPosition = {0, -100, 0};
}

void HighlightsReel::next() {
    ++index_;
    dressed_ = false;
    elapsed_ = 0;
    // The load must be asked for only once, so gone_ latches here and update stops on it.
    if (index_ >= Replay::goals.size() && !gone_) {
        gone_ = true;
        eng::loadScene("FullTime");
    }
}

void HighlightsReel::update() {
    if (gone_) return;
    if (eng::input().keyDown(eng::Key::Escape)) {
        // next adds one more, leaving index_ past the end, which its >= test accepts.
        index_ = Replay::goals.size();
        return next();
    }
    if (anyPress(padWasDown_)) return next();
    // Guards the indexing below; with no goals the reel leaves on its first update.
    if (index_ >= Replay::goals.size()) return next();
    const Highlight& h = Replay::goals[index_];
    if (!dressed_) {
        dress(h);
        dressed_ = true;
    }
    elapsed_ += eng::time::deltaTime();
    // Fractional on purpose: 2.5 steps of elapsed time is frame 2.5.
    const double frame = elapsed_ / eng::Clock::kStep;
    // A clip of 100 frames ends at frame 99. An empty one compares with -1 and is skipped at once.
    if (frame >= static_cast<double>(h.clip.frames()) - 1) return next();
    showFrame(h.clip, frame, cast);
    if (!camera) return;
    // Goal by goal from behind the net, then beside the scorer.
    const ReplayView v = replayView(h.clip, frame, index_ % 2 == 1);
    camera->setPosition(v.position);
    camera->lookAt(v.target);
    if (auto* c = camera->get<eng::Camera>()) {
        const eng::Screen& sc = eng::screen();
        // A zero screen height passes 0 as the aspect instead of dividing by it.
        c->fieldOfView = CameraScript::fieldOfViewFor(v.fieldOfView, sc.height > 0 ? static_cast<float>(sc.width) / static_cast<float>(sc.height) : 0);
    }
}

void HighlightsReel::onGUI() {
    // After the last goal index_ is out of range and the banner would count past the total.
    if (!gui::drawing() || index_ >= Replay::goals.size()) return;
    const int W = eng::screen().width, H = eng::screen().height;
    const float s = gui::layoutScale(std::max(W, H), std::min(W, H));
    const int font = std::clamp(gui::deviceSizeClass(W, H), 0, gui::kFonts - 1);
    const std::string w = pauseTexts()[static_cast<std::size_t>(std::clamp(TeamChoice::ilang, 0, 5))][kHighlights] +
                          "  " + std::to_string(index_ + 1) + "/" + std::to_string(Replay::goals.size());
    const gui::Style st = gui::makeStyle(font, gui::Align::Center, gui::white);
    const float tw = gui::textWidth(w, st), th = gui::fontPixels(font);
    // One font height of padding on each side: text 100 wide at height 20 gets a box 140 by 36.
    const gui::Rect box{eng::screen().insets.left + 20 * s, eng::screen().insets.top + 20 * s, tw + 2 * th, th * 1.8f};
    gui::fillRect(box, {0.6f, 0.05f, 0.05f, 0.8f}, th * 0.4f);
    gui::label(box, w, st);
}
