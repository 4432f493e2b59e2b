/*
 * Registers the "Strategy" scene, whose component draws the formation screen in onGUI and then
 * acts on the button pressed there. The static index strategy ties it together: choose() sets it,
 * the name, ring and diagram read it, and play() passes it on, one higher, as
 * GameManager::configuration. awake() has to fill the texts and the formation table, and start()
 * the sizes, before the first drawing pass. Landscape and portrait share the button loop and
 * drawDiagram, each with its own rectangles.
 */
#include "game/screens/strategy3d.h"

#include <algorithm>

#include "content/images/glyphs.h"
#include "content/images/images.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/gui/layout.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/match/formations.h"
#include "game/screens/team_selection.h"
#include "game/ui/screen_kit.h"

namespace gui = eng::gui;

namespace {

// Where the pitch lies on the formation panel (1380 x 900 units): a portrait screen shows
// only this part.
constexpr gui::Rect kPitch{683, 146, 520, 704};
constexpr gui::Color kChosen{0.98f, 0.78f, 0.2f, 1};

const bool kRegistered = eng::registerScene("Strategy", [](eng::Scene& s) {
    content::registerContentImages();
    auto* st = s.createNode("Strategy")->add<Strategy3D>();
    st->screen0 = eng::loadTexture("gui/backdrop");
    st->screen = eng::loadTexture("gui/panel_formation");
    st->mark = eng::loadTexture("gui/mark");
    st->buttonTexture = eng::loadTexture("gui/button");
    st->blueButton = eng::loadTexture("gui/button_blue");
    st->tallButton = eng::loadTexture("gui/button_tall");
    st->tallBlueButton = eng::loadTexture("gui/button_blue_tall");
    st->font1 = eng::loadTexture(content::glyphs::kFont1Path);
    for (std::size_t i = 0; i < st->titles2014.size(); ++i)
        st->titles2014[i] = eng::loadTexture("gui/title" + std::to_string(i));
    st->buttonClip = content::soundBank().buttonClip;
});

// Clamped because it indexes the six title textures and the rows of textes.
int language() { return std::clamp(TeamSelection::ilang, 0, 5); }

}  // namespace

void Strategy3D::awake() {
    textes = strategyTexts();
    start_positions = formationTable();
}

void Strategy3D::start() {
    const SizeClass c = deviceSizeClass(eng::screen().width, eng::screen().height, kMenuSizes);
    size = c.size;
    f = c.f;
    w = c.w;
    scl = c.scl;
    fontsize = c.fontsize;
}

void Strategy3D::update() {
    if (eng::input().keyDown(eng::Key::Escape) && !gui::modalOpen()) {
        click(buttonClip);
        eng::loadScene("Menu");
    }
}

void Strategy3D::choose(int k) {
    click(buttonClip);
    // The clamp keeps strategy a valid index into the five strats, and strategy + 1 within 1..5
    // for the formation table.
    strategy = std::clamp(k, 0, 4);
}

void Strategy3D::play() {
    click(buttonClip);
    // Configurations count from 1: "4 4 2" is strategy 0 and configuration 1, the same number by
    // which drawDiagram finds its entry.
    GameManager::configuration = strategy + 1;
    eng::loadScene("Opponent");
}

// origin is where the panel's own (0, 0) falls on the screen, and unit is the pixels per panel
// unit. A slot with x 0 sits on the pitch's centre line: 923 plus half the 40-unit mark is 943,
// and so is 683 + 520 / 2.
void Strategy3D::drawDiagram(gui::Rect origin, float unit) {
    const auto& formation = start_positions.at(static_cast<std::size_t>(strategy + 1));
    for (const FormationSlot& slot : formation)
        gui::drawTexture({origin.x + (923 + 7 * slot[0]) * unit, origin.y + (160 + 12 * slot[1]) * unit, 40 * unit,
                          40 * unit},
                         mark);
}

void Strategy3D::onGUI() {
    const float W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    const gui::Style black = gui::makeStyle(labelFont(size), gui::Align::Center, gui::black);
    const std::string& playCaption = textes[static_cast<std::size_t>(language())][6];
    const std::string& name = strats[static_cast<std::size_t>(strategy)];
    int pressed = -1;
    // The five formation buttons and play (k = 5).
    auto buttons = [&](auto place, const eng::TextureRef& face, const eng::TextureRef& playFace) {
        for (int k = 0; k <= 5; ++k) {
            const std::string_view caption =
                k < 5 ? std::string_view(strats[static_cast<std::size_t>(k)]) : std::string_view(playCaption);
            // button() stands first in the condition so that it still runs for the buttons after a
            // pressed one; pressed keeps the first.
            if (gui::button(place(k), k < 5 ? face : playFace, caption, &black) && pressed < 0) pressed = k;
            // The formation the diagram shows, ringed so the choice reads at a glance.
            if (k == strategy) {
                const gui::Rect r = gui::fittedRect(place(k), face);
                // The 3-pixel floor takes over on small faces: 0.07 of a 40-pixel height would be
                // 2.8.
                gui::strokeRect(r, kChosen, std::max(3.0f, r.h * 0.07f), r.h * 0.25f);
            }
        }
    };
    drawScreenBackdrop(screen0, nullptr, scl);
    if (!portraitScreen()) {
        gui::drawTexture(designFrame(W, H, scl), screen);
        const TextOrigin o = formationOrigin(W, H, scl);
        gui::drawTexture({o.x0 + 62 * scl, o.y0 + 56 * scl, 450 * scl, 240 * scl},
                         titles2014[static_cast<std::size_t>(language())]);
        write(name, centredX(940 * scl, textLength(name), fontsize, 1), 90 * scl, font1, 1, fontsize, o);
        if (gui::isShortLandscape(eng::screen().width, eng::screen().height)) {
            // A stack of six leaves no row a finger high: two columns of three, the tall faces.
            buttons(
                [&](int k) {
                    return gui::Rect{o.x0 + (60 + 310 * static_cast<float>(k % 2)) * scl,
                                     o.y0 + (300 + 104 * static_cast<float>(k / 2)) * scl, 295 * scl, 96 * scl};
                },
                tallButton, tallBlueButton);
        } else {
            buttons(
                [&](int k) {
                    return gui::Rect{o.x0 + 75 * scl, o.y0 + 300 * scl + static_cast<float>(k) * 84 * scl, 420 * scl,
                                     80 * scl};
                },
                buttonTexture, blueButton);
        }
        drawDiagram({o.x0, o.y0, 0, 0}, scl);
    } else {
        gui::drawTexture(portraitBox(175, 16, 450, 240), titles2014[static_cast<std::size_t>(language())]);
        const gui::Rect top = portraitBox(0, 270, 800, 0);
        write(name, centredX(W / 2, textLength(name), fontsize, 1), top.y, font1, 1, fontsize, {});
        // The pitch part of the panel, and the marks in its units.
        const gui::Rect pitch = portraitBox(210, 270 + fontsize / portraitScl() + 20, 380, 514);
        const float unit = pitch.w / kPitch.w;
        // Texture coordinates run up from the bottom edge but kPitch.y runs down from the top, so
        // the part starts 900 - 146 - 704 = 50 units above the bottom.
        gui::drawTextureWithTexCoords(
            pitch, screen, {kPitch.x / 1380, (900 - kPitch.y - kPitch.h) / 900, kPitch.w / 1380, kPitch.h / 900});
        // Moves the panel's zero left and up, outside the pitch, so that kPitch's corner lands on
        // the corner of pitch.
        drawDiagram({pitch.x - kPitch.x * unit, pitch.y - kPitch.y * unit, 0, 0}, unit);
        buttons(
            [](int k) {
                return portraitBox(20 + 390 * static_cast<float>(k % 2), 895 + 126 * static_cast<float>(k / 2), 370, 118);
            },
            tallButton, tallBlueButton);
    }
    // Acting after the drawing keeps the name, ring and diagram of one pass on the same choice.
    if (pressed >= 0 && pressed < 5) choose(pressed);
    if (pressed == 5) play();
}
