#include "game/screens/menu3d.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "content/images/images.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/screen.h"
#include "engine/gui/layout.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/game_services.h"
#include "game/league/catalogue.h"
#include "game/league/resume.h"
#include "game/league/saved_progress.h"
#include "game/match/game_manager.h"
#include "game/match/two_players.h"
#include "game/screens/menu_player.h"
#include "game/screens/team_selection.h"
#include "game/shared.h"
#include "game/ui/ads.h"
#include "game/ui/screen_kit.h"

namespace gui = eng::gui;

namespace {

int level(int i) { return eng::prefs().getInt(attributeKey(TeamSelection::team1, i), kAttributeDefault); }
int ceiling(int i) { return eng::prefs().getInt(ceilingKey(TeamSelection::team1, i), kAttributeDefault); }

constexpr gui::Color kGold{0.98f, 0.8f, 0.25f, 1};
constexpr gui::Color kLevel{0.25f, 0.85f, 0.4f, 1};
// The free part up to the former best: the level's own green, faded, so it reads as ground
// already won rather than the track beyond it that costs a credit.
constexpr gui::Color kCeiling{0.25f, 0.85f, 0.4f, 0.38f};
constexpr gui::Color kTrack{0, 0, 0, 0.45f};

// The canvas: every element in the landscape design (1380 x 900 frame), the portrait one
// (800 x 1280) and the short one of a phone held sideways (1500 x 738): there the team
// stands on the left and the buttons in two columns on the right, each row a finger high.
void buildCanvas(Menu3D& m, gui::Overlay& ov) {
    using R = gui::Rect;
    auto text = [&](int pos, R land, R port, R shrt, gui::Align a = gui::Align::MiddleLeft, gui::Color c = gui::white,
                    int step = 0) {
        m.texts[static_cast<std::size_t>(pos)] = ov.addText(land, "", a, c, step);
        ov.setPortraitBox(m.texts[static_cast<std::size_t>(pos)], port);
        ov.setShortBox(m.texts[static_cast<std::size_t>(pos)], shrt);
    };
    auto button = [&](R land, R port, R shrt, std::function<void(int)> act, int arg = 0,
                      const char* path = "gui/button") {
        gui::Overlay::Id id = ov.addButton(land, "", std::move(act), arg, path ? eng::loadTexture(path) : nullptr);
        ov.setPortraitBox(id, port);
        ov.setShortBox(id, shrt);
        if (path) ov.setPortraitImage(id, eng::loadTexture(std::string(path) + "_tall"));
        return id;
    };
    auto bar = [&](R land, R port, R shrt, gui::Color c) {
        gui::Overlay::Id id = ov.addBar(land, c);
        ov.setPortraitBox(id, port);
        ov.setShortBox(id, shrt);
        return id;
    };
    // The short design's two button columns and their rows.
    constexpr float kLeftCol = 790, kRightCol = 1145, kColW = 340, kRowH = 100, kPitch = 118;
    auto cell = [](float col, int row) { return R{col, static_cast<float>(row) * kPitch, kColW, kRowH}; };

    text(6, {110, 56, 640, 48}, {30, 18, 560, 52}, {30, 0, 560, 50}, gui::Align::MiddleLeft, kGold);
    text(14, {110, 106, 640, 72}, {30, 70, 560, 74}, {30, 50, 560, 70}, gui::Align::MiddleLeft, gui::white, 1);
    m.lead = button({1080, 66, 240, 76}, {590, 22, 190, 118}, {kLeftCol, 4 * kPitch + 46, kColW, kRowH},
                    [&m](int) { m.ShowLeader(); });
    ov.setVisible(m.lead, false);

    for (int i = 0; i < 3; ++i) {
        const float y = 184 + 72 * static_cast<float>(i), py = 368 + 122 * static_cast<float>(i);
        const float sy = 140 + kPitch * static_cast<float>(i);
        text(7 + i, {110, y, 230, 64}, {15, py, 225, 118}, {30, sy, 210, kRowH});
        ov.setText(button({353, y, 64, 64}, {240, py, 118, 118}, {240, sy, kRowH, kRowH}, [&m](int k) { m.Minus(k); }, i,
                          nullptr),
                   "-");
        bar({435, y + 14, 300, 36}, {366, py + 64, 300, 40}, {350, sy + 58, 300, 34}, kTrack);
        m.sliders[static_cast<std::size_t>(2 * i + 1)] = bar({435, y + 14, 0, 36}, {366, py + 64, 0, 40}, {350, sy + 58, 0, 34}, kCeiling);
        m.sliders[static_cast<std::size_t>(2 * i)] = bar({435, y + 14, 0, 36}, {366, py + 64, 0, 40}, {350, sy + 58, 0, 34}, kLevel);
        ov.setText(button({753, y, 64, 64}, {672, py, 118, 118}, {660, sy, kRowH, kRowH}, [&m](int k) { m.Plus(k); }, i,
                          nullptr),
                   "+");
        // Upright and on a short screen, the value stands over its bar rather than beside it.
        text(10 + i, {835, y, 150, 64}, {366, py + 4, 300, 56}, {350, sy, 300, 54}, gui::Align::Center);
    }
    text(15, {110, 398, 330, 48}, {30, 736, 370, 52}, {30, 500, 320, 50}, gui::Align::MiddleLeft, kGold);
    text(16, {450, 398, 330, 48}, {420, 736, 360, 52}, {360, 500, 370, 50}, gui::Align::MiddleLeft, kGold);

    // The button images keep their shape, so a 340-wide box draws about 65 units tall
    // whatever its height: the rows can stand closer than their boxes suggest.
    m.texts[0] = button({110, 454, 340, 68}, {20, 794, 370, 118}, cell(kLeftCol, 0), [&m](int) { m.Amical(); }, 0,
                        "gui/button_blue");
    m.texts[1] = button({470, 454, 340, 68}, {410, 794, 370, 118}, cell(kRightCol, 0), [&m](int) { m.Cup(); }, 0,
                        "gui/button_blue");
    m.texts[2] = button({110, 530, 340, 68}, {20, 916, 370, 118}, cell(kLeftCol, 1), [&m](int) { m.ChangeTeam(); });
    m.texts[5] = button({470, 530, 340, 68}, {410, 916, 370, 118}, cell(kRightCol, 1), [&m](int) { m.Credits(); });
    m.texts[3] = button({110, 606, 340, 68}, {20, 1038, 370, 118}, cell(kLeftCol, 2), [&m](int) { m.Shadow(); });
    m.texts[4] = button({470, 606, 340, 68}, {410, 1038, 370, 118}, cell(kRightCol, 2), [&m](int) { m.Sound(); });
    // Switches of several choices, named as the attributes are: a row of three would leave
    // the longest of their words no room on a narrow phone. A portrait screen has no row
    // left under the others for the language: it stands beside the figure. A short one
    // names each switch over it.
    auto choiceSwitch = [&](int labelPos, int buttonPos, float y, R portLabel, R portButton, float col,
                            std::function<void(int)> act) {
        text(labelPos, {110, y, 340, 68}, portLabel, {col, 3 * kPitch, kColW, 44});
        m.texts[static_cast<std::size_t>(buttonPos)] =
            button({470, y, 340, 68}, portButton, {col, 3 * kPitch + 46, kColW, kRowH}, std::move(act));
    };
    choiceSwitch(18, 17, 682, {30, 1160, 360, 118}, {410, 1160, 370, 118}, kLeftCol, [&m](int) { m.Difficulty(); });
    choiceSwitch(19, 20, 758, {30, 160, 290, 52}, {20, 216, 300, 118}, kRightCol, [&m](int) { m.Language(); });
}

// A press on a switch of n choices: the next one, kept; the run's own choice from the command
// line is given up.
int stepSwitch(const IntKey& key, int current, int n, int& runChoice) {
    const int next = (current + 1) % n;
    write(key, next);
    runChoice = -1;
    return next;
}

void buildMenu(eng::Scene& s) {
    content::registerContentImages();
    eng::Node* root = s.createNode("Menu");
    auto* m = root->add<Menu3D>();
    m->screen = eng::loadTexture("gui/backdrop");
    m->logo = eng::loadTexture("gui/logo");
    m->buttonTexture = eng::loadTexture("gui/button");
    m->buttonClip = content::soundBank().buttonClip;
    const FigureStage st = buildFigureStage(s, false);
    m->player = st.player;
    m->objCamera = st.camera;
    m->canvas = s.createNode("canvas")->add<gui::Overlay>();
    buildCanvas(*m, *m->canvas);
    m->confirmBox = s.createNode("confirm")->add<gui::MessageBox>();
    addAds(s);
}

const bool kRegistered = eng::registerScene("Menu", buildMenu);

}  // namespace

const std::vector<std::string>& Menu3D::words() const {
    return textes[static_cast<std::size_t>(std::clamp(TeamSelection::ilang, 0, 5))];
}

void Menu3D::LoginComplete(bool success) {
    if (success)
        ELOG_INFO("Login was successful");
    else
        ELOG_INFO("Login failed");
    playgame = success;
    if (Menu3D* m = signingIn; m && m->canvas && m->lead >= 0) m->canvas->setVisible(m->lead, success);
}

void Menu3D::awake() {
    textes = menuTexts();
    // A run started with --difficulty shows and plays its own level, the one the player
    // asked for; the kept level is what every other run starts with.
    GameManager::difficulty = runDifficulty >= 0 ? runDifficulty : validDifficulty(read(kDifficulty));
    if (!canvas) return;
    showWords();
    if (player) player->node->localPosition.x = figureX(eng::screen().width, eng::screen().height);
    lost = win = false;
    onStage = true;
    // The answer comes later, on the game thread; a menu left meanwhile is not touched.
    signingIn = this;
    eng::services::gameServices().signIn([](bool ok) { LoginComplete(ok); });
}

void Menu3D::start() {
    auto& p = eng::prefs();
    const int base = TeamSelection::t1 >= 0 && TeamSelection::t1 < static_cast<int>(TeamSelection::fteams.size())
                         ? TeamSelection::fteams[static_cast<std::size_t>(TeamSelection::t1)]
                         : 100;
    for (int i = 0; i < 3; ++i)
        if (p.getInt(attributeKey(TeamSelection::team1, i), kAbsent) == kAbsent)
            p.setInt(attributeKey(TeamSelection::team1, i), initialAttribute(base));
    for (int i = 0; i < 3; ++i) showAttribute(i);
    const SizeClass c = deviceSizeClass(eng::screen().width, eng::screen().height, kMenuSizes);
    size = c.size;
    f = c.f;
    w = c.w;
    scl = c.scl;
    fontsize = c.fontsize;
    instance = this;
}

void Menu3D::onDestroy() {
    if (instance == this) instance = nullptr;
    if (signingIn == this) signingIn = nullptr;
}

void Menu3D::showWords() {
    if (!canvas) return;
    const auto& t = words();
    auto set = [&](int pos, std::string s) { canvas->setText(texts[static_cast<std::size_t>(pos)], std::move(s)); };
    set(0, t[4]);
    set(1, read(kPoolDay) < 1 ? t[5] : t[17]);
    set(2, t[12]);
    set(3, read(kShadow) == 0 ? t[9] : t[8]);
    set(4, read(kSound) == 0 ? t[11] : t[10]);
    set(5, t[13]);
    set(6, t[0] + t[1]);
    set(7, t[14]);
    set(8, t[15]);
    set(9, t[16]);
    set(14, upperCase(TeamSelection::team1));
    set(15, std::to_string(read(kCredits)) + t[kCreditsEntry]);
    set(16, t[kScoreEntry] + std::to_string(read(kScoreTotal)));
    set(18, t[kDifficultyEntry + 3]);
    set(19, t[kLanguageEntry]);
    set(20, std::string(kLanguageNames[static_cast<std::size_t>(std::clamp(TeamSelection::ilang, 0, 5))]));
    canvas->setText(lead, t[kLeaderboardEntry]);
    showDifficulty();
}

void Menu3D::showAttribute(int idx) {
    if (!canvas) return;
    canvas->setBarWidth(sliders[static_cast<std::size_t>(2 * idx)], static_cast<float>(level(idx)) * 3);
    canvas->setBarWidth(sliders[static_cast<std::size_t>(2 * idx + 1)], static_cast<float>(ceiling(idx)) * 3);
    canvas->setText(texts[static_cast<std::size_t>(10 + idx)], std::to_string(level(idx)) + " %");
}

void Menu3D::showDifficulty() {
    if (canvas) canvas->setText(texts[17], words()[static_cast<std::size_t>(kDifficultyEntry + GameManager::difficulty)]);
}

void Menu3D::fixedUpdate() {
    if (!onStage || !player) return;
    yrot += 0.25f;
    if (yrot > 360) yrot -= 360;
    player->node->setLocalEulerAngles({5, yrot, 0});
}

void Menu3D::update() {
    if (!eng::input().keyDown(eng::Key::Escape)) return;
    // The leaderboard closes itself on Escape, and the question before a new team takes it
    // as its no; the credits screen goes back to the menu; only the menu itself leaves the game.
    if (confirmBox && confirmBox->isVisible()) {
        click(buttonClip);
        confirmBox->hide();
        return;
    }
    if (eng::gui::modalOpen()) return;
    click(buttonClip);
    if (step == 10) {
        step = 0;
        if (canvas) canvas->visible = true;
        btime = now() + 0.5f;
        return;
    }
    eng::quit();
}

void Menu3D::onGUI() {
    drawScreenBackdrop(screen, nullptr, scl);
    if (step != 10) shadeUnderWords({80, 50, 920, 795});
    // A phone held sideways has no room beside the buttons for the figure.
    if (player && objCamera && !gui::isShortLandscape(eng::screen().width, eng::screen().height)) {
        frameFigure(*objCamera, player->node->localPosition, figureBox({200, 60, 400, 305}));
        renderOver(objCamera);
    }
    if (step == 10) drawCredits();
}

void Menu3D::drawCredits() {
    const float W = static_cast<float>(eng::screen().width);
    const int Hi = eng::screen().height;
    gui::Rect logoBox, lineBox, exitBox;
    if (portraitScreen()) {
        logoBox = portraitBox(200, 500, 400, 267);
        lineBox = portraitBox(40, 790, 720, 90);
        exitBox = portraitBox(190, 910, 420, 118);
    } else {
        // Each below the one before where the screen is too short for the places it names.
        logoBox = {(W - 480 * scl) / 2, static_cast<float>(Hi / 6), 480 * scl, 320 * scl};
        lineBox = {(W - 600 * scl) / 2, std::max(static_cast<float>(3 * Hi / 6), logoBox.y + logoBox.h + 4 * scl),
                   600 * scl, 80 * scl};
        exitBox = {(W - 420 * scl) / 2, std::max(static_cast<float>(4 * Hi / 6), lineBox.y + lineBox.h + 4 * scl),
                   420 * scl, 80 * scl};
    }
    gui::drawTexture(logoBox, logo);
    const int font = labelFont(size);
    gui::Style line = gui::makeStyle(font, gui::Align::Center, gui::white);
    line.wrap = true;
    gui::label(lineBox, words()[kAboutEntry], line);
    if (now() > btime) {
        const gui::Style black = gui::makeStyle(font, gui::Align::Center, gui::black);
        if (gui::button(exitBox, buttonTexture, words()[kExitEntry], &black) ||
            eng::input().button(eng::Button::Fire1)) {
            click(buttonClip);
            step = 0;
            if (canvas) canvas->visible = true;
            btime = now() + 0.5f;
        }
    }
}

void Menu3D::Amical() {
    TeamSelection::t1speed = TeamSelection::t1force = teamFactor(level(0));
    if (now() < btime) return;
    btime = now() + 0.25f;
    click(buttonClip);
    gameType = 0;
    worldcup = false;
    onStage = false;
    eng::loadScene("SelectOppoTeam");
}

void Menu3D::Cup() {
    TeamSelection::t1speed = TeamSelection::t1force = teamFactor(level(0));
    if (now() < btime) return;
    btime = now() + 0.25f;
    click(buttonClip);
    gameType = 1;
    worldcup = true;
    // A competition's matches are one person's, whoever played the last friendly.
    seatPeople(false);
    onStage = false;
    eng::loadScene("Strategy");
}

void Menu3D::ChangeTeam() {
    if (now() < btime) return;
    btime = now() + 0.25f;
    click(buttonClip);
    auto leave = [this] {
        onStage = false;
        eng::loadScene("SelectPlayerTeam");
    };
    if (!competitionInProgress() || !confirmBox) {
        leave();
        return;
    }
    const TextTable t = changeTeamTexts();
    const auto& q = inLanguage(t, TeamSelection::ilang);
    confirmBox->show(q[0], q[1], q[2], q[3], leave);
}

void Menu3D::Credits() {
    if (now() < btime) return;
    btime = now() + 0.25f;
    click(buttonClip);
    step = 10;
    if (canvas) canvas->visible = false;
}

void Menu3D::Shadow() {
    if (!(now() > btime)) return;
    click(buttonClip);
    write(kShadow, read(kShadow) == 0 ? 1 : 0);
    canvas->setText(texts[3], words()[read(kShadow) == 0 ? 9 : 8]);
    if (eng::Node* sun = node->scene()->find("Sun"))
        if (auto* l = sun->get<eng::Light>())
            l->shadows = read(kShadow) == 1 ? eng::Light::Shadows::Soft : eng::Light::Shadows::None;
    btime = now() + 0.25f;
}

void Menu3D::Sound() {
    if (!(now() > btime)) return;
    click(buttonClip);
    write(kSound, read(kSound) == 0 ? 1 : 0);
    canvas->setText(texts[4], words()[read(kSound) == 0 ? 11 : 10]);
    btime = now() + 0.25f;
}

void Menu3D::Difficulty() {
    if (!(now() > btime)) return;
    click(buttonClip);
    // The next level is played at once and kept, even in a run started with another one.
    GameManager::difficulty =
        stepSwitch(kDifficulty, validDifficulty(GameManager::difficulty), difficultyHard + 1, runDifficulty);
    showDifficulty();
    btime = now() + 0.25f;
}

void Menu3D::Language() {
    if (!(now() > btime)) return;
    click(buttonClip);
    // The next language speaks at once, on every screen from here on, and is kept.
    TeamSelection::ilang =
        stepSwitch(kLanguage, std::clamp(TeamSelection::ilang, 0, nlang - 1), nlang, TeamSelection::runLanguage);
    showWords();
    btime = now() + 0.25f;
}

void Menu3D::Plus(int idx) {
    if (now() < btime) return;
    btime = now() + 0.1f;
    auto& p = eng::prefs();
    const int L = level(idx), C = ceiling(idx);
    if (L >= 100) return;
    if (L < C) {
        click(buttonClip);
    } else {
        const int cred = read(kCredits);
        if (cred <= 0) {
            canvas->setText(texts[static_cast<std::size_t>(10 + idx)], std::to_string(L) + " %");
            return;
        }
        click(buttonClip);
        write(kCredits, cred - 1);
        canvas->setText(texts[15], std::to_string(cred - 1) + words()[kCreditsEntry]);
    }
    p.setInt(attributeKey(TeamSelection::team1, idx), L + 1);
    if (L + 1 >= C) p.setInt(ceilingKey(TeamSelection::team1, idx), L + 1);
    showAttribute(idx);
}

void Menu3D::Minus(int idx) {
    if (now() < btime) return;
    btime = now() + 0.1f;
    const int L = level(idx);
    if (L <= 0) return;
    click(buttonClip);
    eng::prefs().setInt(attributeKey(TeamSelection::team1, idx), L - 1);
    showAttribute(idx);
}

void Menu3D::ShowLeader() {
    click(buttonClip);
    const TextTable table = leaderboardTexts();
    const auto& t = inLanguage(table, TeamSelection::ilang);
    eng::services::gameServices().setBoardTexts({t[0], t[1], t[2], t[3], t[4], t[5]});
    eng::services::gameServices().showLeaderboard();
}
