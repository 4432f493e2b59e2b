#pragma once
// The body every person on the pitch shares: position snapshot, heading, speed, aim,
// counters, turning state, and the locomotion every action is made of. The kinds of
// person derive from it and hide, never override, the operations they redo.
#include <array>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"

class Ball;
class CameraScript;
namespace eng {
class CharacterMover;
class MeshRenderer;
}

class BPlayer : public eng::ComponentOf<BPlayer> {
public:
    static constexpr int phaseWait = 0, phaseIn = 1, phaseOut = 2, phaseWaitBall = 3, phasePlay = 10;

    static constexpr int actionWaitAnim = -4, actionWaitControl = -3, actionWaitStill = -2, actionWait = -1;
    static constexpr int actionRun = 1, actionShoot = 2, actionTacle = 3, actionReprise = 4;
    static constexpr int actionBodyControl = 5, actionFootControl = 6, actionReplace = 7, actionAttack = 8;
    static constexpr int actionCorner = 9, actionSidekick = 10, actionWallFreethrow = 11, actionFreethrow = 12;
    static constexpr int actionFall = 13, actionStand = 14, actionControl = 15, actionGetBall = 16;
    static constexpr int actionGoalStop = 17, actionPrepareStop = 18, actionHead = 19, actionBycicle = 20;
    static constexpr int actionVole = 21, actionVoleRight = 22, action6metre = 23, actionCelebrate = 24;
    static constexpr int actionGoalCelebrate = 25, actionHandCelebrate = 26, actionRefFault = 27;
    static constexpr int actionExit = 28, actionLiftFlag = 29, actionWaitBall = 30;
    static constexpr int actionKickCorner = 109, actionKickSidekick = 110, actionKickPenalty = 111;
    static constexpr int actionKickFreethrow = 112, actionKick6metre = 123, actionHGoalStop = 124;
    static constexpr int actionHKickPenalty = 211, actionHKickFreethrow = 212;

    static constexpr float limitx = 34.0f, limitz = 52.5f, limitgoalx = 3.57f;
    static constexpr float limitx2 = 35.5f, limitz2 = 53.5f;

    inline static float sforce = 580;
    // Where a ground strike meets the ball.
    static constexpr float strikeHeight = 0.45f;
    // How far across the goal line from its middle a shot is ever aimed: 0.8 m outside the post.
    static constexpr float shotWidest = 4.4f;

    bool isScorer = false;
    int iroll = 0;
    int nhit = 0;
    // Steps in a row that the ball he waits to strike first time has not come nearer.
    int nballaway = 0;
    // Steps in a row that he has stood free, choosing nothing.
    int nstood = 0;
    int nrooted = 0;  // steps he has all but stood in open play with the ball near
    float goalShootForce = 950;
    std::string oa;
    eng::ClipRef passClip, shootClip;
    int nhold = 0;
    eng::MeshRenderer* skin = nullptr;
    int direction = 0;
    int type = 0;
    int teamindex = 0;
    int nsame = 0, nstill = 0, nshoot = 0, naction = 0, nroll = 0;
    int phase = phaseWait;
    int action = 0;
    eng::Node* player = nullptr;
    eng::Node* ball = nullptr;
    int number = 0;
    int teamholder = 0;
    int holder = 0;
    float startx = 0, startz = 0;
    float orix = 0, oriy = 0, oriz = 0;
    float orix2 = 0, oriz2 = 0;
    float x = 0, y = 0, z = 0;
    float x1 = 0, z1 = 0;
    float aimx = 0, aimz = 0;
    float shootforce = 0, shootfx = 0, shootfy = 0, shootfz = 0;
    float speed = 0;
    float bdist = 100;  // squared; until the director first measures it
    float rotx = 0, roty = 0, rotz = 0;
    float droty = 0;
    float aimroty = 0;
    bool update_ = false;  // "update" in the match rules; the name is the engine's frame hook
    eng::CharacterMover* controller = nullptr;
    eng::Vec3 oldpos;
    int reprisephase = 0, kickphase = 0, liftdirection = 0, balltouch = 0;
    int goaldir = 0, goalrecule = 0;
    bool stopdone = false;
    float bshootfx = 0, bshootfz = 0;
    float pfx = 0, pfz = 0;
    float broty = 0;
    float croty = 1, sroty = 0;
    struct { float heading = 0, sin = 0, cos = 1; } sinCosOf;  // what setHeading last wrote
    int fk = 0;
    float kforce = 0.8f;
    int njustsent = 0, nballtouched = 0, nwblocked = 0;
    int nbeaten = 0;  // steps before he may win back a ball he has just lost
    Ball* ballScript = nullptr;
    bool onStage = false;
    float kspeed = 1;
    CameraScript* cameraScript = nullptr;
    bool engage = false;
    bool hcontrolled = false;
    int afterjump = 0, nwait = 0;
    eng::Node* playerBall = nullptr;
    eng::MeshRenderer* playerBallMesh = nullptr;  // playerBall's, looked at every step
    eng::Node* handBall = nullptr;
    eng::MeshRenderer* handBallMesh = nullptr;  // handBall's, looked at every step
    bool paused = false;
    float tt = 0.00015f;
    float at = 0, at2 = 0, tit = 0;
    eng::Animator* animator = nullptr;
    float roty1 = 0;
    bool turning = false, didturning = false, canmove = true;
    float tturning = 0, troty = 0;
    bool isField = false, shallTurn = false, willTurn = false;
    float tshoot = 0;
    float jroty = 0;
    BPlayer* goal = nullptr;
    std::array<float, 2> acage{0, 0}, dcage{0, 0};
    float dr = 0.3f, dr0 = 0.7f;
    float fo = 1;

    // Before the first frame.
    void start() override;

    int key() const { return number + 11 * teamindex; }
    // The team speed factor of the player's side.
    float teamSpeed() const;

    // Body and locomotion (bplayer.cpp).
    void CMove(eng::Vec3 v);
    void ACrossFade(std::string_view a, float t);
    static eng::Node* SearchHierarchyForBone(eng::Node* current, std::string_view name);
    void smoothHeading();
    void run();
    void hrun();
    void replace();
    void exit();
    // At a half's end: he walks off, and once off he is kept out of sight.
    void leavePitch();

    // Reception and dribbling (reception.cpp).
    void getball();
    void waitControl();
    void waitAnim();
    void control();
    void hcontrol();

    // Strikes and tackles (strikes.cpp).
    void shoot();
    void head();
    void bycicle();
    void vole();
    void reprise();
    void tacle();
    bool isPassToGoal() const;
    // The tackle start shared by the person's run, his dribble and the computer's attempt.
    void startTacle();

    // Corners, throw-ins and goal kicks (set_pieces.cpp).
    void corner();
    void sidekick();
    void cornerKick();
    void sidekickKick();
    void sendkickball();
    void sixmetre();
    void sixmetreKick();

    // Free kicks and penalties (free_kicks.cpp).
    void freethrow();
    void freethrowKick();
    void hFreethrowKick();
    void penaltyKick();
    void hPenaltyKick();

    // Celebrations (celebrations.cpp).
    void goalCelebrate();
    void celebrate();
    void handCelebrate();

    // The actions every kind of player runs alike; false for the others.
    bool sharedAction();
    // The end of a tackle's, a fall's or a getting-up's countdown.
    void countdownOver();

    // Small helpers the actions share.
    // Asked several times a step by every person: kept where the call folds away.
    bool animIs(std::string_view name) const { return animator && animator->isName(name); }
    float animTime() const;
    bool animEnded() const;  // the current state has reached its end and is not blending
    void lookAtBall();
    void lookAlongHeading();
    void setHeading(float r);
    // Runs, walks or stands along the heading, by speed.
    void moveAtSpeed();
    // The step's start: remembers the last position and keeps the body on the ground.
    void trackBody();
    void headTowards(float tx, float tz);
    // How a waiting man wanders: in one step of `oneIn`, towards a spot up to dx and dz away
    // that stays on the pitch, at a speed between slowest and fastest.
    struct Wander {
        int oneIn;
        float dx, dz, slowest, fastest;
    };
    // True when he set off; he takes the ball's action as his.
    bool wander(const Wander& w);
    float ballSqrDist() const;
    eng::Vec3 ballPosition() const;
    eng::Vec3 position() const;
    // A cross is on its way to him: he stands and meets it first time, then stands
    // `freeze` steps more.
    void waitForTheBallInTheAir(int freeze = 0);
    // The ball is taken from him: he is free, and chooses where to go at once.
    void loseControl();
    // He takes the ball: he is its holder, safe from challenges for `protect` steps,
    // everyone who had it at his feet lets go, and his action is `then` for `steps` steps.
    // A ball played to him stops where he meets it.
    void takePossession(int protect, int then = actionControl, int steps = 250);
    // The ball, still, `reach` metres ahead of him at its height.
    void ballToFeet(float reach);
    // Element 0 of the other roster; empty before the set-up has filled it.
    BPlayer* opposingKeeper() const;
    // The candidate the director chose for this player's side, or empty.
    BPlayer* passCandidate() const;
    // Nearer the middle of the pitch than the opposing goalkeeper.
    bool nearerMiddleThan(const BPlayer& keeper) const;
    bool moreThan2mBehind(const BPlayer& other) const;
    // A person steers this player's side.
    bool teamSteered() const;
    // In the middle of a kick, a header, a volley or a bicycle kick.
    bool striking() const {
        return action == actionShoot || action == actionHead || action == actionBycicle || action == actionVole;
    }

    // Set when the tackle clip was first seen ended, so the tackle's end is fixed once.
    bool tacleEnded = false;
    // The match figures count every kick by one rule: a shot when it is aimed at the goal he
    // attacks, a pass otherwise, to a team-mate or into space (a cross, a clearance, a corner
    // or goal kick to nobody, a throw-in). The computer aims where it chooses; a person's kick
    // to nobody goes along his stick, and is at the goal when aimedAtGoal says so. A kick
    // counts when the foot meets the ball (a strike can be cut short before it), a throw-in
    // when it leaves the hands; the keeper's throw or kick from his hands counts apart, as
    // his distribution.
    enum class Kick : unsigned char { None, Pass, Shot };
    Kick kick = Kick::None;  // the prepared strike's, until it is counted
    void prepareKick(bool atGoal) { kick = atGoal ? Kick::Shot : Kick::Pass; }
    // A kick along `heading` from where the ball is crosses the goal line he attacks no wider
    // than shotWidest.
    bool aimedAtGoal(float heading) const;

protected:
    void startTurn(std::string_view name);
    // Beyond an edge of the pitch, and with no heading of his own to keep (nsame 0), he
    // turns back at a run: `heading` points back in, give or take 22.5 degrees. True when
    // he turned; his action is his caller's to change.
    bool turnBackAtBoundary(float& heading, float edgeX = limitx2, float edgeZ = limitz2);
    void keepBallAtFeet();
    // The strike for a ball at height h, with the prepared force scaled to suit it.
    void strikeByHeight(float h, float d);
    // A wanted heading about opposite the last asks for a half turn; any other is smoothed in.
    void halfTurnTest();
    void dribble();
    // The carrier's touch: true, and he runs as a free player, when the ball is no longer
    // within his reach.
    bool ballGotAway();
    // One step along jroty with the ball kept at his feet.
    void carryStep();
    // Hands the ball to a strike with force d along a, at the goal or not; r, when given,
    // runs onto it.
    void release(float d, float a, BPlayer* r, bool receiverEvenIfWaiting, bool atGoal);
    // A shot at the goal he attacks: its force d and heading a, the keeper warned.
    void aimShot(float& d, float& a, float widest = shotWidest);
    void warnKeeper(BPlayer& keeper, float d, float a, const char* line);
    void airStrike(float contactHeight, float k, bool shotClip);
    void countKick();

    // The walk, wait, run-up and kick every set-piece taker shares (set_pieces.cpp).
    enum class Stuck { None, Slow, Still };  // which rule turns a taker who gets nowhere
    void walkToRestart(bool cornerKind);
    void walkToRestartPath(bool cornerKind);
    // Has moved less than threshold x speed since the last step.
    bool stuck(float threshold) const;
    // Heads for the aim when nsame has run out, or on the step it runs out.
    void headOnCountdown();
    // Turns by 135 degrees either way and keeps that heading for nsameAfter steps.
    void turnBack(int nsameAfter);
    void walkToSpot(bool faceBall, int wait, Stuck rule);
    void holdBallOn(eng::Vec3 spot);
    // One step of the taker's wait with the ball on its spot; true when the wait is over.
    bool waitOnSpot(eng::Vec3 spot);
    void startRunUp();
    // A corner's or goal kick's taker after reaching his spot: he waits on it (phase 2) and
    // starts the run-up, which runs from the next step (phase 3). True in phase 3 only.
    bool inRunUp(eng::Vec3 spot);
    // The first of the team's numbers `from` down to 5 near (px, pz) who is to receive a cross.
    BPlayer* boxReceiver(int from, float px, float pz);
    // The team-mate a person's kick or throw along the heading is for: the nearest to one of
    // four points, the first `from` metres ahead and each further on, the strides and the
    // reach growing from `stride`; none when nobody is near enough.
    BPlayer* receiverAlongHeading(float from, float stride);
    // Runs at the ball; true once it is within reach to kick.
    bool runUpTo(float runSpeed);
    // The prepared strike becomes a lofted one along his heading: up to `peak`, down
    // `carry` metres on.
    void loft(float carry, float peak);
    // The kick of force F along b, at the goal or not; false when there is no kick (F <= 0
    // and the test asked).
    bool strikeSetPiece(float F, float b, const char* anim, bool testForce, bool warn, bool atGoal);
    void freeKickReleases();
    // Walk, wait and run-up of a free-kick or penalty taker; true on the step he reaches the ball.
    bool takerPhases(int wait, Stuck rule, bool person);
};

// Wraps an angle into [-pi, pi] with one subtraction then one addition, as the heading rules do.
float wrapPi(float r);
// Where a new holder dribbles to: across the pitch from x, and along it for a side attacking dir.
float laneAim(float x);
// Where across the goal a shot is aimed.
float shotAimX(float widest = BPlayer::shotWidest);
float forwardAim(float z, float refz, int dir);
// Rounds half to the even neighbour, as the step counts of a walk do.
int roundHalfEven(float v);
