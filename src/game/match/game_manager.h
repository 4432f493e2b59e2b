#pragma once
// The match director: builds the match scene, owns the clock, the halves and the
// kick-offs, draws the overlay. Its class-wide fields are the shared match state that
// every component of the match reads and writes in place; they survive scene loads.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/gui/gui.h"
#include "game/match/overlay.h"
#include "engine/render/components.h"
#include "engine/scene/component.h"
#include "game/match/difficulty.h"

class BPlayer;
class CameraScript;
class MarkScript;
namespace eng {
class TouchControls;
}
namespace eng::gui {
class MessageBox;
}

// One formation slot: lateral x, resting depth d, attacking depth a, line t.
using FormationSlot = std::array<float, 4>;
using Formation = std::array<FormationSlot, 11>;

class GameManager : public eng::ComponentOf<GameManager> {
public:
    static constexpr int phaseWait = 0, phaseIn = 1, phaseOut = 2, phasePlay = 10;
    static constexpr int humanControl = 0, computerControl = 1;
    static constexpr int STICK_WALK = 0, ZONE_PAUSE = 0, ZONE_FIRE = 1;
    static constexpr float halfLength = 150;  // seconds of real time per half

    // Shared match state.
    inline static GameManager* instance = nullptr;
    inline static bool human1 = false, human2 = false;
    // One person against the computer on team 2, set before the match scene loads (the
    // menu's people take team 1 first, then team 2).
    inline static bool soloOnTeam2 = false;
    inline static int teamcontrolled = 1;
    // The level the computer's sides play at (difficulty.h).
    inline static int difficulty = difficultyNormal;
    inline static int configuration = 1, oppoconfiguration = 1;
    inline static std::vector<Formation> start_positions;
    inline static std::string team1 = "1", team2 = "2";
    inline static eng::TextureRef jers1up, jers1mid, jers1low, jers2up, jers2mid, jers2low;
    inline static eng::TextureRef jersgoal1up, jersgoal1mid, jersgoal1low, jersgoal2up, jersgoal2mid, jersgoal2low;
    inline static eng::TextureRef jersrefup, jersrefmid, jersreflow;
    inline static std::vector<BPlayer*> team1Players, team2Players, referees;
    inline static std::vector<int> direction{-1, 1}, closer{0, 0};
    inline static int candidate1 = 0, candidate2 = 0, attackteam = 0;
    inline static float jroty = 0, jspeed = 0, jroty2 = 0, jspeed2 = 0;
    inline static int jshootforce = 0, jshootforce2 = 0;
    inline static bool shoot = false, tacling = false, shoot2 = false, tacling2 = false;
    inline static bool pass = false, pass2 = false;
    inline static float h = 0, v = 0, h2 = 0, v2 = 0;
    inline static int team1Score = 0, team2Score = 0;
    inline static float starttime = 0, pausetime = 12;
    inline static int engage = 0;
    inline static int halftime = 0;
    // Who has been sent off, by side and number: the second half builds fresh players.
    inline static std::array<std::array<bool, 11>, 2> sentOff{};
    inline static std::vector<std::vector<std::string>> textes;
    inline static float fontsize = 51.2f;
    // Matches that reached full time in this run (the sim and the friendly loop count them).
    inline static int fulltimes = 0;

    // Scene references.
    std::array<eng::Node*, 10> fieldPlayer{};
    eng::Node* goalPlayer = nullptr;
    eng::Node* mainrefobject = nullptr;
    eng::Node* siderefobject = nullptr;
    eng::Node* ball = nullptr;
    eng::Light* light = nullptr;

    // Clock and flow.
    float zetimestart = 0, zetime = 0;
    bool unstarted = true;
    int nsifflet = 0;
    eng::ClipRef siffletClip;
    eng::AudioSource* audioSource = nullptr;
    std::array<eng::ClipRef, 5> levelsClip{};
    std::array<float, 5> levelsClipDelay{};
    float lastClipTime = 0;
    int actualclip = 0;
    bool adShown = false;
    float adTime = 0;
    CameraScript* cameraScript = nullptr;
    // The end of the half's scene change has been made: it must happen once per scene.
    bool leaving = false;

    // Overlay.
    eng::TextureRef buttonTexture;
    eng::ClipRef buttonClip;
    std::array<int, 5> font0{0, 1, 2, 3, 4};
    eng::TextureRef font1, font2, font3;
    eng::gui::Style style1;
    std::array<ScoreLine, 2> scoreLines;  // measured in style1
    eng::gui::Rect scoreBox{};  // where the last GUI pass drew the score's backing, in pixels
    int size = 4;
    float f = 1, w = 0, scl = 1;
    eng::gui::MessageBox* popupBox = nullptr;
    // The pause, and its question before leaving (pause.cpp).
    eng::gui::MessageBox* pauseBox = nullptr;
    bool askingToLeave = false;
    bool startWasDown = true;  // a start button held as the match opens does not pause it
    // The device the instructions box tells the controls of; none while it is closed.
    int instructionsFor = -1;
    eng::TouchControls* touchControls = nullptr;
    MarkScript *mark1a = nullptr, *mark1c = nullptr, *mark2a = nullptr, *mark2c = nullptr;

    // Human control (controls.cpp).
    float jrot1 = 0, jrot21 = 0;  // last stick direction, kept while the stick rests
    int pindex = 0, pindex2 = 0;  // the number whose distance to the ball was refreshed last
    int controlledindex1 = 0, controlledindex2 = 0;  // the outfield player nearest the ball
    bool flipi = false, flipc = false;
    float md1 = 10, md2 = 10;
    bool inPlay = true;

    void awake() override;
    void start() override;
    void update() override;
    // Reads the controls (controls.cpp).
    void fixedUpdate() override;
    void onGUI() override;
    void onDestroy() override;

    // Set-up (match_setup.cpp).
    static void fillFormations();
    void loadKits();
    void createPlayers();
    void createSide(int k);
    void createOfficials();

    // Flow (match_flow.cpp).
    void computeClock();
    void kickOff();
    void endOfHalf();
    void leaveHalf();
    void fullTime();
    void nextCrowdClip();

    // Pause (pause.cpp).
    // Escape or a pad's start button went down in this frame.
    bool backPressed();
    // The back key: closes the advertisement, else opens the pause, else steps back out of it.
    void back();
    void openPause();
    void askToLeave();
    void resumeMatch();
    // Abandons the match for the menu (nothing is recorded).
    void leaveToMenu();

    // Steered player, pass candidate and possession, each frame (controls.cpp).
    void steerAndMark();
    void refreshTeam(int k);
    void findCandidate(int k);
    void countPossession();

    // Overlay (overlay.cpp).
    void buildOverlayText();
    // The words over the walk-on (ending false) or at the end of the half, in the player's language.
    static const std::string& halfWords(bool ending);
    void drawOverlay();
    // The menu button, top left: it pauses the match.
    eng::gui::Rect menuButtonRect() const;
    void drawScore(float H, float W);
    void showFirstStart();
    // The instructions box, for the controls of the device in use.
    void showInstructions();
    // Tells the controls of another device when the player takes it up while the box shows.
    void followInstructionsDevice();
    void whistle();
};
