/*
 * Prepares and shows the next match, then starts it. The scene builder creates the figure and an
 * overlay of empty texts and zero-width bars. awake settles the opponent, its strength and its
 * formation and fills in the words; start makes sure the opponent has attributes and fills in the
 * bars and percentages. onGUI then draws the backdrop and the figure beneath the match words'
 * layout, and Play hands the speed and force factors to the match. The team names in TeamSelection
 * are shared with the figure and with other screens.
 */
#include "game/screens/opponent.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "content/images/images.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/gui/layout.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/league/catalogue.h"
#include "game/league/cup.h"
#include "game/league/group_stage.h"
#include "game/league/result_texts.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/screens/menu3d.h"
#include "game/screens/menu_player.h"
#include "game/screens/opponent_selection.h"
#include "game/screens/pools_screen.h"
#include "game/screens/strategy3d.h"
#include "game/screens/team_selection.h"
#include "game/ui/screen_kit.h"

namespace gui = eng::gui;

namespace {

constexpr gui::Color kGold{0.98f, 0.8f, 0.25f, 1};
constexpr gui::Color kBar{0.95f, 0.45f, 0.2f, 1};
constexpr gui::Color kOwn{0.25f, 0.85f, 0.4f, 1};  // the menu's colour of the player's levels
constexpr gui::Color kTrack{0, 0, 0, 0.45f};

// Reads the stored value afresh on each call, so the bars, the labels and Play agree once start
// has stored the missing attributes.
int attribute(int i) {
    return eng::prefs().getInt(opponentAttributeKey(TeamSelection::team2, i), kAttributeDefault);
}
int ownAttribute(int i) { return eng::prefs().getInt(attributeKey(TeamSelection::team1, i), kAttributeDefault); }

void buildCanvas(Opponent& o, gui::Overlay& ov) {
    using R = gui::Rect;
    // The index `pos` is the link to awake and start, which fill the same entries of `texts`;
    // renumbering here means renumbering there.
    auto text = [&](int pos, R land, R port, gui::Color c = gui::white, int step = 0) {
        o.texts[static_cast<std::size_t>(pos)] = ov.addText(land, "", gui::Align::MiddleLeft, c, step);
        ov.setPortraitBox(o.texts[static_cast<std::size_t>(pos)], port);
    };
    text(0, {110, 60, 700, 50}, {30, 18, 740, 52}, kGold);
    text(1, {110, 110, 700, 80}, {30, 70, 740, 74}, gui::white, 1);
    text(2, {110, 205, 700, 56}, {30, 500, 740, 56});
    text(3, {110, 262, 240, 56}, {30, 560, 240, 56}, kGold);
    // The player's own team, thinner and in green under each of the opponent's bars, so the
    // strengths read side by side before the match.
    text(11, {360, 262, 470, 56}, {280, 560, 490, 56}, kOwn);
    for (int i = 0; i < 3; ++i) {
        const float y = 345 + 88 * static_cast<float>(i), py = 630 + 100 * static_cast<float>(i);
        text(5 + i, {110, y, 240, 76}, {20, py, 250, 92});
        ov.setPortraitBox(ov.addBar({360, y + 10, 300, 32}, kTrack), {280, py + 16, 300, 40});
        // The bar starts at width 0 over a track 300 wide. start widens it by 3 units per point,
        // so 60 gives 180 and 100 fills the track.
        o.sliders[static_cast<std::size_t>(i)] = ov.addBar({360, y + 10, 0, 32}, kBar);
        ov.setPortraitBox(o.sliders[static_cast<std::size_t>(i)], {280, py + 16, 0, 40});
        ov.setPortraitBox(ov.addBar({360, y + 48, 300, 16}, kTrack), {280, py + 62, 300, 18});
        o.sliders[static_cast<std::size_t>(3 + i)] = ov.addBar({360, y + 48, 0, 16}, kOwn);
        ov.setPortraitBox(o.sliders[static_cast<std::size_t>(3 + i)], {280, py + 62, 0, 18});
        text(8 + i, {680, y, 150, 42}, {600, py, 180, 52});
        text(12 + i, {680, y + 44, 150, 32}, {600, py + 54, 180, 38}, kOwn, -1);
    }
    // The callback keeps a reference to the Opponent, which must therefore live as long as the
    // button can be pressed.
    o.texts[4] = ov.addButton({110, 640, 440, 110}, "", [&o](int) { o.Play(); }, 0, eng::loadTexture("gui/button_blue"));
    ov.setPortraitBox(o.texts[4], {190, 1000, 420, 130});
    ov.setPortraitImage(o.texts[4], eng::loadTexture("gui/button_blue_tall"));
}

const bool kRegistered = eng::registerScene("Opponent", [](eng::Scene& s) {
    content::registerContentImages();
    auto* o = s.createNode("Opponent")->add<Opponent>();
    o->screen = eng::loadTexture("gui/backdrop");
    o->buttonClip = content::soundBank().buttonClip;
    // The `true` makes the figure wear the kit of TeamSelection::team2, a name that awake may
    // still replace; awake has to run before the figure's start.
    const FigureStage st = buildFigureStage(s, true);
    o->player = st.player;
    o->objCamera = st.camera;
    o->canvas = s.createNode("canvas")->add<gui::Overlay>();
    buildCanvas(*o, *o->canvas);
});

}  // namespace

void Opponent::awake() {
    day = read(kPoolDay);
    // In a world cup the day decides the opponent, through the group draw before kFirstCupDay and
    // through the bracket from then on. Otherwise the opponent chosen earlier stays.
    if (Menu3D::worldcup) {
        if (day < kFirstCupDay) {
            OpponentSelection::opponentTeam = groupOpponent(day);
            TeamSelection::team2 = groupOpponentName();
        } else {
            OpponentSelection::opponentTeam = cupOpponent(day, TeamSelection::playerTeam);
            // The name follows the opponent: a friendly played since the cup screen
            // would otherwise leave its own opponent's name (and kit) here.
            TeamSelection::team2 = teamName(OpponentSelection::opponentTeam);
        }
    }
    textes = opponentTexts();
    force = catalogueStrength(OpponentSelection::opponentTeam);
    // Each of the three ratings is drawn separately around half the strength: a force of 80 gives
    // 40 plus a draw between -5 and 4. They are redrawn each time the screen opens.
    for (int i = 0; i < 3; ++i) eng::prefs().setInt(opponentRatingKey(i), force / 2 + eng::rng().randInt(-5, 4));
    strategy = eng::rng().randInt(0, 4);
    // The match counts formations from one, while `strategy` indexes strats from zero: index 2 is
    // passed on as 3.
    GameManager::oppoconfiguration = strategy + 1;
    // The clamp keeps a language number outside 0 to 5 from indexing past the table.
    const auto& t = textes[static_cast<std::size_t>(std::clamp(TeamSelection::ilang, 0, 5))];
    if (canvas) {
        auto set = [&](int pos, std::string s) { canvas->setText(texts[static_cast<std::size_t>(pos)], std::move(s)); };
        set(0, t[0] + t[1]);
        set(1, upperCase(TeamSelection::team2));
        // A competition match says which: a group day or a round of the cup.
        set(2, Menu3D::gameType != 0 ? competitionMatchName(day, playerGroup()) : t[4]);
        set(3, Strategy3D::strats[static_cast<std::size_t>(strategy)]);
        set(4, t[6]);
        set(5, t[14]);
        set(6, t[15]);
        set(7, t[16]);
        set(11, upperCase(TeamSelection::team1));
    }
    // This must happen before MenuPlayer::start, which records the position and then holds the
    // figure there.
    if (player) player->node->localPosition.x = figureX(eng::screen().width, eng::screen().height);
}

void Opponent::start() {
    TeamSelection::t2 = teamIndex(TeamSelection::team2, TeamSelection::t2);
    const int t2 = TeamSelection::t2;
    // An index outside fteams falls back to a base of 100 for the attributes created below.
    const int base = t2 >= 0 && t2 < static_cast<int>(TeamSelection::fteams.size())
                         ? TeamSelection::fteams[static_cast<std::size_t>(t2)]
                         : 100;
    auto& p = eng::prefs();
    for (int i = 0; i < 3; ++i)
        if (p.getInt(opponentAttributeKey(TeamSelection::team2, i), kAbsent) == kAbsent)
            p.setInt(opponentAttributeKey(TeamSelection::team2, i), initialAttribute(base));
    if (canvas)
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<std::size_t>(i);
            canvas->setBarWidth(sliders[k], static_cast<float>(attribute(i)) * 3);
            canvas->setText(texts[8 + k], std::to_string(attribute(i)) + " %");
            // The clamp limits the bar to its track, while the label keeps the stored number: 110
            // would show a 300-wide bar beside "110 %".
            canvas->setBarWidth(sliders[3 + k], static_cast<float>(std::clamp(ownAttribute(i), 0, 100)) * 3);
            canvas->setText(texts[12 + k], std::to_string(ownAttribute(i)) + " %");
        }
    const SizeClass c = deviceSizeClass(eng::screen().width, eng::screen().height, kMenuSizes);
    size = c.size;
    f = c.f;
    w = c.w;
    scl = c.scl;
    fontsize = c.fontsize;
}

void Opponent::fixedUpdate() {
    if (!player) return;
    // A quarter degree per fixed step makes a full turn in 1440 steps. Taking off 360 keeps the
    // angle small, and 360.25 continues as 0.25 without a visible jump.
    yrot += 0.25f;
    if (yrot > 360) yrot -= 360;
    player->node->setLocalEulerAngles({5, yrot, 0});
}

void Opponent::update() {
    // While a modal is open, Escape does not leave the screen.
    if (eng::input().keyDown(eng::Key::Escape) && !gui::modalOpen()) {
        click(buttonClip);
        eng::loadScene("Menu");
    }
}

void Opponent::onGUI() {
    // The order matters: the backdrop and the shade come first because the figure's camera draws
    // over what is already there.
    drawScreenBackdrop(screen, nullptr, scl);
    shadeUnderWords({80, 50, 800, 720});
    if (player && objCamera) {
        frameFigure(*objCamera, player->node->localPosition, figureBox({200, 140, 400, 345}));
        renderOver(objCamera);
    }
    // The phase is class-wide and stays at 1 after the standings are left, so it is put back here
    // for the group screen to open on the results of the coming match.
    Pools::phase = 0;
}

void Opponent::Play() {
    // Speed and force both come from the first attribute, and must be set before the match scene
    // loads.
    TeamSelection::t2speed = TeamSelection::t2force = teamFactor(attribute(0));
    click(buttonClip);
    GameManager::halftime = 0;
    eng::loadScene("stadium1");
}
