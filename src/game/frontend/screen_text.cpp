/*
 * Builds the wording of the screens and turns text into textured cells at the right place and
 * scale. Each wording function makes a blank table indexed by language, then entry, and fills it
 * through put(). The layout functions derive scales, frames and text origins from the screen's
 * width and height. For drawing, write() calls glyphCells(), which converts the UTF-8 text with
 * utf16() and gives each unit one square cell. textLength() counts the same units, so a caller can
 * centre a text before drawing it. Nothing is kept between calls.
 */
#include "game/frontend/screen_text.h"

#include <initializer_list>

#include "content/images/glyphs.h"
#include "engine/core/screen.h"

namespace {

// Each entry starts as an empty string, so one that is never filled reads as no text instead of
// lying outside the table. The counts must not be negative: the cast would make them huge.
TextTable blank(int nlang, int nsentences) {
    return TextTable(static_cast<std::size_t>(nlang), std::vector<std::string>(static_cast<std::size_t>(nsentences)));
}

// One entry in every language, in language order.
void put(TextTable& t, int entry, std::initializer_list<const char*> words) {
    // Words go to languages 0, 1, 2 and so on, and a short list leaves the remaining languages
    // untouched. at() throws std::out_of_range for one word too many or an entry beyond the table.
    // No word may be null.
    std::size_t lang = 0;
    for (const char* w : words) t.at(lang++).at(static_cast<std::size_t>(entry)) = w;
}

// Fills entries 14 to 16, so the table needs at least 17. The German word for the last one is a
// parameter because the menu and the opponent screen use different ones.
void putAttributeLabels(TextTable& t, const char* germanExperience) {
    put(t, 14, {"speed", "vitesse", "velocidad", "speed", "velocita", "Rapidez"});
    put(t, 15, {"strike force", "force tir", "fuerza ataque", "Schlagkraft", "forza attacco", "forca ataque"});
    put(t, 16, {"experience", "experience", "experience", germanExperience, "experience", "experience"});
}

// The menu and opponent tables both take entries 4 and 5 from here, which keeps the two wordings
// alike.
void putMatchKinds(TextTable& t) {
    put(t, 4, {"friendly", "amical", "amistoso", "Freundschaftsspiel", "amichevole", "amigavel"});
    put(t, 5, {"cup", "cup", "cup", "cup", "cup", "cup"});
}

void putPlay(TextTable& t) { put(t, 6, {"play", "jouer", "jugar", "spielen", "giocare", "jogar"}); }

}  // namespace

TextTable menuTexts() {
    // The highest entry written below must stay under 24, and that includes kDifficultyEntry + 3;
    // otherwise put() throws while the table is being built.
    TextTable t = blank(6, 24);
    // The space at the end lets entry 1 be appended directly: "your " and "team" give "your team".
    put(t, 0, {"your ", "votre ", "tu ", "deine ", "la tua ", "a sua "});
    put(t, 1, {"team", "equipe", "equipo", "Mannschaft", "squadra", "equipa"});
    putMatchKinds(t);
    put(t, 17, {"cup next match", "cup next match", "cup next match", "cup next match", "cup next match",
                "cup next match"});
    // Entries 8 and 10 word a setting that is on, and the entry after each words the same setting
    // off.
    put(t, 8, {"shadows on", "avec ombres", "sombras activadas", "Schatten an", "ombre on ", "ligar sombras"});
    put(t, 9, {"shadows off", "sans ombres", "sombras desactivada", "Schatten aus", "ombre off", "desligar sombras"});
    put(t, 10, {"sound fx on", "avec sons", "sonido activados", "Klangeffekte an", "suoni fx on", "ligar sonoros"});
    put(t, 11, {"sound fx off", "sans sons", "sonido desactivados", "Klangeffekte aus", "suoni fx off",
                "desligar sonoros"});
    put(t, 12, {"change team", "changer equipe", "cambiar equipo", "Mannschaft wechseln", "cambia squadra",
                "mudar de equipa"});
    put(t, 13, {"credits", "credits", "creditos", "credits", "crediti", "creditos"});
    putAttributeLabels(t, "experience");
    // The three levels stand in rising order from kDifficultyEntry, so a level counted from 0 can
    // be added to it; the caption follows at + 3.
    put(t, kDifficultyEntry + 0, {"Easy", "Facile", "Fácil", "Leicht", "Facile", "Fácil"});
    put(t, kDifficultyEntry + 1, {"Normal", "Normal", "Normal", "Normal", "Normale", "Normal"});
    put(t, kDifficultyEntry + 2, {"Hard", "Difficile", "Difícil", "Schwer", "Difficile", "Difícil"});
    put(t, kDifficultyEntry + 3, {"difficulty", "difficulté", "dificultad", "Schwierigkeit", "difficoltà", "dificuldade"});
    return t;
}

TextTable opponentTexts() {
    TextTable t = blank(6, 20);
    put(t, 0, {"your ", "votre ", "tu ", "deine ", "la tua ", "a sua "});
    put(t, 1, {"opponent", "adversaire", "adversario", "gegner", "avversario", "oponente"});
    putMatchKinds(t);
    putPlay(t);
    putAttributeLabels(t, "Torwart exp.");
    return t;
}

TextTable strategyTexts() {
    TextTable t = blank(6, 20);
    // Entry 6 is the only one filled, at the same index as in opponentTexts().
    putPlay(t);
    return t;
}

TextTable opponentSelectionTexts() {
    TextTable t = blank(6, 5);
    put(t, 0, {"choose your opponent", "choisissez votre adversaire", "celige tu oponente", "Wähle dein Gegner",
               "scegli il tuo sfidante", "choisissez votre pays"});
    return t;
}

TextTable teamSelectionTexts() {
    TextTable t = blank(6, 1);
    put(t, 0, {"choose your team", "choisissez votre equipe", "elige tu equipo", "Wähle dein team",
               "scegli il tuo squadra", "choose your team"});
    return t;
}

TextTable secondListTexts() {
    TextTable t = blank(5, 1);
    put(t, 0, {"choose your team", "choisissez votre equipe"});
    return t;
}

TextTable overlayTexts(int npoint) {
    TextTable t = blank(6, 30);
    // The number is written into the text when the table is built, so a later change of npoint
    // shows only in a newly built table.
    const std::string n = std::to_string(npoint);
    put(t, 0, {"1st half"});
    put(t, 1, {"2nd half"});
    put(t, 2, {"half time"});
    put(t, 3, {"full time"});
    put(t, 7, {"INSTRUCTIONS\n", "INSTRUCTIONS\n", "Instrucciones\n", "ANLEITUNG\n", "ISTRUZIONI\n", "INSTRUCOES\n"});
    put(t, 8, {"control the player with paddle\n", "controlez votre joueur avec le paddle\n",
               "Controla el jugador con la palanca\n", "Lenke die Spieler mit Steuerknuppel\n",
               "controlla il giocatore con una paletta\n", "controlez votre joueur avec le paddle\n"});
    // The two line breaks leave a blank line before whatever text is appended next.
    put(t, 9, {"(press left thumb on screen or mouse)\n\n", "(pressez pouce gauche sur ecran ou la souris)\n\n",
               "(presiona el pulgar izquierdo sobre la pantalla o el raton)\n\n",
               "(drücke mit dem linken Daumen auf den Bildschirm oder die Maus)\n\n",
               "(premi il pollice sinistro sullo schermo o sul mouse)\n\n",
               "(pressionar o polegar esquerdo no ecra ou no rato)\n\n"});
    put(t, 10, {"long press on  fire button or space\n", "pressez long sur le bouton fire ou space\n",
                "Mantén presionado prolongadamente el botón de acción para hacer un tiro fuerte\n",
                "Langes Halten der Feuer- oder Leertaste\n", "premi a lungo il pulsante del tiro o lo spazio\n",
                "uma pressao longa no botao de disparar ou na barra de espacos\n"});
    put(t, 11, {"is an heavy shoot\n", "pour faire un shoot\n", "pour faire un shoot\n", "ist ein Gewaltschuss\n",
                "per ottenere un tiro forte\n", ""});
    put(t, 12, {"short press is a pass to player\n", "pressez court pour faire une passe au joueur\n",
                "pressez court pour faire une passe au joueur\n", "kurzer Druck ubergibt dem Ball zum Spieler\n",
                "premi brevemente per passare la palla a un altro giocatore\n",
                "corresponde a um pontape forte\n"});
    // The keys and the game pad, after the stick and the touch buttons.
    put(t, 13, {"\nkeys: arrows or W A S D run, X or Ctrl pass, C or space shoot, V or Shift tackle\n",
                "\nclavier : flèches ou W A S D pour courir, X ou Ctrl passe, C ou espace tir, V ou Maj tacle\n",
                "\nteclado: flechas o W A S D para correr, X o Ctrl pase, C o espacio tiro, V o Mayús entrada\n",
                "\nTasten: Pfeile oder W A S D laufen, X oder Strg Pass, C oder Leertaste Schuss, V oder Umschalt Grätsche\n",
                "\ntastiera: frecce o W A S D per correre, X o Ctrl passaggio, C o spazio tiro, V o Maiusc contrasto\n",
                "\nteclado: setas ou W A S D para correr, X ou Ctrl passe, C ou espaço remate, V ou Shift carrinho\n"});
    put(t, 14, {"game pad: left stick or D-pad run, A pass, B shoot, X tackle\n",
                "manette : stick gauche ou croix pour courir, A passe, B tir, X tacle\n",
                "mando: palanca izquierda o cruceta para correr, A pase, B tiro, X entrada\n",
                "Gamepad: linker Stick oder Steuerkreuz laufen, A Pass, B Schuss, X Grätsche\n",
                "gamepad: levetta sinistra o croce per correre, A passaggio, B tiro, X contrasto\n",
                "comando: manípulo esquerdo ou cruz para correr, A passe, B remate, X carrinho\n"});
    put(t, 21, {"corners are kicked by one of your partner\n", "les corners sont tires par un de vos partenaires\n",
                "Las esquinas son despachadas por alguno de tus compañeros\n",
                "Ecken werden von einem deiner Mitspieler ausgefuhrt",
                "i corner vengono eseguiti da uno dei tuoi compagni\n",
                "os cantos sao marcados por um dos seus colegas de equipa\n"});
    put(t, 22, {"try to make a head or bicycle (fire)\n", "essayez de faire une tete ou un retourne\n",
                "Trata de hacer cabezazos o bicicletas (accion)\n",
                "versuche einen Kopfball oder Fallrückzieher (Feuer)",
                "prova un colpo di testa o una rovesciata (tiro)\n",
                "tente marcar de cabeca ou de bicicleta (fogo)\n"});
    put(t, 25, {"you win", "vous gagnez", "tu ganas", "du gewinnst", "hai vinto", "voce ganha"});
    const char* gain[] = {"you gain ", "vous obtenez ", "obtienes ", "du bekommst ", "ottieni ", "voce recebe "};
    // Written directly because the text is put together at run time while put() takes a list of
    // plain C strings. With npoint 3, language 0 reads "you gain 3 credits". The bound of 6
    // matches both the table and the gain list.
    for (std::size_t lang = 0; lang < 6; ++lang) t[lang][26] = gain[lang] + n + " credits";
    return t;
}

TextTable houseAdTexts() {
    TextTable t = blank(6, 4);
    put(t, 0, {"Take your club all the way to the cup final", "Menez votre club jusqu'en finale de la coupe",
               "Lleva a tu club hasta la final de la copa", "Führe deinen Verein bis ins Pokalfinale",
               "Porta il tuo club fino alla finale di coppa", "Leve o seu clube até à final da taça"});
    put(t, 1, {"32 clubs  -  8 groups  -  one cup", "32 clubs  -  8 groupes  -  une coupe",
               "32 clubes  -  8 grupos  -  una copa", "32 Vereine  -  8 Gruppen  -  ein Pokal",
               "32 club  -  8 gironi  -  una coppa", "32 clubes  -  8 grupos  -  uma taça"});
    // Neighbouring literals without a comma between them join into one text, so this list still
    // has six items. A comma inside a split sentence would shift the later languages by one and
    // make put() throw at the seventh.
    put(t, 2, {"Win matches, earn credits, and spend them on your team's speed, strike force and experience.",
               "Gagnez des matchs, gagnez des crédits et dépensez-les pour la vitesse, la force de tir et "
               "l'expérience de votre équipe.",
               "Gana partidos, consigue créditos y gástalos en la velocidad, la fuerza de ataque y la "
               "experiencia de tu equipo.",
               "Gewinne Spiele, sammle Credits und setze sie für Tempo, Schlagkraft und Erfahrung deiner "
               "Mannschaft ein.",
               "Vinci le partite, guadagna crediti e spendili per la velocità, la forza d'attacco e "
               "l'esperienza della tua squadra.",
               "Ganhe jogos, ganhe créditos e gaste-os na rapidez, na força de ataque e na experiência da "
               "sua equipa."});
    put(t, 3, {"continue", "continuer", "continuar", "weiter", "continua", "continuar"});
    return t;
}

// The width picks the size class and glyph factor, while width and height together give the scale.
// Below widths[0] the size keeps the default of SizeClass and glyph[0] applies.
SizeClass sizeClass(int width, int height, const SizeThresholds& t) {
    SizeClass c;
    float a = t.glyph[0];
    // There is no early exit, so the last threshold reached wins and the widths have to be in
    // ascending order. With widths 400, 800, 1200 and 1600, a screen 1280 wide passes three of
    // them and ends with size 4 and glyph[3].
    for (int i = 0; i < 4; ++i)
        if (width >= t.widths[static_cast<std::size_t>(i)]) {
            c.size = i + 2;
            a = t.glyph[static_cast<std::size_t>(i + 1)];
        }
    // The scales are relative to a 1280 by 800 design, and scl is the smaller one so that the
    // design fits both ways. At 1920 by 1080 they are 1.35 and 1.5, so scl is 1.35.
    c.f = height / 800.0f;
    c.w = width / 1280.0f;
    c.scl = c.f < c.w ? c.f : c.w;
    // A glyph factor of 1 gives a cell of 51.2.
    c.fontsize = a * 128 * 0.4f;
    return c;
}

// Gives an upright screen the size and font of the same screen lying on its side, so turning the
// device does not change the class.
SizeClass deviceSizeClass(int width, int height, const SizeThresholds& t) {
    SizeClass c = sizeClass(width, height, t);
    if (height > width) {
        // Only size and fontsize are taken from the swapped call; f, w and scl still describe the
        // real screen. At 800 by 1280 the class is that of a width of 1280, yet scl stays 0.625.
        const SizeClass landscape = sizeClass(height, width, t);
        c.size = landscape.size;
        c.fontsize = landscape.fontsize;
    }
    return c;
}

// Centres a frame of 1380 by 900 design units. It is larger than the 1280 by 800 behind scl, so
// negative offsets are normal: at exactly that size the frame starts at -50, -50.
eng::gui::Rect designFrame(float width, float height, float scl) {
    return {(width - 1380 * scl) / 2, (height - 900 * scl) / 2, 1380 * scl, 900 * scl};
}

// Larger than the design frame so that it reaches past the screen edges. When the height sets scl,
// it covers screens up to 2.5 times as wide as high; when the width sets it, heights up to three
// quarters of the width.
eng::gui::Rect backdropBox(float width, float height, float scl) {
    return {(width - 2000 * scl) / 2, (height - 960 * scl) / 2, 2000 * scl, 960 * scl};
}

void drawBackdrop(const eng::TextureRef& background, const eng::TextureRef& panel, float scl) {
    const float W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    // The background goes first because the panel lies over it. An empty reference just leaves out
    // its layer.
    if (background) eng::gui::drawTexture(backdropBox(W, H, scl), background);
    if (panel) eng::gui::drawTexture(designFrame(W, H, scl), panel);
}

// The top left corner of designFrame(), for text whose coordinates are counted from that frame.
TextOrigin formationOrigin(float width, float height, float scl) {
    return {(width - 1380 * scl) / 2, (height - 900 * scl) / 2};
}

// Shares its x with formationOrigin() but centres a height of 1500 units, so at 1280 by 800 the
// text origin lies at y = -350.
TextOrigin selectionOrigin(float width, float height, float scl) {
    return {(width - 1380 * scl) / 2, (height - 1500 * scl) / 2};
}

// Only y follows the design frame. x0 is 0, so callers pass x in screen pixels, as Pools::onGUI()
// does when it centres its message on the screen width.
TextOrigin competitionOrigin(float height, float scl) { return {0, (height - 900 * scl) / 2}; }

// Decodes UTF-8 without failing on bad input: a byte that does not fit becomes U+FFFD and decoding
// goes on after it. An empty string gives an empty result.
std::u16string utf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte tell the length of the sequence: 0xC3 >> 5 is 6, so two
        // bytes. A continuation byte in this place matches no pattern and gives 0.
        const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = 0xFFFD;
        // The length is checked against the end of the string before a continuation byte is read,
        // so a sequence cut off at the end is rejected without reading past it.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        if (ok) {
            // The mask removes the length bits, and each following byte adds six more. For 0xC3
            // 0xA9 the value goes from 3 to 0xC0 and then to 0xE9, the letter é.
            cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
            for (int k = 1; k < len; ++k) {
                const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
                if ((c >> 6) != 0x2) ok = false;
                cp = (cp << 6) | (c & 0x3F);
            }
        }
        if (!ok) {
            // A stray byte still takes one position, as the glyph routine counts units.
            out.push_back(u'\uFFFD');
            // Only one byte is skipped, so a good character behind a broken start survives: 0xC3
            // followed by "a" gives U+FFFD and then "a".
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Code points above 0xFFFF need a surrogate pair, and so take two positions. U+1F600
            // leaves 0xF600, which splits into 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Counts UTF-16 units, not bytes, to match the advance in glyphCells(): "Fácil" is six bytes long
// but has length 5.
int textLength(std::string_view s) { return static_cast<int>(utf16(s).size()); }

// Returns the cell number on the glyph sheet, or -1 for a space, which has no cell to draw.
int glyphIndex(char16_t c) {
    if (c == u' ') return -1;
    if (c >= u'a' && c <= u'z') return c - 97;
    // The digits take 30 to 39, and the colon, which follows "9" in the character set, takes 40.
    if ((c >= u'0' && c <= u'9') || c == u':') return c - 18;
    if (c == u'%') return 27;
    // Other units, capitals and accented letters among them, get index 0, the same cell as "a".
    return 0;
}

std::vector<GlyphCell> glyphCells(std::string_view s, float x, float y, float scale, float fontsize,
                                  TextOrigin origin, SheetSize sheet) {
    std::vector<GlyphCell> cells;
    const std::u16string units = utf16(s);
    // The edge is also the advance from one unit to the next, so neighbouring cells touch without
    // overlapping.
    const float edge = fontsize * scale;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int g = glyphIndex(units[i]);
        // A space produces no cell, so the result can be shorter than the text.
        if (g < 0) continue;
        GlyphCell c;
        c.glyph = g;
        // The place comes from the unit's index, not from the number of cells so far, which keeps
        // the gap of a skipped space. With fontsize 50, scale 2 and x 10, "a b" gives cells at 10
        // and 210 from the origin; x itself is not scaled.
        c.dst = {origin.x0 + x + fontsize * static_cast<float>(i) * scale, origin.y0 + y, edge, edge};
        const content::glyphs::CellUv uv = content::glyphs::cellUv(g, sheet.width, sheet.height);
        c.uv = {uv.u, uv.v, uv.w, uv.h};
        cells.push_back(c);
    }
    return cells;
}

void write(std::string_view s, float x, float y, const eng::TextureRef& font, float scale, float fontsize,
           TextOrigin origin) {
    // This check has to come first, since the sheet's width and height are read through the
    // reference below. Without a font the text is simply not drawn.
    if (!font) return;
    for (const GlyphCell& c : glyphCells(s, x, y, scale, fontsize, origin, {font->width(), font->height()}))
        eng::gui::drawTextureWithTexCoords(c.dst, font, c.uv);
}

// Scales a title of n units to the width of 15 unscaled cells, whatever its length: 30 units get
// 0.5 and 10 units get 1.5. The test for n > 0 avoids a division by zero and leaves an empty title
// at scale 1.
TitlePlacement fittedTitle(int n, float scl, float fontsize) {
    const float scale = n > 0 ? 15.0f / static_cast<float>(n) : 1.0f;
    // 690 is half of the 1380 unit frame, so x centres the title when it is drawn from an origin
    // at that frame's left edge.
    return {690 * scl - fontsize * static_cast<float>(n) * scale * 0.5f, 75 * scl + 300 * scl, scale};
}

// Centres on the same 690 but keeps scale 1, so a longer title grows wider: 20 units at fontsize
// 50 start 500 pixels left of the middle.
TitlePlacement secondListTitle(int n, float scl, float fontsize) {
    return {690 * scl - fontsize * static_cast<float>(n) * 0.5f, 75 * scl, 1.0f};
}

TextTable changeTeamTexts() {
    TextTable t = blank(6, 4);
    // The order is question, consequence, yes, no, and readers of the table depend on these
    // positions.
    put(t, 0, {"Change team?", "Changer d'équipe ?", "¿Cambiar de equipo?", "Mannschaft wechseln?", "Cambiare squadra?",
               "Mudar de equipa?"});
    put(t, 1, {"The competition in progress will be lost.", "La compétition en cours sera perdue.",
               "Se perderá la competición en curso.", "Der laufende Wettbewerb geht verloren.",
               "La competizione in corso andrà persa.", "A competição em curso será perdida."});
    put(t, 2, {"Yes", "Oui", "Sí", "Ja", "Sì", "Sim"});
    put(t, 3, {"No", "Non", "No", "Nein", "No", "Não"});
    return t;
}

TextTable pauseTexts() {
    // The named entries must be distinct and below 7. Two with the same value would silently
    // overwrite each other, and a larger one makes put() throw.
    TextTable t = blank(6, 7);
    put(t, kPauseTitle, {"Paused", "Pause", "Pausa", "Pause", "Pausa", "Pausa"});
    put(t, kResume, {"Resume", "Reprendre", "Continuar", "Weiterspielen", "Riprendi", "Continuar"});
    put(t, kLeave, {"Leave the match", "Quitter le match", "Salir del partido", "Spiel verlassen", "Esci dalla partita",
                    "Sair do jogo"});
    put(t, kLeaveQuestion, {"Leave the match?", "Quitter le match ?", "¿Salir del partido?", "Spiel verlassen?",
                            "Uscire dalla partita?", "Sair do jogo?"});
    put(t, kLeaveNotCounted, {"It will not count.", "Il ne comptera pas.", "No contará.", "Es wird nicht gewertet.",
                              "Non conterà.", "Não contará."});
    put(t, kYes, {"Yes", "Oui", "Sí", "Ja", "Sì", "Sim"});
    put(t, kNo, {"No", "Non", "No", "Nein", "No", "Não"});
    return t;
}

// The keys as bindings.cpp and controls.cpp read them, the pad as game_pads.cpp maps it,
// the touch buttons by the captions below.
TextTable instructionTexts() {
    TextTable t = blank(6, 6);
    // The quoted words repeat the button captions set at the end of this function, language by
    // language, so the two have to change together.
    put(t, kTouchControls,
        {"Run: put your left thumb on the screen and slide it\n"
         "Pass to the team-mate under the blue ring: \"pass\"\n"
         "Shot: \"shot\"\n"
         "Tackle: \"tackle\"\n"
         "Pause: the button at the top left\n"
         "You steer the player under the yellow ring.",
         "Courir : posez le pouce gauche sur l'écran et faites-le glisser\n"
         "Passe au coéquipier sous l'anneau bleu : « passe »\n"
         "Tir : « tir »\n"
         "Tacle : « tacle »\n"
         "Pause : le bouton en haut à gauche\n"
         "Vous dirigez le joueur sous l'anneau jaune.",
         "Correr: pon el pulgar izquierdo en la pantalla y deslízalo\n"
         "Pase al compañero del anillo azul: «pase»\n"
         "Tiro: «tiro»\n"
         "Entrada: «entrada»\n"
         "Pausa: el botón de arriba a la izquierda\n"
         "Diriges al jugador del anillo amarillo.",
         "Laufen: den linken Daumen auf den Bildschirm legen und schieben\n"
         "Pass zum Mitspieler im blauen Ring: »Pass«\n"
         "Schuss: »Schuss«\n"
         "Grätsche: »Grätsche«\n"
         "Pause: der Knopf oben links\n"
         "Du steuerst den Spieler im gelben Ring.",
         "Correre: appoggia il pollice sinistro sullo schermo e fallo scorrere\n"
         "Passaggio al compagno nell'anello blu: «passaggio»\n"
         "Tiro: «tiro»\n"
         "Contrasto: «contrasto»\n"
         "Pausa: il pulsante in alto a sinistra\n"
         "Controlli il giocatore nell'anello giallo.",
         "Correr: pouse o polegar esquerdo no ecrã e deslize-o\n"
         "Passe ao colega no anel azul: «passe»\n"
         "Remate: «remate»\n"
         "Desarme: «desarme»\n"
         "Pausa: o botão no canto superior esquerdo\n"
         "Controla o jogador no anel amarelo."});
    // Keeps the six lines of the touch text in the same order: run, pass, shot, tackle, pause,
    // ring. The three control texts can then stand in for one another.
    put(t, kKeyControls,
        {"Run: arrow keys or W A S D\n"
         "Pass to the team-mate under the blue ring: X or Left Ctrl\n"
         "Shot: C or Space\n"
         "Tackle: V or Left Shift\n"
         "Pause: Esc\n"
         "You steer the player under the yellow ring.",
         "Courir : flèches ou W A S D\n"
         "Passe au coéquipier sous l'anneau bleu : X ou Ctrl gauche\n"
         "Tir : C ou Espace\n"
         "Tacle : V ou Maj gauche\n"
         "Pause : Échap\n"
         "Vous dirigez le joueur sous l'anneau jaune.",
         "Correr: flechas o W A S D\n"
         "Pase al compañero del anillo azul: X o Ctrl izquierdo\n"
         "Tiro: C o espacio\n"
         "Entrada: V o Mayús izquierda\n"
         "Pausa: Esc\n"
         "Diriges al jugador del anillo amarillo.",
         "Laufen: Pfeiltasten oder W A S D\n"
         "Pass zum Mitspieler im blauen Ring: X oder linke Strg-Taste\n"
         "Schuss: C oder Leertaste\n"
         "Grätsche: V oder linke Umschalttaste\n"
         "Pause: Esc\n"
         "Du steuerst den Spieler im gelben Ring.",
         "Correre: frecce o W A S D\n"
         "Passaggio al compagno nell'anello blu: X o Ctrl sinistro\n"
         "Tiro: C o barra spaziatrice\n"
         "Contrasto: V o Maiusc sinistro\n"
         "Pausa: Esc\n"
         "Controlli il giocatore nell'anello giallo.",
         "Correr: setas ou W A S D\n"
         "Passe ao colega no anel azul: X ou Ctrl esquerdo\n"
         "Remate: C ou barra de espaço\n"
         "Desarme: V ou Shift esquerdo\n"
         "Pausa: Esc\n"
         "Controla o jogador no anel amarelo."});
    // The button names A, B, X and Start stay the same in each language; only the words around
    // them are translated.
    put(t, kPadControls,
        {"Run: left stick or D-pad\n"
         "Pass to the team-mate under the blue ring: A\n"
         "Shot: B\n"
         "Tackle: X\n"
         "Pause: Start\n"
         "You steer the player under the yellow ring.",
         "Courir : stick gauche ou croix directionnelle\n"
         "Passe au coéquipier sous l'anneau bleu : A\n"
         "Tir : B\n"
         "Tacle : X\n"
         "Pause : Start\n"
         "Vous dirigez le joueur sous l'anneau jaune.",
         "Correr: palanca izquierda o cruceta\n"
         "Pase al compañero del anillo azul: A\n"
         "Tiro: B\n"
         "Entrada: X\n"
         "Pausa: Start\n"
         "Diriges al jugador del anillo amarillo.",
         "Laufen: linker Stick oder Steuerkreuz\n"
         "Pass zum Mitspieler im blauen Ring: A\n"
         "Schuss: B\n"
         "Grätsche: X\n"
         "Pause: Start\n"
         "Du steuerst den Spieler im gelben Ring.",
         "Correre: levetta sinistra o croce direzionale\n"
         "Passaggio al compagno nell'anello blu: A\n"
         "Tiro: B\n"
         "Contrasto: X\n"
         "Pausa: Start\n"
         "Controlli il giocatore nell'anello giallo.",
         "Correr: manípulo esquerdo ou cruz direcional\n"
         "Passe ao colega no anel azul: A\n"
         "Remate: B\n"
         "Desarme: X\n"
         "Pausa: Start\n"
         "Controla o jogador no anel amarelo."});
    // Single words without a line break, spelled exactly as the touch text quotes them, including
    // the German capitals.
    put(t, kPassCaption, {"pass", "passe", "pase", "Pass", "passaggio", "passe"});
    put(t, kShotCaption, {"shot", "tir", "tiro", "Schuss", "tiro", "remate"});
    put(t, kTackleCaption, {"tackle", "tacle", "entrada", "Grätsche", "contrasto", "desarme"});
    return t;
}
