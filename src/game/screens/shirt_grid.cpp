/*
 * Shows the 32 catalogue teams as turning 3D shirts with names and press areas laid over them.
 * buildSelectionScene supplies the camera, the shirt template and the images; build then makes the
 * shirts, layOut places them and aims the camera, and draw runs in each GUI pass. The 2D boxes are
 * found by projecting the shirts through that camera, so labels and buttons follow whatever layOut
 * decided. A shirt's index is also its team's index, in both orientations.
 */
#include "game/screens/shirt_grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/images/images.h"
#include "content/images/kits.h"
#include "content/meshes/primitives.h"
#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/gui/layout.h"
#include "game/league/catalogue.h"
#include "game/league/screen_text.h"
#include "game/ui/screen_kit.h"

namespace gui = eng::gui;

namespace {

constexpr float kFov = 10;  // nearly flat: the grid reads as a sheet of shirts

// A shirt standing above its foot point: body, sleeves and collar, one slot each.
eng::MeshRef shirtMesh() {
    // The mesh is made on the first call and shared by later ones, so changing it would change the
    // shirts of each grid.
    static eng::MeshRef m = [] {
        auto mesh = std::make_shared<eng::Mesh>();
        content::addBox(*mesh, {0, 3.1f, 0}, {2.1f, 2.5f, 0.85f}, {0, 0});
        const eng::Quat left = eng::Quat::euler({0, 0, -35}), right = eng::Quat::euler({0, 0, 35});
        content::addOrientedBox(*mesh, {-1.3f, 3.85f, 0}, {0.95f, 0.65f, 0.75f}, left, {0, 1});
        content::addOrientedBox(*mesh, {1.3f, 3.85f, 0}, {0.95f, 0.65f, 0.75f}, right, {0, 1});
        content::addBox(*mesh, {0, 4.4f, 0}, {0.9f, 0.15f, 0.95f}, {0, 2});
        return mesh;
    }();
    return m;
}

bool portrait() { return portraitScreen(); }

int columns() { return portrait() ? 4 : 8; }

eng::Vec3 slotPosition(int t) {
    const int c = t % columns(), r = t / columns();
    // The top height puts the last row at y = 0 in both layouts: 12 - 3 * 4 and 28 - 7 * 4. Team 9
    // stands at (4.5, 8) in landscape and at (4.5, 20) in portrait.
    const float top = portrait() ? 28.0f : 12.0f;
    return {4.5f * static_cast<float>(c), top - 4 * static_cast<float>(r), 0};
}

// Title: fitted to 15 glyph widths in landscape; across the top of a portrait screen.
TitlePlacement titleFor(int n, float scl, float fontsize) {
    if (!portrait()) return fittedTitle(n, scl, fontsize);
    const float W = static_cast<float>(eng::screen().width);
    const float glyph = W * 0.9f / 15;
    // The title is stretched or shrunk to 90 % of the width: with W = 1000, ten letters and a font
    // size of 45 the scale is 900 / 10 / 45 = 2. An empty title gets 1, which avoids dividing by
    // zero.
    return {W * 0.05f, eng::screen().insets.top + 12 * portraitScl(),
            n > 0 ? glyph * 15 / static_cast<float>(n) / fontsize : 1};
}

float titleBottom(float scl, float fontsize) {
    if (portrait())
        return eng::screen().insets.top + 12 * portraitScl() + static_cast<float>(eng::screen().width) * 0.9f / 15 + 8;
    // A fixed length of 15 is used, so the grid's place does not depend on the title's wording.
    const TitlePlacement t = fittedTitle(15, scl, fontsize);
    const float H = static_cast<float>(eng::screen().height);
    return t.y + (H - 1500 * scl) / 2 + fontsize;
}

}  // namespace

void buildSelectionScene(eng::Scene& s, ShirtGrid& grid) {
    content::registerContentImages();
    eng::Node* cam = s.createNode("Main Camera");
    auto* c = cam->add<eng::Camera>();
    c->fieldOfView = kFov;
    c->farPlane = 2000;
    c->clearColor[0] = 0.05f;
    c->clearColor[1] = 0.22f;
    c->clearColor[2] = 0.14f;
    grid.camera = c;
    eng::Node* sun = s.createNode("Sun");
    sun->setLocalEulerAngles({35, 20, 0});
    sun->add<eng::Light>()->shadows = eng::Light::Shadows::None;
    // build copies this template, so this function has to run first; without it build does
    // nothing.
    grid.shirt = s.createTemplate("shirt");
    grid.shirt->add<eng::MeshRenderer>()->mesh = shirtMesh();
    grid.emptyTexture = eng::loadTexture("gui/empty");
    grid.font1 = eng::loadTexture("gui/font1");
}

// Call it once per scene: a second call would add another 32 shirts and lose the pointers to the
// first.
void ShirtGrid::build(eng::Scene& s) {
    if (!shirt) return;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) {
            // The index is counted in rows of eight even in portrait; it names the team, and
            // slotPosition decides where the shirt stands.
            const int t = c + 8 * r;
            eng::Node* n = s.instantiate(*shirt, slotPosition(t), shirt->localEulerAngles());
            n->name = "shirt" + std::to_string(t);
            if (auto* m = n->get<eng::MeshRenderer>()) {
                eng::TextureRef img = eng::loadTexture(content::teamShirtPath(kCatalogue[static_cast<std::size_t>(t)].name));
                for (int slot = 0; slot < 4; ++slot) m->material(slot).mainTexture = img;
            }
            shirts[static_cast<std::size_t>(t)] = n;
        }
}

void ShirtGrid::layOut(float scl, float fontsize) {
    const int mode = portrait() ? 1 : 0;
    // draw compares these two values with the screen and calls layOut again when the orientation
    // or the top inset changes.
    laidOut = mode;
    laidOutTop = eng::screen().insets.top;
    for (int t = 0; t < 32; ++t)
        if (eng::Node* n = shirts[static_cast<std::size_t>(t)]) n->localPosition = slotPosition(t);
    if (!camera) return;
    const float W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    if (H <= 0 || W <= 0) return;
    const float top = titleBottom(scl, fontsize);
    // Pixels per metre: the name and button offsets scale with scl, so the shirts must too.
    float ppm, footOfTop;
    if (mode == 0) {
        ppm = 40 * scl;
        // The four rows, from the top shirt to the bottom names, centred below the title.
        footOfTop = top + std::max(0.0f, (H - top - 651 * scl) / 2) + 190 * scl;
    } else {
        // The tighter direction decides. Across, four columns span 13.5 m and the names add 4.4 m,
        // so 17.9 m fits into the 18.5 m allowed.
        ppm = std::min((H - top - eng::screen().insets.bottom) / 33.5f, W / 18.5f);
        // The press areas reach 4.75 m above the feet, so 4.9 m leaves a narrow gap below the
        // title.
        footOfTop = top + 4.9f * ppm;
    }
    const float gridW = 4.5f * static_cast<float>(columns() - 1);
    const float yTop = slotPosition(0).y;
    // The world point that lands on the screen centre.
    const float cx = gridW / 2;
    // With feet at 469, H = 1080 and 40 pixels per metre, the centre lies 71 pixels below the
    // feet, or 1.775 m, so cy is 12 - 1.775 = 10.225.
    const float cy = yTop - (H / 2 - footOfTop) / ppm;
    // At this distance the vertical view at the shirts' depth covers exactly H / ppm metres, which
    // makes ppm hold there.
    const float dist = (H / 2) / ppm / std::tan(kFov * 0.5f * eng::kDeg2Rad);
    camera->node->localPosition = {cx, cy, -dist};
    camera->node->setLocalEulerAngles({0, 0, 0});
}

float gridScale(float scl, int size, int width, int height) {
    if (height > width) return scl;
    // Column 0 stands 630 scl left of the centre and its button starts 20 size - 20 scl left
    // of it; column 7's button ends 130 scl - 20 size right of its shirt, 630 scl right.
    const float half = static_cast<float>(width) / 2, s = 20 * eng::gui::classPixels(size);
    // Each limit solves one edge for scl. With a width of 1280 and s = 20 they are 620 / 610,
    // about 1.02, and 660 / 760, about 0.87, so a scl of 1 becomes 0.87.
    return std::min({scl, (half - s) / 610, (half + s) / 760});
}

// `team` must be 0 to 31. Without a camera or that shirt the result is a zero vector.
eng::Vec3 shirtOnScreen(const ShirtGrid& g, int team) {
    eng::Node* n = g.shirts[static_cast<std::size_t>(team)];
    return g.camera && n ? g.camera->worldToScreenPoint(n->position()) : eng::Vec3{};
}

// Pixels per metre of the grid on this screen, from two neighbouring shirts.
float gridPixelsPerMetre(const ShirtGrid& g) {
    // Shirts 0 and 1 share a row in both layouts, 4.5 m apart, so their distance gives the scale;
    // if either is missing it is 0.
    return g.shirts[0] && g.shirts[1] ? (shirtOnScreen(g, 1).x - shirtOnScreen(g, 0).x) / 4.5f : 0;
}

gui::Rect ShirtGrid::labelBox(int t, int size, float scl, int labelFont) const {
    const float H = static_cast<float>(eng::screen().height);
    const eng::Vec3 p = shirtOnScreen(*this, t);
    if (!portrait()) {
        const float s = eng::gui::classPixels(size);
        // The projected y counts from the bottom and GUI y from the top, hence H - p.y, here and
        // in buttonBox.
        return {p.x - s * 20, H - p.y - 88 * scl, s * 40, s * 15};
    }
    const float m = gridPixelsPerMetre(*this);
    const float lh = gui::fontPixels(labelFont) * 1.6f;
    return {p.x - 2.2f * m, H - p.y - 1.37f * m - lh / 2, 4.4f * m, lh};
}

gui::Rect ShirtGrid::buttonBox(int t, int size, float scl) const {
    const float H = static_cast<float>(eng::screen().height);
    const eng::Vec3 p = shirtOnScreen(*this, t);
    if (!portrait()) return {p.x - eng::gui::classPixels(size) * 20 + 20 * scl, H - p.y - 190 * scl, 110 * scl, 120 * scl};
    const float m = gridPixelsPerMetre(*this);
    // The area runs from 4.75 m to 0.85 m above the feet, which keeps it off the name below. At 60
    // pixels per metre it measures 240 x 234.
    return {p.x - 2.0f * m, H - p.y - 4.75f * m, 4.0f * m, 3.9f * m};
}

int ShirtGrid::draw(int size, float scl, float fontsize, int labelFont, std::string_view title) {
    // This comes before any box is computed, because the boxes depend on where the shirts and the
    // camera are now.
    if (laidOut != (portrait() ? 1 : 0) || laidOutTop != eng::screen().insets.top) layOut(scl, fontsize);
    // One turn takes five seconds, so 7 s gives 2 * 72 = 144 degrees. The remainder is taken in
    // double, before the cast, so a long run does not make the motion coarse.
    const float spin = static_cast<float>(std::fmod(eng::time::now(), 5.0)) * 72;
    const gui::Style style = gui::makeStyle(labelFont, gui::Align::Center, gui::white);
    int pressed = -1;
    for (int t = 0; t < 32; ++t) {
        eng::Node* n = shirts[static_cast<std::size_t>(t)];
        if (!n) continue;
        n->setLocalEulerAngles({0, spin, 0});
        gui::label(labelBox(t, size, scl, labelFont), teamName(t), style);
        // The button call stands first so that each button is still processed after a press has
        // been found; the lowest pressed index wins and -1 means none.
        if (gui::button(buttonBox(t, size, scl), emptyTexture) && pressed < 0) pressed = t;
    }
    const float W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    const TitlePlacement tp = titleFor(textLength(title), scl, fontsize);
    write(title, tp.x, tp.y, font1, tp.scale, fontsize, portrait() ? TextOrigin{} : selectionOrigin(W, H, scl));
    return pressed;
}
