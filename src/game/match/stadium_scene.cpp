// The match scene "stadium1": the stadium, the camera, the ball, the person templates,
// the director, the markers, the message box and the pause's box, the touch controls.
#include <algorithm>
#include <memory>
#include <string>

#include "content/humanoid/figure.h"
#include "content/images/glyphs.h"
#include "content/images/images.h"
#include "content/meshes/primitives.h"
#include "content/sounds/sound_bank.h"
#include "content/stadium/stadium.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/gui/message_box.h"
#include "engine/input/touch_controls.h"
#include "engine/physics/ball_body.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "engine/scene/scene_manager.h"
#include "game/agents/field_player.h"
#include "game/agents/goal_player.h"
#include "game/agents/main_referee_player.h"
#include "game/agents/side_referee_player.h"
#include "game/laws/ball.h"
#include "game/laws/cage_goal.h"
#include "game/league/choices.h"
#include "game/league/screen_text.h"
#include "game/match/camera_script.h"
#include "game/match/game_manager.h"
#include "game/match/replay.h"
#include "game/match/scene_dressing.h"
#include "game/ui/ads.h"

namespace {

// Built on the first call and shared from then on. The radius is the ball's rest height, so a ball
// placed at that height just touches the ground at y = 0.
eng::MeshRef ballMesh() {
    static eng::MeshRef m = [] {
        auto mesh = std::make_shared<eng::Mesh>();
        content::addSphere(*mesh, {0, 0, 0}, Ball::restHeight, 16, 10);
        // A blur of a few texels in the shadow map.
        mesh->caster = std::make_shared<eng::Mesh>();
        content::addSphere(*mesh->caster, {0, 0, 0}, Ball::restHeight, 8, 5);
        return mesh;
    }();
    return m;
}

// A flat disc 0.02 high, one mesh for all the markers; what tells them apart is set on each
// renderer.
eng::MeshRef markerMesh() {
    static eng::MeshRef m = [] {
        auto mesh = std::make_shared<eng::Mesh>();
        content::addCylinder(*mesh, {0, 0, 0}, {0, 0.02f, 0}, 0.9f, 0.9f, 24);
        return mesh;
    }();
    return m;
}

// A person template: its kind's component and mover on the root, the figure below it.
template <class Kind>
eng::Node* personTemplate(eng::Scene& s, const std::string& name, content::FigureKind figure, int look) {
    // A template is the pattern for people and not a person on the pitch; GameManager is handed
    // these nodes in buildMatchScene.
    eng::Node* t = s.createTemplate(name);
    t->add<Kind>();
    auto* mover = t->add<eng::CharacterMover>();
    mover->radius = 0.35f;
    mover->height = 1.8f;
    // Half the height of 1.8, so that the mover's lower end is at the root's origin, between the
    // feet. Change the height and this must follow.
    mover->center = {0, 0.9f, 0};
    content::buildFigure(s, figure, look, t);
    return t;
}

// Leaves the ball's popupBox unset, as the box does not exist yet; buildMatchScene fills it in
// once the box has been made.
eng::Node* buildBall(eng::Scene& s) {
    const content::SoundBank& sb = content::soundBank();
    eng::Node* n = s.createNode("Ball");
    n->tag = "ball";
    n->localPosition = {0, Ball::restHeight, 0};
    n->add<eng::BallBody>();
    auto* r = n->add<eng::MeshRenderer>();
    r->mesh = ballMesh();
    auto* b = n->add<Ball>();
    b->poteauClip = sb.poteauClip;
    b->adClip = sb.adClip;
    b->siffletClip = sb.siffletClip;
    b->desaprobClip = sb.desaprobClip;
    b->passClip = sb.passClip;
    b->shootClip = sb.shootClip;
    return n;
}

MarkScript* buildMarker(eng::Scene& s, const char* name, float r, float g, float b) {
    eng::Node* n = s.createNode(name);
    // Starts far below the pitch, out of sight, since its script has no target at this point.
    n->localPosition = {0, -100, 0};
    auto* m = n->add<eng::MeshRenderer>();
    m->mesh = markerMesh();
    m->unlit = true;
    m->castShadows = false;
    // The colour goes on the renderer's material, because the mesh is shared by all four markers.
    m->material(0).color[0] = r;
    m->material(0).color[1] = g;
    m->material(0).color[2] = b;
    return n->add<MarkScript>();
}

// The order matters. The stadium comes first, because the goals, the sun, the advertising boards
// and the fog settings are looked up in the scene further down. GameManager is made early and its
// fields are filled as the things they point to come into being. The boxes and the replay are
// created in the order in which they must be drawn.
void buildMatchScene(eng::Scene& s) {
    // Comes before everything below that loads a texture by its name.
    content::registerContentImages();
    content::buildStadium(s);
    const content::SoundBank& sb = content::soundBank();

    eng::Node* cam = s.createNode("StadiumCamera");
    cam->tag = "stadiumCamera";
    auto* camera = cam->add<eng::Camera>();
    camera->fieldOfView = 52;  // wide enough to see the team-mates a pass can reach
    camera->farPlane = 600;
    cam->add<CameraScript>();

    eng::Node* ball = buildBall(s);
    // The goals are found by name, and one that the stadium lacks is passed over.
    for (const char* name : {"goal0", "goal1"})
        if (eng::Node* goal = s.find(name)) goal->add<CageGoalScipt>()->butClip = sb.butClip;

    eng::Node* director = s.createNode("GameManager");
    director->localPosition = {0, 2, 0};
    auto* gm = director->add<GameManager>();
    // Shares the director's node and is handed to GameManager below; only looping is set here, and
    // no clip.
    auto* crowd = director->add<eng::AudioSource>();
    crowd->loop = true;
    // Ten outfield templates, the goalkeeper having one of his own below. The index serves as the
    // name's number, the figure's look and the place in gm->fieldPlayer, so the three stay in
    // step.
    for (int i = 0; i < 10; ++i) {
        eng::Node* t = personTemplate<FieldPlayer>(s, "fieldPlayer" + std::to_string(i), content::FigureKind::Outfield, i);
        // Opponents inside this volume may make a dribbler feint.
        auto* zone = s.createNode("turnZone", t)->add<eng::SphereCollider>();
        // A trigger reports what enters it without pushing it away; a solid sphere of this size
        // would keep players from reaching each other.
        zone->isTrigger = true;
        zone->radius = 2.75f;
        // At the middle of a 1.8 body. With the centre 0.9 up, the radius of 2.75 reaches about
        // 2.6 at ground level, the root of 2.75² - 0.9².
        zone->center = {0, 0.9f, 0};
        gm->fieldPlayer[i] = t;
    }
    gm->goalPlayer = personTemplate<GoalPlayer>(s, "goalPlayer", content::FigureKind::Goalkeeper, 3);
    gm->mainrefobject = personTemplate<MainRefereePlayer>(s, "mainref", content::FigureKind::Referee, 5);
    gm->siderefobject = personTemplate<SideRefereePlayer>(s, "sideref", content::FigureKind::Assistant, 7);
    gm->ball = ball;
    // Without a node called Sun the light keeps the value GameManager gave it.
    if (eng::Node* sun = s.find("Sun")) gm->light = sun->get<eng::Light>();
    gm->siffletClip = sb.siffletClip;
    gm->audioSource = crowd;
    gm->levelsClip = sb.levelsClip;
    gm->levelsClipDelay = sb.levelsClipDelay;
    gm->buttonTexture = eng::loadTexture("gui/menu_button");
    gm->buttonClip = sb.buttonClip;
    gm->font1 = eng::loadTexture(content::glyphs::kFont1Path);
    gm->font2 = eng::loadTexture(content::glyphs::kFont2Path);
    gm->font3 = eng::loadTexture(content::glyphs::kFont3Path);
    gm->mark1a = buildMarker(s, "mark1a", 1, 0.9f, 0.1f);
    gm->mark1c = buildMarker(s, "mark1c", 0.2f, 0.8f, 1);
    // The second person's rings: magenta and white stand apart from yellow and blue on the
    // grass, and no kit is magenta.
    gm->mark2a = buildMarker(s, "mark2a", 1, 0.1f, 0.85f);
    gm->mark2c = buildMarker(s, "mark2c", 1, 1, 1);

    eng::Node* box = s.createNode("PopupBox");
    gm->popupBox = box->add<eng::gui::MessageBox>();
    ball->get<Ball>()->popupBox = gm->popupBox;
    // After the other box, so that the pause is drawn over the instructions.
    gm->pauseBox = s.createNode("PauseBox")->add<eng::gui::MessageBox>();
    // After the pause's box: its button sits under the box, and the replay draws over it.
    s.createNode("Replay")->add<Replay>();

    auto* fog = s.createNode("Fog")->add<FogController>();
    // Copies the fog the scene already has over the controller's own defaults, such as 120 and 420
    // for the distances, so that the two agree from the start.
    fog->isFogActive = s.fog.enabled;
    fog->fogColor = s.fog.color;
    fog->fogMode = s.fog.mode;
    fog->fogStartDistance = s.fog.start;
    fog->fogEndDistance = s.fog.end;
    if (eng::Node* boards = s.find("adBoards")) boards->add<UVScroll>();
    auto* touch = s.createNode("TouchControls")->add<eng::TouchControls>();
    // Held in a local so that the row taken from it below stays valid through the loop.
    const TextTable words = instructionTexts();
    // A language number outside 0..5 is brought to the nearest end, so -1 reads row 0 and 9 reads
    // row 5, and the index cannot leave that range.
    const auto& local = words[static_cast<std::size_t>(std::clamp(TeamChoice::ilang, 0, 5))];
    // The captions stand one after another from kPassCaption, in the order of the controls; a new
    // control needs its text at the matching place in every language.
    for (int c = 0; c < eng::TouchControls::kControls; ++c) touch->captions[c] = local[kPassCaption + c];
    gm->touchControls = touch;
    addAds(s);
}

// Only the name and the function are registered at program start; the builder gets its scene as an
// argument.
const bool kRegistered = eng::registerScene("stadium1", buildMatchScene);

}  // namespace
