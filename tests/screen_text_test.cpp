#include <gtest/gtest.h>

#include "game/frontend/screen_text.h"

namespace {

struct Shape {
    const char* screen;
    TextTable table;
    std::size_t nlang, nsentences;
    std::vector<int> shown;  // entries every language fills
};

}  // namespace

TEST(ScreenText, EveryTableHasItsShapeAndEveryShownEntryInEachLanguage) {
    const Shape shapes[] = {
        {"menu", menuTexts(), 6, 24, {0, 1, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23}},
        {"pre-match", opponentTexts(), 6, 20, {0, 1, 4, 5, 6, 14, 15, 16}},
        {"formation", strategyTexts(), 6, 20, {6}},
        {"opponent selection", opponentSelectionTexts(), 6, 5, {0}},
        {"team selection", teamSelectionTexts(), 6, 1, {0}},
        {"second list", secondListTexts(), 5, 1, {}},
        {"overlay", overlayTexts(3), 6, 30, {7, 8, 9, 10, 12, 13, 14, 21, 22, 25, 26}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.screen);
        ASSERT_EQ(s.table.size(), s.nlang);
        for (std::size_t lang = 0; lang < s.nlang; ++lang) {
            ASSERT_EQ(s.table[lang].size(), s.nsentences);
            for (int e : s.shown) EXPECT_FALSE(s.table[lang][e].empty()) << "language " << lang << " entry " << e;
        }
    }
}

TEST(ScreenText, StoredTextsAreKeptAsTheyStand) {
    struct Case {
        TextTable table;
        int lang, entry;
        const char* text;
    };
    const Case cases[] = {
        {menuTexts(), Italian, 8, "ombre on "},
        {menuTexts(), German, 1, "Mannschaft"},
        {menuTexts(), Portuguese, 14, "Rapidez"},
        {opponentTexts(), German, 16, "Torwart exp."},
        {menuTexts(), German, 16, "experience"},
        {opponentSelectionTexts(), Spanish, 0, "celige tu oponente"},
        {opponentSelectionTexts(), Portuguese, 0, "choisissez votre pays"},
        {teamSelectionTexts(), Portuguese, 0, "choose your team"},
        {teamSelectionTexts(), German, 0, "Wähle dein team"},
        {secondListTexts(), French, 0, "choisissez votre equipe"},
        {secondListTexts(), Spanish, 0, ""},
        {overlayTexts(3), English, 26, "you gain 3 credits"},
        {overlayTexts(3), German, 21, "Ecken werden von einem deiner Mitspieler ausgefuhrt"},
        {overlayTexts(3), Portuguese, 11, ""},
        {overlayTexts(3), French, 0, ""},  // the half messages exist in English only
        {overlayTexts(3), English, 3, "full time"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.table[c.lang][c.entry], c.text) << "language " << c.lang << " entry " << c.entry;
}

TEST(ScreenText, SizeClassesChangeAtEachScreensThresholds) {
    struct Case {
        const SizeThresholds* t;
        int width, size;
        float fontsize;
    };
    const Case cases[] = {
        {&kMenuSizes, 599, 1, 15.36f},          {&kMenuSizes, 600, 2, 25.6f},
        {&kMenuSizes, 899, 2, 25.6f},           {&kMenuSizes, 900, 3, 40.96f},
        {&kMenuSizes, 1200, 3, 40.96f},         {&kMenuSizes, 1279, 3, 40.96f},
        {&kMenuSizes, 1280, 4, 51.2f},          {&kMenuSizes, 1599, 4, 51.2f},
        {&kMenuSizes, 1600, 5, 76.8f},          {&kTeamSelectionSizes, 599, 1, 10.24f},
        {&kTeamSelectionSizes, 1199, 3, 40.96f}, {&kTeamSelectionSizes, 1200, 4, 51.2f},
        {&kOpponentSelectionSizes, 320, 1, 10.24f}, {&kOpponentSelectionSizes, 1200, 3, 40.96f},
        {&kCompetitionSizes, 1280, 4, 51.2f},
    };
    for (const Case& c : cases) {
        const SizeClass s = sizeClass(c.width, 720, *c.t);
        EXPECT_EQ(s.size, c.size) << c.width;
        EXPECT_NEAR(s.fontsize, c.fontsize, 1e-4) << c.width;
    }
    const SizeClass landscape = sizeClass(1280, 720, kMenuSizes);
    EXPECT_FLOAT_EQ(landscape.f, 0.9f);
    EXPECT_FLOAT_EQ(landscape.w, 1.0f);
    EXPECT_FLOAT_EQ(landscape.scl, 0.9f);
    EXPECT_FLOAT_EQ(sizeClass(800, 1280, kMenuSizes).scl, 0.625f);
}

TEST(ScreenText, FramesAreCentredOnTheScreen) {
    const eng::gui::Rect frame = designFrame(1280, 720, 0.5f);
    EXPECT_FLOAT_EQ(frame.x, (1280 - 690) / 2.0f);
    EXPECT_FLOAT_EQ(frame.y, (720 - 450) / 2.0f);
    EXPECT_FLOAT_EQ(frame.w, 690);
    const eng::gui::Rect box = backdropBox(1280, 720, 0.5f);
    EXPECT_FLOAT_EQ(box.x, 140);
    EXPECT_FLOAT_EQ(box.y, 120);
    EXPECT_FLOAT_EQ(box.h, 480);
    EXPECT_FLOAT_EQ(selectionOrigin(1280, 720, 0.5f).y0, (720 - 750) / 2.0f);
    EXPECT_FLOAT_EQ(competitionOrigin(720, 0.5f).x0, 0);
    EXPECT_FLOAT_EQ(formationOrigin(1280, 720, 0.5f).x0, frame.x);
}

TEST(ScreenText, CharactersMapToTheirSheetCells) {
    struct Case {
        char16_t c;
        int glyph;
    };
    for (Case k : {Case{u'a', 0}, Case{u'z', 25}, Case{u'%', 27}, Case{u'0', 30}, Case{u'9', 39}, Case{u':', 40},
                   Case{u'W', 0}, Case{u'\u00e4', 0}, Case{u'\'', 0}, Case{u' ', -1}})
        EXPECT_EQ(glyphIndex(k.c), k.glyph) << static_cast<int>(k.c);
}

TEST(ScreenText, WriteDrawsOneCellPerUnitAndSpacesOnlyAdvance) {
    const TextOrigin o{100, 50};
    const float fs = 40;
    const auto cells = glyphCells("4 4 2", 10, 20, 0.5f, fs, o, {768, 896});
    ASSERT_EQ(cells.size(), 3u);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        EXPECT_FLOAT_EQ(cells[k].dst.x, 100 + 10 + fs * static_cast<float>(2 * k) * 0.5f);
        EXPECT_FLOAT_EQ(cells[k].dst.y, 70);
        EXPECT_FLOAT_EQ(cells[k].dst.w, 20);
        EXPECT_FLOAT_EQ(cells[k].dst.h, 20);
    }
    EXPECT_EQ(cells[2].glyph, 32);
    EXPECT_TRUE(glyphCells("", 0, 0, 1, fs, o, {768, 896}).empty());

    // Source squares from the bottom-left: "a" top-left cell, ":" row 6 column 4; in our
    // sheet of just the cells and in a picture of 8 x 8 cells put in its place.
    const auto colon = glyphCells("a:", 0, 0, 1, fs, {}, {1024, 1024});
    EXPECT_FLOAT_EQ(colon[0].uv.x, 0);
    EXPECT_FLOAT_EQ(colon[0].uv.y, 0.875f);
    EXPECT_FLOAT_EQ(colon[1].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(colon[1].uv.y, 0.125f);
    EXPECT_FLOAT_EQ(colon[1].uv.w, 0.125f);
    EXPECT_FLOAT_EQ(colon[1].dst.x, fs);
    const auto ours = glyphCells("a:", 0, 0, 1, fs, {}, {768, 896});
    EXPECT_FLOAT_EQ(ours[0].uv.y, 6.0f / 7);
    EXPECT_FLOAT_EQ(ours[0].uv.h, 1.0f / 7);
    EXPECT_FLOAT_EQ(ours[1].uv.x, 4.0f / 6);
    EXPECT_FLOAT_EQ(ours[1].uv.y, 0);
    EXPECT_FLOAT_EQ(ours[1].uv.w, 1.0f / 6);

    // An accented letter is one position and draws "a", as upper-case letters do.
    const auto german = glyphCells("Wähle dein Gegner", 0, 0, 1, fs, {}, {768, 896});
    EXPECT_EQ(textLength("Wähle dein Gegner"), 17);
    ASSERT_EQ(german.size(), 15u);
    EXPECT_EQ(german[0].glyph, 0);  // W
    EXPECT_EQ(german[1].glyph, 0);  // ä
    EXPECT_EQ(german[2].glyph, 7);  // h
    EXPECT_FLOAT_EQ(german[3].dst.x, 3 * fs);
}

TEST(ScreenText, CentredWordsAndFittedTitlesSpanTheirWidth) {
    const float fs = 51.2f;
    const float x = centredX(640, 8, fs, 2);
    EXPECT_FLOAT_EQ(x + fs * 8 * 2 / 2, 640);
    for (int n : {20, 10, 15}) {
        const TitlePlacement t = fittedTitle(n, 0.9f, fs);
        EXPECT_FLOAT_EQ(t.scale * static_cast<float>(n), 15) << n;
        EXPECT_FLOAT_EQ(t.x, 690 * 0.9f - fs * 7.5f) << n;
        EXPECT_FLOAT_EQ(t.y, 375 * 0.9f) << n;
    }
    EXPECT_FLOAT_EQ(fittedTitle(20, 1, fs).scale, 0.75f);
    EXPECT_FLOAT_EQ(fittedTitle(10, 1, fs).scale, 1.5f);
    const TitlePlacement second = secondListTitle(16, 1, fs);
    EXPECT_FLOAT_EQ(second.scale, 1);
    EXPECT_FLOAT_EQ(second.x, 690 - fs * 8);
    EXPECT_FLOAT_EQ(second.y, 75);
}
