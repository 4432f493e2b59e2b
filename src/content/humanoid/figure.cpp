/*
 * Assembles a complete figure in a scene: root node, skeleton, dressed body, whatever the kind
 * holds in its right hand, and an animator with that kind's clips. buildFigure runs the steps, and
 * the skeleton has to come before the props because they hang from a hand bone it returns.
 * Textures and prop meshes are function statics, made on first use and shared by later figures,
 * while nodes and renderers are made anew for each figure.
 */
#include "content/humanoid/figure.h"

#include <array>

#include "content/clips/clip_sets.h"
#include "content/humanoid/body_mesh.h"
#include "content/humanoid/looks.h"
#include "content/humanoid/skeleton.h"
#include "content/meshes/primitives.h"
#include "engine/anim/animator.h"
#include "engine/render/components.h"

namespace content {
using eng::Vec3;

namespace {

eng::TextureRef solidTexture(const char* path, std::array<std::uint8_t, 4> rgba) {
    eng::Image img{4, 4, {}};
    // Fills the 4 by 4 image, four bytes a pixel; another size needs another count here.
    for (int i = 0; i < 16; ++i) img.rgba.insert(img.rgba.end(), rgba.begin(), rgba.end());
    return std::make_shared<eng::Texture>(path, std::move(img));
}

// Two-colour checks: the ball panels and the assistant's flag.
eng::TextureRef checkTexture(const char* path, std::array<std::uint8_t, 3> a, std::array<std::uint8_t, 3> b, int w,
                             int h) {
    eng::Image img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Neighbours differ by one in x + y, so the colours alternate in both directions, with
            // a in the corner at (0, 0).
            auto& c = (x + y) % 2 ? b : a;
            img.rgba.insert(img.rgba.end(), {c[0], c[1], c[2], 255});
        }
    return std::make_shared<eng::Texture>(path, std::move(img));
}

const eng::TextureRef& white() {
    static eng::TextureRef t = solidTexture("humanoid/white", {255, 255, 255, 255});
    return t;
}

// An undressed figure wears plain training kit; the game swaps in team textures.
eng::TextureRef defaultKit(Slot s) {
    static eng::TextureRef shirt = solidTexture("humanoid/kit-shirt", {226, 228, 232, 255});
    static eng::TextureRef shorts = solidTexture("humanoid/kit-shorts", {70, 74, 82, 255});
    static eng::TextureRef shoes = solidTexture("humanoid/kit-shoes", {34, 34, 38, 255});
    static eng::TextureRef socks = solidTexture("humanoid/kit-socks", {236, 236, 236, 255});
    switch (s) {
        case kShorts: return shorts;
        case kShoes: return shoes;
        case kSocks: return socks;
        // Torso, sleeves, collar and upper back all end here, since their UVs divide up one shirt
        // texture.
        default: return shirt;
    }
}

void setColor(eng::Material& m, Rgb c) {
    m.color[0] = c.r;
    m.color[1] = c.g;
    m.color[2] = c.b;
    m.color[3] = 1;
}

eng::MeshRenderer* addBall(eng::Scene& s, const char* name, eng::Node* hand, Vec3 offset) {
    static eng::TextureRef panels = checkTexture("humanoid/ball", {245, 245, 245}, {30, 30, 36}, 8, 4);
    eng::Node* n = s.createNode(name, hand);
    n->localPosition = offset;
    auto* r = n->add<eng::MeshRenderer>();
    r->mesh = handBallMesh();
    r->material(0).mainTexture = panels;
    // Hidden from the start, so the renderer must be switched on while the hands hold the ball.
    r->visible = false;
    return r;
}

void addCard(eng::Scene& s, eng::Node* hand) {
    static eng::MeshRef card = [] {
        auto m = std::make_shared<eng::Mesh>();
        // Larger than a real card: it must read as yellow or red from the stand camera.
        addBox(*m, {0, 0, 0}, {0.012f, 0.24f, 0.17f}, {});
        return m;
    }();
    eng::Node* n = s.createNode("card", hand);
    n->localPosition = {0, -0.2f, 0.01f};
    auto* r = n->add<eng::MeshRenderer>();
    r->mesh = card;
    r->material(0).mainTexture = white();
    // Yellow is only the starting colour; for a red card this material has to be recoloured before
    // the renderer is made visible.
    setColor(r->material(0), {1.0f, 0.85f, 0.1f});
    r->castShadows = false;
    r->visible = false;
}

void addFlag(eng::Scene& s, eng::Node* hand) {
    // Held along the fingers: it hangs down at rest and stands up when the arm goes up.
    static eng::MeshRef flag = [] {
        auto m = std::make_shared<eng::Mesh>();
        // The last argument is bone and slot: the pole takes slot 0 and the cloth slot 1, matching
        // the two materials set below. The cloth spans z from 0.01 to 0.31, outwards from the
        // pole's edge, and y from -0.28 to -0.54, close to the pole's far end.
        addCylinder(*m, {0, 0.02f, 0}, {0, -0.55f, 0}, 0.011f, 0.009f, 6, {0, 0});
        addBox(*m, {0, -0.41f, 0.16f}, {0.006f, 0.26f, 0.3f}, {0, 1});
        return m;
    }();
    static eng::TextureRef cloth = checkTexture("humanoid/flag", {240, 200, 20}, {220, 40, 30}, 4, 4);
    eng::Node* n = s.createNode("flag", hand);
    n->localPosition = {0, -0.07f, 0};
    // Unlike the ball and the card, the flag is left visible, as it is carried all the time.
    auto* r = n->add<eng::MeshRenderer>();
    r->mesh = flag;
    r->material(0).mainTexture = white();
    setColor(r->material(0), {0.75f, 0.75f, 0.78f});
    r->material(1).mainTexture = cloth;
}

const char* rootName(FigureKind k) {
    switch (k) {
        case FigureKind::Outfield: return "fieldPlayer";
        case FigureKind::Goalkeeper: return "goalPlayer";
        case FigureKind::Referee: return "mainReferee";
        case FigureKind::Assistant: return "sideReferee";
        case FigureKind::Menu: return "MenuPlayer";
    }
    // Reached when the value matches no case above, so the node still gets a name.
    return "figure";
}

}  // namespace

eng::Node* buildFigure(eng::Scene& s, FigureKind kind, int lookIndex, eng::Node* parent) {
    const Look& lk = look(lookIndex);
    bool keeper = kind == FigureKind::Goalkeeper;
    eng::Node* root = s.createNode(rootName(kind), parent);
    auto bones = buildSkeleton(s, root);

    auto* body = root->add<eng::MeshRenderer>();
    // The keeper flag is passed twice, for long sleeves and for gloves. Figures alike in hair
    // style, build and this flag share one mesh, so colours have to go into the materials and not
    // into the mesh.
    body->mesh = bodyMesh({lk.style, lk.build, keeper, keeper});
    for (int slot = 0; slot < kSlotCount; ++slot) {
        eng::Material& m = body->material(slot);
        // Skin and hair take their colour from the look, over a white texture that leaves it
        // unchanged; the other slots show the kit texture in the material's own colour.
        bool coloured = slot == kSkin || slot == kHair;
        m.mainTexture = coloured ? white() : defaultKit(static_cast<Slot>(slot));
        if (slot == kSkin) setColor(m, lk.skin);
        if (slot == kHair) setColor(m, lk.hair);
    }

    switch (kind) {
        case FigureKind::Outfield:
            // Between both palms in the throw-in's overhead hold.
            addBall(s, "handBall", bones[kHandR], {-0.128f, -0.062f, -0.018f});
            break;
        case FigureKind::Goalkeeper:
            // Between both palms when the arms wrap round the ball at the chest.
            addBall(s, "pball", bones[kHandR], {-0.15f, -0.045f, -0.03f});
            break;
        case FigureKind::Referee:
            addCard(s, bones[kHandR]);
            // An empty node under the root, not under the hand; nothing is attached to it here.
            s.createNode("Box01", root);
            break;
        case FigureKind::Assistant:
            addFlag(s, bones[kHandR]);
            break;
        case FigureKind::Menu:
            break;
    }

    auto* anim = root->add<eng::Animator>();
    anim->clips = clipSet(kind);
    return root;
}

}  // namespace content
