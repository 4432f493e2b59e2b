#pragma once
// The match ball: pins itself while play is stopped, keeps its position history, hands
// itself to the player who touches it, watches the lines and starts the restarts.
#include <array>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

class BPlayer;
class CameraScript;
namespace eng::gui {
class MessageBox;
}
namespace eng {
class BallBody;
}

class Ball : public eng::ComponentOf<Ball> {
public:
    static constexpr float limitx = 34.0f, limitz = 52.5f, limitgoalx = 3.57f;
    static constexpr float restHeight = 0.27f;

    // Shared state (see the director for the rest).
    inline static int phase = 1;
    inline static int action = 1;
    inline static bool hidden = false;
    inline static int holded = 0, nholded = 0, holderteam = 0;
    inline static std::array<int, 2> nextholder{0, 0};
    inline static int lastTouched = 0, lastPlayerTouched = 0, kicknumber = 0;
    inline static bool isPenalty = false;
    inline static float bfx = 0, bfz = 0, bpx = 0, bpz = 0, bfcard = 0;
    inline static int bfindex = 0, bfdirection = 0;
    inline static int nfault = 0, nwall = 0;
    inline static float bfwz = 0;
    inline static bool movewy = false;
    inline static int butcountdown = 0, lastscorer = 0;
    inline static float x = 0, z = 0, x1 = 0, z1 = 0;
    inline static float volume = 1.6f;
    inline static bool gon = false;

    eng::Node* ball = nullptr;
    CameraScript* cameraScript = nullptr;
    int gphase = 0, baction = 0;
    BPlayer* scorer = nullptr;
    BPlayer* exiter = nullptr;
    int exitnumber = 0;
    eng::ClipRef poteauClip, adClip, siffletClip, desaprobClip, passClip, shootClip;
    eng::gui::MessageBox* popupBox = nullptr;

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;

    void applyForce(float xforce, float yforce, float zforce);

    // Restarts, fouls and goals.
    void setSidekick();
    void setCorner(int dir);
    void set6metre(int dir);
    void setFault(int findex, float bx, float bz, float px, float pz, float card);
    void doFault();
    void setCelebrate(int teamindex, int playernumber);
    // After a goal: everybody back to the kick-off positions, open play.
    void lineUpForKickOff();

    eng::BallBody* body() const { return body_; }
    // The ball changes hands to the player with this key; one who loses it from his feet to
    // the other side cannot win it back at once (BPlayer::nbeaten).
    static void changeHolder(int key);
    // The player whose key `holded` is, and the same only while he has the ball at his feet.
    static BPlayer* holder();
    static BPlayer* carrier();
    // The holder is swinging his foot or head at the ball: nobody else can take it from him
    // until it has left.
    static bool strikeUnderway();
    // No protection is on the ball, he has not just lost it, and it is not leaving another
    // man's foot or head: he may take it.
    static bool takeableBy(const BPlayer& p);
    // Puts the ball on the ground at (px, pz), still.
    void placeOnGround(float px, float pz);

private:
    void pin();
    void takeContact(BPlayer& p);
    void debugKeys();
    bool restartAllowed() const;
    eng::BallBody* body_ = nullptr;
};

// Nothing in the match is heard with the "sound" preference off.
bool soundOn();
