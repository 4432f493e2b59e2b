// Every screen at every shape a player brings: a small landscape window, a desktop one, one
// held upright, and a phone page sideways and upright at three pixels to the CSS pixel with
// its notch. What the last GUI pass drew is measured: nothing outside the screen (or, on a
// phone, inside its insets), no two buttons or two texts on each other, no text half over a
// button, and on a phone buttons a finger hits and words an eye reads.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/input/touch_controls.h"
#include "frontend_fixture.h"
#include "game/league/cup.h"
#include "game/league/group_stage.h"
#include "game/league/saved_progress.h"
#include "game/screens/full_time_screen.h"
#include "game/screens/pools_screen.h"

namespace {

namespace gui = eng::gui;
using frontend_test::FrontEnd;

struct Shape {
    const char* name;
    int w, h;
    float dpi;              // 160 a CSS pixel on a phone page
    eng::Insets insets;     // a phone's notch and home bar
    bool phone;
};

// 47 CSS pixels of notch beside the long edge, 21 of home bar, at pixel ratio 3.
const Shape kShapes[] = {
    {"800x480", 800, 480, 160, {}, false},
    {"1280x720", 1280, 720, 96, {}, false},
    {"720x1280", 720, 1280, 96, {}, false},
    {"page 844x390 @3", 2532, 1170, 480, {141, 0, 141, 63}, true},
    {"page 390x844 @3", 1170, 2532, 480, {0, 141, 0, 102}, true},
};

constexpr float kCss = 3;                 // device pixels to the CSS pixel on the phone shapes
constexpr float kFingerCss = 44;          // the least edge of a button
constexpr float kBodyTextCss = 12;        // the least height of a line of words

bool overlap(const gui::Rect& a, const gui::Rect& b, float slack = 0.5f) {
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}
bool within(const gui::Rect& in, const gui::Rect& box, float slack = 0.5f) {
    return in.x >= box.x - slack && in.y >= box.y - slack && in.x + in.w <= box.x + box.w + slack &&
           in.y + in.h <= box.y + box.h + slack;
}
std::string str(const gui::Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h)) + ")";
}

class ScreenLayout : public FrontEnd {
protected:
    void TearDown() override {
        eng::TouchControls::screenDpi = 0;
        eng::input().touchScreen = false;
        eng::screen() = {1280, 720};
        FrontEnd::TearDown();
    }

    // What the last pass drew, against the rules of the shape.
    void check(const Shape& s, const std::string& what) {
        SCOPED_TRACE(what + " at " + s.name);
        // Under a modal layer only the layer counts: it covers what is drawn beneath.
        const bool modal = std::any_of(gui::shownTexts().begin(), gui::shownTexts().end(),
                                       [](const gui::ShownText& t) { return t.onTop; });
        std::vector<gui::ShownButton> buttons;
        for (const auto& b : gui::shownButtons())
            if (b.live) buttons.push_back(b);
        std::vector<gui::ShownText> texts;
        for (const auto& t : gui::shownTexts())
            if (t.onTop || !modal) texts.push_back(t);
        EXPECT_FALSE(buttons.empty() && texts.empty()) << "nothing drawn";
        const gui::Rect safe{s.insets.left, s.insets.top, s.w - s.insets.left - s.insets.right,
                             s.h - s.insets.top - s.insets.bottom};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const auto& b = buttons[i];
            EXPECT_TRUE(within(b.rect, safe)) << "button '" << b.caption << "' " << str(b.rect) << " cut";
            if (s.phone) {
                EXPECT_GE(std::min(b.rect.w, b.rect.h), kFingerCss * kCss)
                    << "button '" << b.caption << "' " << str(b.rect) << " too small for a finger";
            }
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(overlap(b.rect, buttons[j].rect))
                    << "buttons '" << b.caption << "' " << str(b.rect) << " and '" << buttons[j].caption << "' "
                    << str(buttons[j].rect);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& t = texts[i];
            EXPECT_TRUE(within(t.rect, safe)) << "'" << t.text << "' " << str(t.rect) << " cut";
            if (s.phone) {
                EXPECT_GE(t.pixels, kBodyTextCss * kCss) << "'" << t.text << "' too small to read";
            }
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(overlap(t.rect, texts[j].rect))
                    << "'" << t.text << "' " << str(t.rect) << " runs into '" << texts[j].text << "' "
                    << str(texts[j].rect);
            // A caption stands inside its button; other words keep clear of every button
            // but a shirt's, whose name under it is part of what a finger takes.
            for (const auto& b : buttons)
                EXPECT_TRUE(b.caption.empty() || within(t.rect, b.rect) || !overlap(t.rect, b.rect))
                    << "'" << t.text << "' " << str(t.rect) << " half over button '" << b.caption << "' "
                    << str(b.rect);
        }
    }

    void at(const Shape& s) {
        eng::screen() = {s.w, s.h};
        eng::screen().insets = s.insets;
        eng::screen().guiScale = s.phone ? kCss : 1;
        eng::input().touchScreen = s.phone;
        eng::TouchControls::screenDpi = s.dpi;
    }

    static void groupDayPlayed() {
        GroupStage().calculatePoolScores(TeamSelection::t1, 2, groupOpponent(0), 1);
    }
};

struct Visit {
    const char* what;
    std::function<void(FrontEnd&)> prepare;  // the state the screen opens on
    const char* scene;
    std::function<void()> then;              // a step on the open screen
};

TEST_F(ScreenLayout, EveryScreenFitsEveryShapeInEveryLanguage) {
    const auto chosen = [](FrontEnd&) {
        TeamSelection::buildTeamLists();
        writeFreshCompetition();
        TeamSelection::choose(19);  // galatasaray: the longest name
    };
    MatchReport report;
    report.teams = {"galatasaray", "mgladbach"};
    report.score = {3, 2};
    report.side = 0;
    report.goals[0] = {{{12, 0}, 10, false}, {{45, 2}, 9, false}, {{88, 0}, 7, false}};
    report.goals[1] = {{{30, 0}, 11, false}, {{90, 4}, 4, true}};
    report.possession = {54, 46};
    report.shots = {12, 9};
    report.onTarget = {6, 4};
    report.passes = {101, 88};
    report.fouls = {2, 1};
    report.yellow = {1, 0};
    const std::vector<Visit> visits = {
        {"the first team choice", [](FrontEnd&) {}, "SelectPlayerTeam", nullptr},
        {"the menu", chosen, "Menu", nullptr},
        {"the about screen", chosen, "Menu", [] { Menu3D::instance->Credits(); }},
        {"the question before a new team", [&](FrontEnd& f) { chosen(f); groupDayPlayed(); }, "Menu",
         [] { Menu3D::instance->ChangeTeam(); }},
        {"the opponent choice", chosen, "SelectOppoTeam", nullptr},
        {"the formation", chosen, "Strategy", nullptr},
        {"the pre-match", chosen, "Opponent", nullptr},
        {"the full-time report", [&](FrontEnd& f) { chosen(f); FullTimeScreen::report = report; }, "FullTime",
         nullptr},
        {"the group results", [&](FrontEnd& f) { chosen(f); groupDayPlayed(); Pools::phase = 0; }, "Pools", nullptr},
        {"the group standings", [&](FrontEnd& f) { chosen(f); groupDayPlayed(); Pools::phase = 1; }, "Pools",
         nullptr},
        {"the cup", [&](FrontEnd& f) {
             chosen(f);
             for (int d = 0; d < 3; ++d) GroupStage().calculatePoolScores(TeamSelection::t1, 3, groupOpponent(d), 3);
         }, "Cup", nullptr},
    };
    for (int lang = 0; lang < 6; ++lang)
        for (const Shape& s : kShapes)
            for (const Visit& v : visits) {
                at(s);
                v.prepare(*this);
                TeamSelection::ilang = lang;
                open(v.scene);
                if (v.then) {
                    v.then();
                    frames(2);
                }
                check(s, std::string(v.what) + " in language " + std::to_string(lang));
                eng::unloadAll();
                Pools::phase = 0;
            }
}

}  // namespace
