/*
 * Checks the seeded random draws, the log, and the rotations and scene nodes of the engine core.
 * The log's level and open file are shared by the whole process, so the log tests leave the level
 * at Info and close each file they open before reading it back. The rotation tests come in two
 * kinds: some compare with known directions within a small tolerance, others compare bit for bit
 * with the same turn worked out the long way. The node tests depend on the order of their calls,
 * since they ask whether an earlier turn lingers after a later one.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/vec.h"
#include "engine/scene/scene.h"

TEST(Random, IntegerDrawsReachBothEnds) {
    eng::Random r(7);
    std::set<int> seen;
    // With five possible values, 2000 fair draws miss one of them with a chance of about 5 *
    // 0.8^2000, which is nothing. The fixed seed also makes each run draw the same numbers.
    for (int i = 0; i < 2000; ++i) {
        int v = r.randInt(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.randInt(4, 4), 4);
    EXPECT_EQ(r.randInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()),
              std::numeric_limits<int>::min());
    // This range holds 2^32 values, one more than a 32-bit unsigned count can hold. Every int is a
    // right answer, so there is no value to check.
    int full = r.randInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)full;  // the whole range must not overflow
}

TEST(Random, FloatDrawsCoverTheClosedRangeAndSurviveOddBounds) {
    eng::Random r(11);
    float lo = 1e9, hi = -1e9;
    for (int i = 0; i < 20000; ++i) {
        float v = r.randFloat(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About 20 of the 20000 draws should fall in each outer thousandth of the range, so both ends
    // are approached closely.
    EXPECT_LT(lo, 2.001f);
    EXPECT_GT(hi, 2.999f);
    // Bounds given the wrong way round must still yield a value between them.
    float rev = r.randFloat(5.0f, -5.0f);
    EXPECT_GE(rev, -5.0f);
    EXPECT_LE(rev, 5.0f);
    // Scaling by an infinite width gives infinity, or NaN when the draw is 0 (0 * infinity), so
    // several results are accepted.
    float inf = r.randFloat(0.0f, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isinf(inf) || std::isnan(inf) || inf == 0.0f);
}

TEST(Random, TheSameSeedGivesTheSameRun) {
    eng::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.randInt(0, 1000), b.randInt(0, 1000));
}

TEST(Log, DebugLinesCostNothingWhenTheLevelIsOff) {
    int evaluated = 0;
    // Counts its own calls, which shows whether the macro evaluated its arguments and not merely
    // whether it printed.
    auto expensive = [&] { return ++evaluated; };
    eng::log::setLevel(eng::log::Level::Info);
    ELOG_DEBUG("force {}", expensive());
    EXPECT_EQ(evaluated, 0);
    eng::log::setLevel(eng::log::Level::Debug);
    ELOG_DEBUG("force {}", expensive());
    EXPECT_EQ(evaluated, 1);
    eng::log::setLevel(eng::log::Level::Info);
    EXPECT_EQ(eng::log::format("{} and {}", 1, "two"), "1 and two");
}

// The data folder's log is written only as a file of its own: a link in its place, to any
// file the player can write, is not followed.
TEST(Log, TheLogFileIsNotOpenedThroughALink) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("log-link-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path victim = dir / "victim.txt", log = dir / "elevens.log";
    // The unnamed stream is destroyed at the end of the statement, so the text is on disk before
    // the link is made.
    std::ofstream(victim) << "precious\n";
    fs::create_symlink(victim, log);
    eng::log::openFile(log.string());
    ELOG_WARN("this line goes to stderr only");
    eng::log::closeFile();
    std::ifstream in(victim);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "precious\n");
    // Removes the link and not its target, which frees the same path for an ordinary file.
    fs::remove(log);
    eng::log::openFile(log.string());
    ELOG_WARN("a file of its own is written");
    eng::log::closeFile();
    EXPECT_GT(fs::file_size(log), 0u);
    fs::remove_all(dir);
}

// However long the game runs, the log keeps to its bound: past it the file becomes the one
// old log, replacing the older one, and a new file begins. An old log that cannot be
// replaced (a folder in its place) makes the log start over instead.
TEST(Log, TheLogStaysWithinItsBoundAndKeepsOneOldFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("log-rotate-" + std::to_string(::getpid()));
    const fs::path log = dir / "elevens.log", old = dir / "elevens.log.1";
    // The unnamed ifstream lives until the whole expression ends, so its buffer is still valid
    // while it is copied.
    auto text = [](const fs::path& p) {
        std::stringstream s;
        s << std::ifstream(p).rdbuf();
        return s.str();
    };
    for (const bool oldIsAFolder : {false, true}) {
        // The second round needs a folder where the first left a file, so each round starts from
        // nothing.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The inner folder keeps the outer one from being empty, so neither renaming a file over
        // it nor a plain remove can clear it away.
        if (oldIsAFolder)
            fs::create_directories(old / "inside");
        else
            std::ofstream(old) << "the oldest line\n";
        // Keeps a copy of stderr to restore afterwards. No ASSERT may stand before that restore:
        // its early return would leave stderr silenced for the tests that follow.
        const int err = ::dup(2), devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 2);  // 2.5 MB of lines are no test output
        eng::log::openFile(log.string());
        const std::string filler(1000, 'x');
        // The count leads each line so that the seam between the two files can be checked below.
        for (int i = 0; i < 2500; ++i) eng::log::write(eng::log::Level::Info, eng::log::format("{} {}", i, filler));
        eng::log::write(eng::log::Level::Info, "the last line");
        eng::log::closeFile();
        ::dup2(err, 2);
        ::close(err);
        ::close(devNull);

        EXPECT_LE(fs::file_size(log), static_cast<std::uintmax_t>(eng::log::kMostLogBytes)) << oldIsAFolder;
        EXPECT_GT(fs::file_size(log), 0u) << oldIsAFolder;
        const std::string now = text(log);
        EXPECT_TRUE(now.ends_with("[info] the last line\n")) << oldIsAFolder;
        EXPECT_FALSE(fs::exists(dir / "elevens.log.2"));
        if (oldIsAFolder) {
            EXPECT_TRUE(fs::exists(old / "inside")) << "the folder is left as it is";
        } else {
            EXPECT_LE(fs::file_size(old), static_cast<std::uintmax_t>(eng::log::kMostLogBytes));
            const std::string before = text(old);
            EXPECT_EQ(before.find("the oldest line"), std::string::npos) << "one old file is kept, not two";
            // The old file ends on the line before the new one's first.
            const auto at = before.rfind("[info] ");
            ASSERT_NE(at, std::string::npos) << "the old file holds the log's earlier lines";
            // "[info] " is 7 characters long, so both offsets land on a line's count. If the old
            // file's last line is number 1200, the new file must open with 1201: nothing is lost
            // or written twice at the change.
            EXPECT_EQ(std::atoi(now.c_str() + 7), std::atoi(before.c_str() + at + 7) + 1);
        }
    }
    fs::remove_all(dir);
}

TEST(Transforms, EulerAnglesApplyZThenXThenY) {
    // Yaw turns +z towards +x.
    eng::Quat yaw = eng::Quat::euler({0, 90, 0});
    eng::Vec3 f = yaw.rotate({0, 0, 1});
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    // The match camera: 40 degrees down towards +x, screen-right is -z.
    eng::Quat cam = eng::Quat::euler({40, 90, 0});
    eng::Vec3 fw = cam.rotate({0, 0, 1}), right = cam.rotate({1, 0, 0});
    EXPECT_NEAR(fw.x, std::cos(40 * eng::kDeg2Rad), 1e-5);
    EXPECT_NEAR(fw.y, -std::sin(40 * eng::kDeg2Rad), 1e-5);
    EXPECT_NEAR(right.z, -1, 1e-5);
    // z is applied before x: a roll then a pitch differs from the reverse.
    eng::Vec3 v = eng::Quat::euler({90, 0, 90}).rotate({1, 0, 0});
    EXPECT_NEAR(v.z, 1, 1e-5) << "x rolls to y under z, then y pitches to z under x";
    // Round trip through toEuler.
    for (eng::Vec3 e : {eng::Vec3{40, 90, 0}, eng::Vec3{-30, 200, 10}, eng::Vec3{0, 270, 45}}) {
        // The angles need not come back as they went in, since a yaw of 200 is also one of -160.
        // What must agree is the turn, so both are applied to a vector that lies along no axis.
        eng::Vec3 back = eng::Quat::euler(e).toEuler();
        eng::Vec3 a = eng::Quat::euler(back).rotate({0.3f, 0.5f, 0.8f});
        eng::Vec3 b = eng::Quat::euler(e).rotate({0.3f, 0.5f, 0.8f});
        EXPECT_NEAR((a - b).length(), 0, 1e-4);
    }
}

TEST(Transforms, AYawOnlyEulerRotationIsBitForBitTheGeneralOne) {
    // The general product, written out: every turn through its sine and cosine.
    auto general = [](eng::Vec3 deg) {
        eng::Quat qx = eng::Quat::axisAngle({1, 0, 0}, deg.x * eng::kDeg2Rad);
        eng::Quat qy = eng::Quat::axisAngle({0, 1, 0}, deg.y * eng::kDeg2Rad);
        eng::Quat qz = eng::Quat::axisAngle({0, 0, 1}, deg.z * eng::kDeg2Rad);
        // The rightmost factor acts first: z, then x, then y.
        return (qy * qx * qz).normalized();
    };
    // Comparing floats with == would take 0 and -0 for equal; their bit patterns differ.
    auto bits = [](const eng::Quat& q) {
        return std::array<std::uint32_t, 4>{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
                                            std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    // The yaws include both zeros, a tiny angle and one of many full turns. A pitch or roll of -0
    // compares equal to 0 yet can change the sign of a zero in the product, and the pitch of 12
    // must not be dropped as if only the yaw counted.
    for (float yaw : {0.f, -0.f, 90.f, -37.5f, 180.f, 270.f, 359.9f, 1e-7f, 5729.578f})
        for (eng::Vec3 deg : {eng::Vec3{0, yaw, 0}, eng::Vec3{-0.f, yaw, 0}, eng::Vec3{0, yaw, -0.f}, eng::Vec3{12, yaw, 0}})
            EXPECT_EQ(bits(eng::Quat::euler(deg)), bits(general(deg))) << deg.x << " " << yaw << " " << deg.z;
}

TEST(Transforms, ARepeatedHeadingOrLookStillLandsAfterAnyOtherTurn) {
    // The same angles or look twice in a row are worked out once; any turn in between,
    // and a parent's, must not be left standing.
    eng::Scene s("t");
    eng::Node* n = s.createNode("n");
    eng::Node* p = s.createNode("p");
    p->setEulerAngles({0, 90, 0});
    auto yawDeg = [](const eng::Node* x) { return x->yaw() * eng::kRad2Deg; };
    n->setEulerAngles({0, 30, 0});
    n->lookAt({-5, 0, 0});
    // Repeats the angles from before the look. Were they skipped as already set, the node would
    // still face -x, at -90.
    n->setEulerAngles({0, 30, 0});
    EXPECT_NEAR(yawDeg(n), 30, 1e-3);
    n->setRotation(eng::Quat::euler({0, 120, 0}));
    n->lookAt({-5, 0, 0});
    n->setEulerAngles({0, 10, 0});
    n->lookAt({-5, 0, 0});
    EXPECT_NEAR(yawDeg(n), -90, 1e-3);
    n->setParent(p, false);
    n->setEulerAngles({0, 30, 0});
    // The parent is turned by 90, so the node's own turn must be -60 to head 30 in the world.
    EXPECT_NEAR(yawDeg(n), 30, 1e-3) << "a world heading under a turned parent";
    n->setParent(nullptr, false);
    // Without the parent the same angles need an own turn of 30, so the -60 worked out above must
    // not be reused.
    n->setEulerAngles({0, 30, 0});
    EXPECT_NEAR(yawDeg(n), 30, 1e-3) << "the same angles once more, now unparented";
}

TEST(Transforms, ATurnWorkedOutLateIsBitForBitTheOneWorkedOutAtOnce) {
    // Headings and looks on an unparented node are worked out when first read, and a
    // point on the vertical axis is not turned at all: both must give the same bits.
    auto bits = [](const auto& v) {
        std::array<unsigned char, sizeof v> b;
        std::memcpy(b.data(), &v, sizeof v);
        return b;
    };
    eng::Scene s("t");
    eng::Node* late = s.createNode("late");
    eng::Node* now = s.createNode("now");
    eng::Node* zone = s.createNode("zone", late);
    late->localPosition = now->localPosition = {-0.f, 0, 3.25f};
    for (float yaw : {0.f, -0.f, 90.f, -37.5f, 180.f, -180.f, 359.9f, 1e-7f, 5729.578f}) {
        float a = yaw * eng::kDeg2Rad;
        for (bool look : {false, true}) {
            if (look) {
                eng::Vec3 d{std::sin(a), 0, std::cos(a)};
                late->lookAt(late->position() + d);
                // Adds and subtracts the position instead of passing d, because 3.25 + cos(a) -
                // 3.25 may round to something other than cos(a), and the bits would then differ.
                now->setRotation(eng::Quat::lookRotation(late->position() + d - now->position()));
            } else {
                late->setEulerAngles({0, yaw, 0});
                now->setRotation(eng::Quat::euler({0, yaw, 0}));
            }
            for (eng::Vec3 p : {eng::Vec3{0, 0.9f, 0}, eng::Vec3{0, -2, 0}, eng::Vec3{0.5f, 0.9f, 0}, eng::Vec3{-0.f, 1, 0}}) {
                zone->localPosition = p;
                const eng::Quat& q = now->localRotation();
                // An identity turn must leave p as it is. With x = -0 in both p and localPosition
                // the sum is -0, but a rotation that made p.x +0 would give +0.
                bool unturned = q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1;
                eng::Vec3 full = (unturned ? p : q.rotate(p)) + now->localPosition;
                EXPECT_EQ(bits(zone->position()), bits(full)) << yaw << " look " << look << " at " << p.x << "," << p.y;
            }
            // Read after the child's positions, so that those are asked for first, while the
            // parent's turn may still be waiting.
            EXPECT_EQ(bits(late->rotation()), bits(now->rotation())) << yaw << " look " << look;
        }
    }
}

TEST(Transforms, ALevelLookTurnsForwardOntoTheDirection) {
    for (float deg : {0.f, 30.f, 89.f, 90.f, 135.f, 179.9f, 180.f, -45.f, -90.f, -179.9f}) {
        float a = deg * static_cast<float>(M_PI) / 180;
        // The length of 3 checks that the look does not rely on a unit direction.
        eng::Vec3 d{3 * std::sin(a), 0, 3 * std::cos(a)};
        eng::Quat q = eng::Quat::lookRotation(d);
        eng::Vec3 f = q.rotate({0, 0, 1}), u = q.rotate({0, 1, 0});
        EXPECT_NEAR(f.x, std::sin(a), 1e-5) << deg;
        EXPECT_NEAR(f.z, std::cos(a), 1e-5) << deg;
        EXPECT_NEAR(u.y, 1, 1e-5) << deg;
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5) << deg;
    }
}

TEST(Transforms, LookAtYawParentsAndDepthFirstSearch) {
    eng::Scene s("t");
    eng::Node* body = s.createNode("body");
    body->setPosition({1, 0, 1});
    // A vertical direction has no heading of its own, so the proof is that the next look still
    // comes out right.
    body->lookAt({1, 5, 1});  // straight up: still a valid rotation
    body->lookAt({4, 0, 1});
    EXPECT_NEAR(body->yaw(), static_cast<float>(M_PI / 2), 1e-5);
    eng::Quat before = body->rotation();
    body->lookAt(body->position());
    EXPECT_EQ(body->rotation().w, before.w) << "a zero direction keeps the rotation";

    eng::Node* hips = s.createNode("hips", body);
    eng::Node* arm = s.createNode("arm", hips);
    eng::Node* hand = s.createNode("pball", arm);
    s.createNode("pball", body);  // a later sibling of hips with the same name
    hips->localPosition = {0, 1, 0};
    arm->localPosition = {0, 0, 0.5f};
    // The search goes down through hips and arm before it reaches body's own child of that name;
    // going level by level would find the other one first.
    EXPECT_EQ(body->findDeep("pball"), hand) << "depth-first in child order";
    // The offsets add up to (0, 1, 0.5), the 90 degree yaw turns that to (0.5, 1, 0), and body's
    // place at (1, 0, 1) makes it (1.5, 1, 1).
    eng::Vec3 p = hand->position();
    EXPECT_NEAR(p.x, 1.5f, 1e-5) << "the child follows the parent's yaw";
    EXPECT_NEAR(p.y, 1, 1e-5);
    // The position is a world one, so it has to be taken back through arm, hips and the turned
    // body.
    hand->setPosition({0, 0, 0});
    EXPECT_NEAR(hand->position().length(), 0, 1e-5);
}
