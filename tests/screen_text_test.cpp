/*
 * Pins down the words the screens show and where their letters land. The first three tests walk
 * the text tables by language and entry, checking sizes, chosen wordings and whether the
 * characters can be drawn. The rest feed fixed screen sizes and strings to the layout helpers and
 * compare the numbers that come back: size classes, frame origins, and the destination and source
 * square of a character. No fixture or variable is shared between the tests, but a changed table,
 * threshold or sheet layout has to be matched by the expected values here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/images/glyphs.h"
#include "engine/gui/gui.h"
#include "game/league/result_texts.h"
#include "game/league/screen_text.h"
#include "game/screens/strategy3d.h"
#include "game/ui/saving_notice.h"

namespace {

// Expected dimensions of one table: nlang rows of nsentences entries. Entries left out of shown
// may be empty in some language without failing the test, as 2 and 3 of the menu may.
struct Shape {
    const char* screen;
    TextTable table;
    std::size_t nlang, nsentences;
    std::vector<int> shown;  // entries every language fills
};

// Builds the indices 0 to n - 1, so everyEntry(3) is {0, 1, 2} and 0 gives an empty list. A
// negative n must not be passed: the cast would turn it into a huge size.
std::vector<int> everyEntry(int n) {
    std::vector<int> all(static_cast<std::size_t>(n));
    for (int e = 0; e < n; ++e) all[static_cast<std::size_t>(e)] = e;
    return all;
}

}  // namespace

TEST(ScreenText, EveryTableHasItsShapeAndEveryShownEntryInEachLanguage) {
    // The second list has 5 languages where the other tables have 6, so the count is kept per
    // table. Its empty shown list means that its size is checked but not its text.
    const Shape shapes[] = {
        {"menu",
         menuTexts(),
         6,
         30,
         {0, 1, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
        {"pre-match", opponentTexts(), 6, 20, {0, 1, 4, 5, 6, 14, 15, 16}},
        {"formation", strategyTexts(), 6, 20, {6}},
        {"opponent selection", opponentSelectionTexts(), 6, 5, {0}},
        {"team selection", teamSelectionTexts(), 6, 1, {0}},
        {"second list", secondListTexts(), 5, 1, {}},
        {"overlay", overlayTexts(3), 6, 30, {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 21, 22, 25, 26}},
        {"group and cup", competitionTexts(), 6, 5, {0, 1, 2, 3, 4}},
        {"leaderboard", leaderboardTexts(), 6, 6, {0, 1, 2, 3, 4, 5}},
        {"house ads", houseAdTexts(), 6, 5, {0, 1, 2, 3, 4}},
        {"change team", changeTeamTexts(), 6, 4, {0, 1, 2, 3}},
        {"report and competition", resultTexts(), 6, kResultTextCount, everyEntry(kResultTextCount)},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.screen);
        // Sizes are asserted before the indexing below, since a short table would otherwise be
        // read past its end. A failed assertion leaves the whole test, so later tables go
        // unchecked in that run.
        ASSERT_EQ(s.table.size(), s.nlang);
        for (std::size_t lang = 0; lang < s.nlang; ++lang) {
            ASSERT_EQ(s.table[lang].size(), s.nsentences);
            for (int e : s.shown) EXPECT_FALSE(s.table[lang][e].empty()) << "language " << lang << " entry " << e;
        }
    }
}

TEST(ScreenText, MendedTextsReadInTheirOwnLanguage) {
    struct Case {
        TextTable table;
        int lang, entry;
        const char* text;
    };
    // Trailing blanks and line feeds belong to the expected words: "il tuo " and "GIRONE " end in
    // a space, and the comparison is exact.
    const Case cases[] = {
        {teamSelectionTexts(), German, 0, "Wähle dein Team"},
        {teamSelectionTexts(), Italian, 0, "scegli la tua squadra"},
        {teamSelectionTexts(), Portuguese, 0, "escolha a sua equipa"},
        {opponentSelectionTexts(), Spanish, 0, "elige a tu rival"},
        {opponentSelectionTexts(), German, 0, "Wähle deinen Gegner"},
        {opponentSelectionTexts(), Portuguese, 0, "escolha o seu adversário"},
        {opponentTexts(), Italian, 0, "il tuo "},
        {opponentTexts(), German, 1, "Gegner"},
        {opponentTexts(), German, 16, "Erfahrung"},
        {menuTexts(), French, 5, "coupe"},
        {menuTexts(), German, 17, "Pokal: nächstes Spiel"},
        {menuTexts(), Italian, 8, "ombre attivate"},
        {menuTexts(), Portuguese, 8, "sombras ligadas"},
        {menuTexts(), Spanish, 9, "sombras desactivadas"},
        {menuTexts(), Italian, 14, "velocità"},
        {menuTexts(), Spanish, kLeaderboardEntry, "clasificación"},
        {overlayTexts(3), Spanish, 11, "es un tiro fuerte\n"},
        {overlayTexts(3), Spanish, 12, "una pulsación corta es un pase a un compañero\n"},
        {overlayTexts(3), Portuguese, 8, "controle o seu jogador com o manípulo\n"},
        {overlayTexts(3), German, 21, "Ecken führt einer deiner Mitspieler aus\n"},
        {overlayTexts(3), French, 0, "1re mi-temps"},
        {overlayTexts(3), German, 3, "Spielende"},
        {overlayTexts(3), Italian, 26, "ottieni 3 crediti"},
        {competitionTexts(), German, kNextEntry, "WEITER"},
        {competitionTexts(), Italian, kGroupEntry, "GIRONE "},
        {competitionTexts(), Spanish, kCongratulationsEntry, "¡enhorabuena!"},
        {leaderboardTexts(), French, 0, "CLASSEMENT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.table[c.lang][c.entry], c.text) << "language " << c.lang << " entry " << c.entry;
}

// Every word a screen shows, in every language, has its own glyph where it is drawn: on the
// glyph sheet for the bitmap words, in the GUI fonts for everything.
TEST(ScreenText, EveryWordOfEveryLanguageHasItsGlyphs) {
    struct Words {
        const char* what;
        TextTable table;
        std::vector<int> onSheet;  // entries drawn from a glyph sheet
    };
    // Language names and formations are plain lists, so the inner braces wrap each as a table with
    // a single row, and they are walked as language 0.
    const Words all[] = {
        {"menu", menuTexts(), {}},
        {"pre-match", opponentTexts(), {}},
        {"formation", strategyTexts(), {}},
        {"opponent selection", opponentSelectionTexts(), {0}},
        {"team selection", teamSelectionTexts(), {0}},
        {"second list", secondListTexts(), {0}},
        {"overlay", overlayTexts(30), {0, 1, 2, 3, 25, 26}},
        {"group and cup", competitionTexts(), {kYouLostEntry, kCongratulationsEntry, kYouWinEntry}},
        {"leaderboard", leaderboardTexts(), {}},
        {"house ads", houseAdTexts(), {}},
        {"change team", changeTeamTexts(), {}},
        {"report and competition", resultTexts(), {}},
        {"saving notice", savingNoticeTexts(), {}},
        {"languages", {{kLanguageNames.begin(), kLanguageNames.end()}}, {}},
        {"formations", {{Strategy3D::strats.begin(), Strategy3D::strats.end()}}, {0, 1, 2, 3, 4}},
    };
    for (const Words& w : all)
        for (std::size_t lang = 0; lang < w.table.size(); ++lang)
            for (std::size_t e = 0; e < w.table[lang].size(); ++e) {
                const std::string& text = w.table[lang][e];
                const bool sheet =
                    std::find(w.onSheet.begin(), w.onSheet.end(), static_cast<int>(e)) != w.onSheet.end();
                // Walking UTF-16 units instead of bytes keeps an accented letter whole: ä is two
                // bytes in UTF-8 but one unit here.
                for (char16_t c : utf16(text)) {
                    if (c == u'\n') continue;
                    EXPECT_TRUE(eng::gui::hasGlyph(c))
                        << w.what << " language " << lang << " entry " << e << ": U+" << std::hex << int{c} << " in \""
                        << text << "\" has no GUI glyph";
                    // A space passes here without having a cell, because glyphIndex gives -1 for
                    // it and that differs from kMissingGlyph.
                    if (sheet) {
                        EXPECT_NE(glyphIndex(c), kMissingGlyph)
                            << w.what << " language " << lang << " entry " << e << ": U+" << std::hex << int{c}
                            << " in \"" << text << "\" is not on the glyph sheet";
                    }
                }
            }
}

TEST(ScreenText, SizeClassesChangeAtEachScreensThresholds) {
    struct Case {
        const SizeThresholds* t;
        int width, size;
        float fontsize;
    };
    // Widths come in pairs around a threshold: 599 is still class 1 and 600 already class 2, so a
    // threshold belongs to the class above it. The sets differ too: width 1200 is class 3 for the
    // menu and opponent selection but class 4 for team selection.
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
    // These numbers fit f as height / 800 and w as width / 1280, with scl the smaller of the two:
    // 720 / 800 = 0.9 against 1280 / 1280 = 1 gives 0.9. On the upright 800 x 1280 screen the
    // width is the tighter side, 800 / 1280 = 0.625.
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
    // The selection layout is 750 high at this scale, taller than the screen, so its origin is -15
    // and must not be clamped to 0.
    EXPECT_FLOAT_EQ(selectionOrigin(1280, 720, 0.5f).y0, (720 - 750) / 2.0f);
    EXPECT_FLOAT_EQ(competitionOrigin(720, 0.5f).x0, 0);
    EXPECT_FLOAT_EQ(formationOrigin(1280, 720, 0.5f).x0, frame.x);
}

TEST(ScreenText, CharactersMapToTheirSheetCells) {
    // Letters and digits follow from the first of their run: W is 42 + 22 = 64 and 9 is 30 + 9 =
    // 39. Space has its own value, -1, because it takes up room without drawing and must not turn
    // into the fallback picture.
    struct Case {
        char16_t c;
        int glyph;
    };
    // The first 42 cells as a page of 6 x 7 cells has them; capitals, accented letters and
    // punctuation after them; a character the sheet lacks is marked missing.
    for (Case k : {Case{u'a', 0}, Case{u'z', 25}, Case{u'%', 27}, Case{u'0', 30}, Case{u'9', 39}, Case{u':', 40},
                   Case{u'A', 42}, Case{u'W', 64}, Case{u'\u00e0', 68}, Case{u'\u00e4', 72}, Case{u'\u0153', 93},
                   Case{u'\u00c0', 94}, Case{u'?', 119}, Case{u'\u00bf', 121}, Case{u'\'', 125}, Case{u' ', -1},
                   Case{u'#', kMissingGlyph}, Case{u'\u20ac', kMissingGlyph}})
        EXPECT_EQ(glyphIndex(k.c), k.glyph) << static_cast<int>(k.c);
}

TEST(ScreenText, WriteDrawsOneCellPerUnitAndSpacesOnlyAdvance) {
    using content::glyphs::kSheetHeight;
    using content::glyphs::kSheetWidth;
    const TextOrigin o{100, 50};
    const float fs = 40;
    const auto cells = glyphCells("4 4 2", 10, 20, 0.5f, fs, o, {kSheetWidth, kSheetHeight});
    ASSERT_EQ(cells.size(), 3u);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // Digits stand at positions 0, 2 and 4 because of the spaces between them, hence 2 * k.
        // With a step of 40 * 0.5 = 20 the cells start at 110, 150 and 190.
        EXPECT_FLOAT_EQ(cells[k].dst.x, 100 + 10 + fs * static_cast<float>(2 * k) * 0.5f);
        EXPECT_FLOAT_EQ(cells[k].dst.y, 70);
        EXPECT_FLOAT_EQ(cells[k].dst.w, 20);
        EXPECT_FLOAT_EQ(cells[k].dst.h, 20);
    }
    EXPECT_EQ(cells[2].glyph, 32);
    EXPECT_TRUE(glyphCells("", 0, 0, 1, fs, o, {kSheetWidth, kSheetHeight}).empty());

    // Source squares from the bottom-left: "a" top-left cell, ":" row 6 column 4, "W" row 10
    // column 4 of the first page and "ª" the last cell of the second; in our sheet and in a
    // picture of 8 x 8 cells put in its place.
    const auto colon = glyphCells("a:", 0, 0, 1, fs, {}, {1024, 1024});
    EXPECT_FLOAT_EQ(colon[0].uv.x, 0);
    // Texture v runs upwards, so row r of 8 starts at (7 - r) / 8: row 0 gives 0.875, and row 6,
    // where the colon is, gives 0.125.
    EXPECT_FLOAT_EQ(colon[0].uv.y, 0.875f);
    EXPECT_FLOAT_EQ(colon[1].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(colon[1].uv.y, 0.125f);
    EXPECT_FLOAT_EQ(colon[1].uv.w, 0.125f);
    EXPECT_FLOAT_EQ(colon[1].dst.x, fs);
    // Our sheet is 12 cells wide and 11 high, two pages of 6 columns side by side. The colon in
    // row 6 gets v = (10 - 6) / 11, and W, cell 64, falls in row 10 and so at v = 0.
    const auto ours = glyphCells("a:Wª", 0, 0, 1, fs, {}, {kSheetWidth, kSheetHeight});
    ASSERT_EQ(ours.size(), 4u);
    EXPECT_FLOAT_EQ(ours[0].uv.y, 10.0f / 11);
    EXPECT_FLOAT_EQ(ours[0].uv.h, 1.0f / 11);
    EXPECT_FLOAT_EQ(ours[1].uv.x, 4.0f / 12);
    EXPECT_FLOAT_EQ(ours[1].uv.y, 4.0f / 11);
    EXPECT_FLOAT_EQ(ours[1].uv.w, 1.0f / 12);
    EXPECT_FLOAT_EQ(ours[2].uv.x, 4.0f / 12);
    EXPECT_FLOAT_EQ(ours[2].uv.y, 0);
    EXPECT_FLOAT_EQ(ours[3].uv.x, 11.0f / 12);
    EXPECT_FLOAT_EQ(ours[3].uv.y, 0);

    // UTF-8 is one position per character: an accented letter and a capital draw their own
    // cells, a character the sheet lacks draws "?".
    const auto german = glyphCells("Wähle #", 0, 0, 1, fs, {}, {kSheetWidth, kSheetHeight});
    EXPECT_EQ(textLength("Wähle #"), 7);
    ASSERT_EQ(german.size(), 6u);
    EXPECT_EQ(german[0].glyph, 64);  // W
    EXPECT_EQ(german[1].glyph, 72);  // ä
    EXPECT_EQ(german[2].glyph, 7);   // h
    // The l is character 3; counting the two bytes of ä apart would push it to 4 * fs.
    EXPECT_FLOAT_EQ(german[3].dst.x, 3 * fs);
    EXPECT_EQ(german[5].glyph, content::glyphs::cellOf(U'?'));
    EXPECT_FLOAT_EQ(german[5].dst.x, 6 * fs);

    // A picture of the first 42 cells only draws nothing for the later ones, rather than
    // the texels past its edge.
    const auto old = glyphCells("Wähle", 0, 0, 1, fs, {}, {768, 896});
    // 768 x 896 is 6 x 7 cells of 128, so W (64) and ä (72) lie beyond it and h, l and e remain.
    ASSERT_EQ(old.size(), 3u);
    EXPECT_EQ(old[0].glyph, 7);
    EXPECT_FLOAT_EQ(old[0].dst.x, 2 * fs);
}

TEST(ScreenText, CentredWordsAndFittedTitlesSpanTheirWidth) {
    const float fs = 51.2f;
    const float x = centredX(640, 8, fs, 2);
    EXPECT_FLOAT_EQ(x + fs * 8 * 2 / 2, 640);
    // The scale is 15 / n, so a title of each of these lengths is 15 * fs wide: 20 letters shrink
    // to 0.75 and 10 grow to 1.5. That is why x subtracts the half width, fs * 7.5, and does not
    // depend on n.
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
