/*
 * Puts a kitted figure on a screen and aims a camera at it. buildFigureStage creates the figure, a
 * light and a camera; start dresses the figure from the TeamSelection names, and update alternates
 * rests with random actions. The owning screen calls frameFigure with the box from figureBox
 * before it renders the camera.
 */
#include "game/screens/menu_player.h"

#include <cmath>

#include "content/humanoid/figure.h"
#include "content/images/kits.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/gui/layout.h"
#include "engine/scene/scene.h"
#include "game/league/saved_progress.h"
#include "game/screens/team_selection.h"
#include "game/ui/screen_kit.h"

namespace {
constexpr float kFov = 20;
constexpr float kFigureHeight = 1.95f;  // the tallest pose, with a little air above the head
}  // namespace

void MenuPlayer::start() {
    if (!skin) skin = node->get<eng::MeshRenderer>();
    const std::string& team = oppo ? TeamSelection::team2 : TeamSelection::team1;
    if (skin) {
        auto dress = [&](int slot, const std::string& path) {
            // A texture that fails to load leaves the slot with the material it already had.
            if (auto t = eng::loadTexture(path)) skin->material(slot).mainTexture = t;
        };
        for (int slot = 1; slot <= 4; ++slot) dress(slot, content::teamShirtPath(team));
        dress(5, content::teamShortsPath(team));
        dress(6, oppo ? "Quelborn/Shoe/3_Shoe" : "Quelborn/Shoe/5_Shoe");
        dress(7, content::teamSocksPath(team));
    }
    at = static_cast<float>(eng::time::now()) + 0.2f;
    // update writes this position back each frame, so an owner must place the figure before start
    // runs; a later move is lost.
    pos = node->localPosition;
}

void MenuPlayer::update() {
    auto* anim = node->get<eng::Animator>();
    if (anim && eng::time::now() > at && anim->normalizedTime() >= 1 && !anim->isBlending()) {
        // Even counts rest and odd counts act, so the first change, at n = 0, is to a rest. After
        // "fall" the rest is "stand", otherwise "still".
        const int n = nanim++;
        if (n % 2 == 1) {
            oa = anims[static_cast<std::size_t>(eng::rng().randInt(0, 7))];
            anim->crossFade(oa, 0.2f);
        } else {
            anim->crossFade(oa == "fall" ? "stand" : "still", 0.2f);
        }
    }
    node->localPosition = pos;
}

// The division is between integers: 1920 x 1080 gives 4.45, 2400 x 1080 gives 8.9, and a portrait
// window gives 0.
float figureX(int width, int height) { return height > 0 ? static_cast<float>(width / height) * 4.45f : 0.0f; }

FigureStage buildFigureStage(eng::Scene& s, bool oppo) {
    FigureStage st;
    eng::Node* f = content::buildFigure(s, content::FigureKind::Menu, oppo ? 4 : 1);
    f->name = "MenuPlayer";
    st.player = f->add<MenuPlayer>();
    st.player->oppo = oppo;
    st.player->skin = f->get<eng::MeshRenderer>();

    eng::Node* sun = s.createNode("Sun");
    sun->setLocalEulerAngles({40, 30, 0});
    auto* light = sun->add<eng::Light>();
    light->shadows = read(kShadow) == 1 ? eng::Light::Shadows::Soft : eng::Light::Shadows::None;

    eng::Node* cam = s.createNode("objCamera");
    st.camera = cam->add<eng::Camera>();
    st.camera->fieldOfView = kFov;
    // The camera draws when the screen asks for it, and it keeps the colours already there so that
    // the backdrop stays visible.
    st.camera->autoRender = false;
    st.camera->clearsColor = false;
    st.camera->farPlane = 200;
    return st;
}

void frameFigure(eng::Camera& camera, eng::Vec3 figure, eng::gui::Rect box) {
    const float W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    if (W <= 0 || H <= 0 || box.h <= 0) return;
    const float ppm = box.h / kFigureHeight;
    const float feet = box.y + box.h;
    // The camera shifts opposite to the box: a box right of centre moves it left. Screen y grows
    // downwards, so feet below the centre raise it. With H = 1080 and a box 585 high, ppm is 300
    // and dist is 1.8 / tan(10°), about 10.2.
    const float cx = figure.x - (box.x + box.w / 2 - W / 2) / ppm;
    const float cy = figure.y + (feet - H / 2) / ppm;
    const float dist = (H / 2) / ppm / std::tan(kFov * 0.5f * eng::kDeg2Rad);
    camera.node->localPosition = {cx, cy, figure.z - dist};
    camera.node->setLocalEulerAngles({0, 0, 0});
}

eng::gui::Rect figureBox(eng::gui::Rect portrait) {
    const int W = eng::screen().width, H = eng::screen().height;
    if (portraitScreen()) return portraitBox(portrait.x, portrait.y, portrait.w, portrait.h);
    const eng::gui::Rect fr = eng::gui::designFrame(W, H);
    const float s = eng::gui::layoutScale(W, H);
    return {fr.x + 1000 * s, fr.y + 220 * s, 260 * s, 580 * s};
}
