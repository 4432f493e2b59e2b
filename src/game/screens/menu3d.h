#pragma once
// The main menu (scene "Menu"): the player's team with its turning figure, its three
// attributes with their steps up and down, credits and score total, the friendly and
// competition buttons, change of team, the shadow, sound, difficulty and language switches,
// the leaderboard and the credits screen. Its class-wide fields cross screens: the kind of
// match, the competition's outcome flags, the player's group and opponents (MenuChoice), and
// the menu's size class.
#include <array>

#include "engine/audio/audio.h"
#include "engine/gui/message_box.h"
#include "engine/gui/overlay.h"
#include "engine/render/components.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/league/choices.h"
#include "game/league/screen_text.h"

class MenuPlayer;

class Menu3D : public eng::ComponentOf<Menu3D>, public MenuChoice {
public:
    inline static Menu3D* instance = nullptr;
    inline static int nlang = 6;
    inline static int size = 4;
    inline static float fontsize = 51.2f;

    // The game services' answer to the sign-in the menu starts when it is created.
    static void LoginComplete(bool success);
    // The menu that asked: the answer may come before its first frame.
    inline static Menu3D* signingIn = nullptr;

    // The screen.
    static constexpr int nsentences = 30;
    std::array<eng::gui::Overlay::Id, 21> texts{};
    std::array<eng::gui::Overlay::Id, 6> sliders{};
    TextTable textes;
    float w = 1, f = 1, scl = 1;
    MenuPlayer* player = nullptr;
    eng::Camera* objCamera = nullptr;
    float yrot = 120;
    bool onStage = false;
    eng::TextureRef screen, logo, buttonTexture;
    eng::ClipRef buttonClip;
    eng::gui::Overlay* canvas = nullptr;
    eng::gui::MessageBox* confirmBox = nullptr;  // asks before a new team ends a competition
    eng::gui::Overlay::Id lead = -1;
    int step = 0;  // 0 the menu, 10 the credits screen
    float btime = 0;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onGUI() override;
    void onDestroy() override;

    void Amical();
    void Cup();
    void ChangeTeam();
    void Credits();
    void Shadow();
    void Sound();
    void Difficulty();
    void Language();
    void Plus(int idx);
    void Minus(int idx);
    void ShowLeader();

private:
    // Every word of the menu in the current language.
    void showWords();
    void showAttribute(int idx);
    void showDifficulty();
    void drawCredits();
    const std::vector<std::string>& words() const;
};
