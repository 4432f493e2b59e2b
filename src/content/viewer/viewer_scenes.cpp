/*
 * Builds two scenes on the same stadium and match camera: a row of figures that cycle through
 * their animation states, and a still line-up of two teams, officials and ball. Both register the
 * content images first, then set out figures through place(), which builds a figure, sets its
 * transform and dresses it from a Kit. The cycling row also gets labels on the camera and a node
 * that listens for trigger keys. registerViewerScenes hands the two build functions to the engine
 * by name.
 */
#include "content/viewer/viewer_scenes.h"

#include <memory>
#include <string>
#include <string_view>

#include "content/clips/clip_sets.h"
#include "content/humanoid/figure.h"
#include "content/images/images.h"
#include "content/images/kits.h"
#include "content/meshes/primitives.h"
#include "content/stadium/stadium.h"
#include "content/viewer/pose_cycler.h"
#include "content/viewer/state_labels.h"
#include "content/viewer/trigger_keys.h"
#include "engine/render/components.h"
#include "engine/scene/scene_manager.h"

namespace content {
namespace {

using eng::Vec3;

struct Kit {
    std::string shirt, shorts, socks;
    int shoe = -1;  // none: the referee's own boots
};

Kit teamKit(std::string_view team, int shoe) {
    return {teamShirtPath(team), teamShortsPath(team), teamSocksPath(team), shoe};
}

// Slots 1 to 4 take the shirt, 5 the shorts, 6 the shoes and 7 the socks. A texture that fails to
// load leaves the slot as buildFigure set it, and a figure without a renderer is left undressed.
void dress(eng::Node* figure, const Kit& kit) {
    auto* r = figure->get<eng::MeshRenderer>();
    if (!r) return;
    eng::TextureRef shirt = eng::loadTexture(kit.shirt);
    for (int slot = 1; slot <= 4; ++slot)
        if (shirt) r->material(slot).mainTexture = shirt;
    if (auto t = eng::loadTexture(kit.shorts)) r->material(5).mainTexture = t;
    if (kit.shoe >= 0)
        if (auto t = eng::loadTexture(shoePath(kit.shoe))) r->material(6).mainTexture = t;
    if (auto t = eng::loadTexture(kit.socks)) r->material(7).mainTexture = t;
}

eng::Node* place(eng::Scene& s, FigureKind kind, int look, const Kit& kit, Vec3 at, float yaw) {
    eng::Node* f = buildFigure(s, kind, look);
    f->localPosition = at;
    f->setLocalEulerAngles({0, yaw, 0});
    dress(f, kit);
    return f;
}

// The match camera's framing: turned (40, 90, 0), 16.5 m behind and 12 m above its spot.
eng::Node* addMatchCamera(eng::Scene& s, Vec3 spot) {
    eng::Node* n = s.createNode("Main Camera");
    n->localPosition = spot + Vec3{-16.5f, 12, 0};
    n->setLocalEulerAngles({40, 90, 0});
    auto* c = n->add<eng::Camera>();
    c->fieldOfView = 60;
    c->nearPlane = 0.3f;
    c->farPlane = 600;
    c->clearColor[0] = 0.32f;
    c->clearColor[1] = 0.52f;
    c->clearColor[2] = 0.84f;
    return n;
}

void addBall(eng::Scene& s, Vec3 at) {
    // Mesh and texture are static, so balls in both scenes share one copy of each.
    static eng::MeshRef mesh = [] {
        auto m = std::make_shared<eng::Mesh>();
        addSphere(*m, {0, 0, 0}, 0.27f, 20, 12);
        return m;
    }();
    static eng::TextureRef panels = [] {
        eng::Image img{8, 4, {}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // Pixels are appended row by row, so y must stay the outer loop. An even x + y
                // gives the light square, an odd one the dark.
                std::uint8_t v = (x + y) % 2 ? 30 : 245;
                img.rgba.insert(img.rgba.end(), {v, v, v, 255});
            }
        return std::make_shared<eng::Texture>("viewer/ball", std::move(img));
    }();
    eng::Node* n = s.createNode("Ball");
    n->tag = "ball";
    n->localPosition = at;
    auto* r = n->add<eng::MeshRenderer>();
    r->mesh = mesh;
    r->material(0).mainTexture = panels;
}

void buildPreview(eng::Scene& s) {
    registerContentImages();
    buildStadium(s);
    addMatchCamera(s, {0, 0, 0});
    addBall(s, {0, 0.27f, 0});

    // "4 4 2": (x, resting depth) per slot, drawn in towards the halfway line for the kick-off.
    constexpr float kSlots[11][2] = {{0, 51.7f}, {23, 38},   {7, 36},  {-7, 36},   {-23, 38},  {20, 19},
                                     {6, 24},    {-6, 24},   {-20, 19}, {-8, 7.5f}, {8, 7.5f}};
    const char* teams[2] = {"real", "liverpool"};
    for (int k = 0; k < 2; ++k) {
        float half = k == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < 11; ++i) {
            bool keeper = i == 0;
            // Outfield players stand at 0.6 of their depth: 38 becomes 22.8. half then mirrors the
            // second team to -z.
            float depth = keeper ? kSlots[i][1] : kSlots[i][1] * 0.6f;
            Kit kit = teamKit(teams[k], (i * 5 + k * 3) % kShoeCount);
            if (keeper) kit.shirt = std::string(k == 0 ? kGoalkeeper1ShirtPath : kGoalkeeper2ShirtPath);
            // Both teams use looks 0 to 9 once each among the outfield, the second shifted by
            // four: slot 1 has look 0 in one team and 4 in the other.
            int look = keeper ? 0 : (k == 0 ? i - 1 : (i + 3) % 10);
            place(s, keeper ? FigureKind::Goalkeeper : FigureKind::Outfield, look, kit,
                  {kSlots[i][0], 0, depth * half}, k == 0 ? 180.0f : 0.0f);
        }
    }
    Kit officials{std::string(kRefereeShirtPath), std::string(kRefereeShortsPath), std::string(kRefereeSocksPath)};
    place(s, FigureKind::Referee, 2, officials, {4, 0, -8}, -30);
    // Set after the referee is placed, so only the assistants get shoe 4; the referee's -1 leaves
    // slot 6 alone.
    officials.shoe = 4;
    place(s, FigureKind::Assistant, 5, officials, {36.25f, 0, -10}, -90);
    place(s, FigureKind::Assistant, 7, officials, {-36.25f, 0, 12}, 90);
}

void buildViewer(eng::Scene& s) {
    registerContentImages();
    buildStadium(s);
    const Vec3 spot{2, 0, 0};
    eng::Node* cam = addMatchCamera(s, spot);
    cam->add<StateLabels>();
    s.createNode("AnimationDriver")->add<TriggerKeys>();

    struct Entry {
        FigureKind kind;
        int look;
        Kit kit;
    };
    Kit officials{std::string(kRefereeShirtPath), std::string(kRefereeShortsPath), std::string(kRefereeSocksPath)};
    Kit assistant = officials;
    assistant.shoe = 2;
    Kit keeper = teamKit("real", 7);
    keeper.shirt = std::string(kGoalkeeper1ShirtPath);
    const Entry row[] = {
        {FigureKind::Outfield, 0, teamKit("real", 0)},      {FigureKind::Outfield, 3, teamKit("barcelona", 3)},
        {FigureKind::Outfield, 6, teamKit("liverpool", 5)}, {FigureKind::Outfield, 8, teamKit("juventus", 8)},
        {FigureKind::Goalkeeper, 1, keeper},                {FigureKind::Referee, 2, officials},
        {FigureKind::Assistant, 4, assistant},
    };
    const int n = static_cast<int>(std::size(row));
    for (int i = 0; i < n; ++i) {
        // Centres the row on spot: with seven figures the factor runs from -3 to 3, so z goes from
        // -7.2 to 7.2.
        Vec3 at = spot + Vec3{0, 0, (i - (n - 1) * 0.5f) * 2.4f};
        eng::Node* f = place(s, row[i].kind, row[i].look, row[i].kit, at, -90);
        auto* cycle = f->add<PoseCycler>();
        for (std::string_view st : statesOf(row[i].kind)) cycle->states.emplace_back(st);
        // May exceed the number of states, since PoseCycler::start() takes the remainder: the
        // seventh figure asks for 18.
        cycle->first = static_cast<std::size_t>(i) * 3;
    }
}

}  // namespace

void registerViewerScenes() {
    // One name stands for both scenes, which are registered together, so a repeated call adds
    // neither.
    if (eng::sceneRegistered("AnimationViewer")) return;
    eng::registerScene("AnimationViewer", buildViewer);
    eng::registerScene("StadiumPreview", buildPreview);
}

}  // namespace content
