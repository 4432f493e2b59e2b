/*
 * Holds the screens' words in up to six languages and works out where and how large text and
 * pictures are drawn. Tables are made by blank, filled mostly by put, one entry across the
 * languages at a time, and read one language at a time through inLanguage. sizeClass turns the
 * screen's size into a scale and a font size, the origin functions place the design on the screen,
 * and write draws a string that utf16 has split and glyphCells has laid out. The tables are built
 * anew at each call, so a caller that needs one often should keep it.
 */
#include "game/league/screen_text.h"

#include <algorithm>
#include <initializer_list>

#include "content/images/glyphs.h"
#include "engine/core/screen.h"
#include "engine/gui/layout.h"

namespace {

// Indexed by language first, then by entry. An entry that is not filled stays an empty string, so
// the numbering may have gaps: opponentTexts makes 20 entries and fills eight.
TextTable blank(int nlang, int nsentences) {
    return TextTable(static_cast<std::size_t>(nlang), std::vector<std::string>(static_cast<std::size_t>(nsentences)));
}

// One entry in every language, in language order.
void put(TextTable& t, int entry, std::initializer_list<const char*> words) {
    // A word's position in the list is its language, so leaving one out in the middle would shift
    // the later ones into the wrong language. at() throws on an entry or a language beyond the
    // table, but a list that is too short passes silently: secondListTexts gives two words for
    // five rows, and the other three stay empty.
    std::size_t lang = 0;
    for (const char* w : words) t.at(lang++).at(static_cast<std::size_t>(entry)) = w;
}

// Entries 14 to 16 have the same meaning in menuTexts and opponentTexts, which both call this. A
// table needs at least 17 entries to take them.
void putAttributeLabels(TextTable& t) {
    put(t, 14, {"speed", "vitesse", "velocidad", "Tempo", "velocità", "rapidez"});
    put(t, 15,
        {"strike force", "force de tir", "fuerza de ataque", "Schlagkraft", "forza d'attacco", "força de ataque"});
    put(t, 16, {"experience", "expérience", "experiencia", "Erfahrung", "esperienza", "experiência"});
}

// Entries 4 and 5, shared by the menu's and the opponent's tables; a change of wording here shows
// in both.
void putMatchKinds(TextTable& t) {
    put(t, 4, {"friendly", "amical", "amistoso", "Freundschaftsspiel", "amichevole", "amigável"});
    put(t, 5, {"cup", "coupe", "copa", "Pokal", "coppa", "taça"});
}

// Entry 6, for opponentTexts and strategyTexts. menuTexts does not call it.
void putPlay(TextTable& t) { put(t, 6, {"play", "jouer", "jugar", "spielen", "gioca", "jogar"}); }

}  // namespace

// An index out of range is pulled to the nearest language instead of being refused: with six
// languages, -1 reads row 0 and 9 reads row 5. The table must hold at least one language, since
// the upper bound is its size less one. The result refers into t, so the table has to outlive it;
// a reference kept from a table built in the same expression would dangle.
const std::vector<std::string>& inLanguage(const TextTable& t, int ilang) {
    return t.at(static_cast<std::size_t>(std::clamp(ilang, 0, static_cast<int>(t.size()) - 1)));
}

// Numbered and named entries share the one table of 30, so a new entry needs a number that neither
// kind uses yet; put would overwrite an earlier text without complaint.
TextTable menuTexts() {
    TextTable t = blank(6, 30);
    // The possessive agrees with the noun of entry 1, as in German "deine Mannschaft" and Italian
    // "la tua squadra", so the two entries have to be translated together. The space at the end
    // lets them be joined as they are.
    put(t, 0, {"your ", "votre ", "tu ", "deine ", "la tua ", "a sua "});
    put(t, 1, {"team", "équipe", "equipo", "Mannschaft", "squadra", "equipa"});
    putMatchKinds(t);
    put(t, 17, {"cup: next match", "coupe : match suivant", "copa: siguiente partido", "Pokal: nächstes Spiel",
                "coppa: prossima partita", "taça: próximo jogo"});
    // Entries 8 to 11 go in pairs, on before off: first the shadows, then the sound.
    put(t, 8, {"shadows on", "avec ombres", "sombras activadas", "Schatten an", "ombre attivate", "sombras ligadas"});
    put(t, 9, {"shadows off", "sans ombres", "sombras desactivadas", "Schatten aus", "ombre disattivate",
               "sombras desligadas"});
    put(t, 10, {"sound fx on", "avec sons", "sonido activado", "Klangeffekte an", "suoni attivati", "som ligado"});
    put(t, 11, {"sound fx off", "sans sons", "sonido desactivado", "Klangeffekte aus", "suoni disattivati",
                "som desligado"});
    put(t, 12, {"change team", "changer d'équipe", "cambiar de equipo", "Mannschaft wechseln", "cambia squadra",
                "mudar de equipa"});
    // The screen of who made the game, told apart from the count of credits beside it.
    put(t, 13, {"about", "à propos", "acerca de", "Über das Spiel", "informazioni", "sobre o jogo"});
    putAttributeLabels(t);
    // Offsets 0 to 2 are the values kept under kDifficulty (0 easy, 1 normal, 2 hard), so
    // kDifficultyEntry plus the setting gives its label. Another order here would put the wrong
    // name on a stored setting. Offset 3 names the setting itself.
    put(t, kDifficultyEntry + 0, {"Easy", "Facile", "Fácil", "Leicht", "Facile", "Fácil"});
    put(t, kDifficultyEntry + 1, {"Normal", "Normal", "Normal", "Normal", "Normale", "Normal"});
    put(t, kDifficultyEntry + 2, {"Hard", "Difficile", "Difícil", "Schwer", "Difficile", "Difícil"});
    put(t, kDifficultyEntry + 3, {"difficulty", "difficulté", "dificultad", "Schwierigkeit", "difficoltà", "dificuldade"});
    put(t, kLanguageEntry, {"language", "langue", "idioma", "Sprache", "lingua", "idioma"});
    put(t, kLeaderboardEntry, {"leaderboard", "classement", "clasificación", "Bestenliste", "classifica",
                               "classificação"});
    // The space in front keeps the word apart from a number set before it; the one at the end of
    // the score entry does the same for a number set after it.
    put(t, kCreditsEntry, {" Credits", " crédits", " créditos", " Credits", " crediti", " créditos"});
    put(t, kScoreEntry, {"Score ", "Score ", "Puntos ", "Punkte ", "Punti ", "Pontos "});
    put(t, kAboutEntry, {"Elevens: made by its own small team, every image and sound drawn in code",
                         "Elevens : fait par sa propre petite équipe, chaque image et chaque son créés en code",
                         "Elevens: hecho por su propio pequeño equipo, cada imagen y cada sonido creados en código",
                         "Elevens: von seinem eigenen kleinen Team gemacht, jedes Bild und jeder Klang im Code erzeugt",
                         "Elevens: fatto dalla sua piccola squadra, ogni immagine e ogni suono creati nel codice",
                         "Elevens: feito pela sua pequena equipa, cada imagem e cada som criados em código"});
    // The other five languages say "back" here, so the wording suits leaving a screen for the one
    // before it.
    put(t, kExitEntry, {"exit", "retour", "volver", "zurück", "indietro", "voltar"});
    return t;
}

// Keeps the menu's numbering for what the two have in common: the possessive and noun in 0 and 1,
// the kinds of match in 4 and 5, the attributes in 14 to 16.
TextTable opponentTexts() {
    TextTable t = blank(6, 20);
    // Not the menu's possessives: the noun is masculine here, so German has "dein" and Italian "il
    // tuo" where menuTexts has "deine" and "la tua".
    put(t, 0, {"your ", "votre ", "tu ", "dein ", "il tuo ", "o seu "});
    put(t, 1, {"opponent", "adversaire", "adversario", "Gegner", "avversario", "adversário"});
    putMatchKinds(t);
    putPlay(t);
    putAttributeLabels(t);
    return t;
}

// Entry 6 is the one text here; the other 19 read as empty strings.
TextTable strategyTexts() {
    TextTable t = blank(6, 20);
    putPlay(t);
    return t;
}

TextTable opponentSelectionTexts() {
    TextTable t = blank(6, 5);
    put(t, 0, {"choose your opponent", "choisissez votre adversaire", "elige a tu rival", "Wähle deinen Gegner",
               "scegli il tuo avversario", "escolha o seu adversário"});
    put(t, kTwoPlayersEntry, {"2 players", "2 joueurs", "2 jugadores", "2 Spieler", "2 giocatori", "2 jogadores"});
    return t;
}

TextTable teamSelectionTexts() {
    TextTable t = blank(6, 1);
    put(t, 0, {"choose your team", "choisissez votre équipe", "elige tu equipo", "Wähle dein Team",
               "scegli la tua squadra", "escolha a sua equipa"});
    return t;
}

TextTable secondListTexts() {
    TextTable t = blank(5, 1);
    put(t, 0, {"choose your team", "choisissez votre équipe"});
    return t;
}

// npoint goes into entry 26 alone; the other texts are fixed. The instruction entries, 7 to 14 and
// 21 to 22, carry their own line breaks, so they can be joined into one block without adding
// separators.
TextTable overlayTexts(int npoint) {
    TextTable t = blank(6, 30);
    const std::string n = std::to_string(npoint);
    put(t, 0, {"1st half", "1re mi-temps", "primer tiempo", "1. Halbzeit", "primo tempo", "1.ª parte"});
    put(t, 1, {"2nd half", "2e mi-temps", "segundo tiempo", "2. Halbzeit", "secondo tempo", "2.ª parte"});
    put(t, 2, {"half time", "mi-temps", "descanso", "Halbzeit", "intervallo", "intervalo"});
    put(t, 3, {"full time", "fin du match", "final", "Spielende", "fine partita", "fim do jogo"});
    put(t, 7, {"INSTRUCTIONS\n", "INSTRUCTIONS\n", "INSTRUCCIONES\n", "ANLEITUNG\n", "ISTRUZIONI\n", "INSTRUÇÕES\n"});
    put(t, 8, {"steer your player with the stick\n", "dirigez votre joueur avec le stick\n",
               "dirige a tu jugador con la palanca\n", "Lenke deinen Spieler mit dem Steuerknüppel\n",
               "guida il tuo giocatore con la levetta\n", "controle o seu jogador com o manípulo\n"});
    // The second line break leaves an empty line between steering and the fire button. Entry 13
    // gets its gap the other way round, from a break at its start.
    put(t, 9, {"(press with your left thumb on the screen, or use the mouse)\n\n",
               "(appuyez avec le pouce gauche sur l'écran, ou utilisez la souris)\n\n",
               "(pulsa con el pulgar izquierdo en la pantalla, o usa el ratón)\n\n",
               "(drücke mit dem linken Daumen auf den Bildschirm oder nimm die Maus)\n\n",
               "(premi con il pollice sinistro sullo schermo, o usa il mouse)\n\n",
               "(prima com o polegar esquerdo no ecrã, ou use o rato)\n\n"});
    // Entries 10 and 11 are one sentence cut in two, the press in the first and the powerful shot
    // in the second. Both have to be shown, in this order, and translated as a pair.
    put(t, 10, {"a long press on the fire button or space\n",
                "un appui long sur le bouton de tir ou la barre d'espace\n",
                "una pulsación larga del botón de acción o de la barra espaciadora\n",
                "Langes Drücken der Feuer- oder Leertaste\n",
                "una pressione lunga del pulsante di tiro o della barra spaziatrice\n",
                "uma pressão longa no botão de remate ou na barra de espaços\n"});
    put(t, 11, {"is a powerful shot\n", "fait un tir puissant\n", "es un tiro fuerte\n", "ist ein Gewaltschuss\n",
                "è un tiro potente\n", "é um remate forte\n"});
    put(t, 12, {"a short press passes to a team-mate\n", "un appui court fait une passe à un coéquipier\n",
                "una pulsación corta es un pase a un compañero\n",
                "Kurzes Drücken passt den Ball zu einem Mitspieler\n",
                "una pressione breve passa la palla a un compagno\n",
                "uma pressão curta passa a bola a um colega\n"});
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
    put(t, 21, {"corners are taken by one of your team-mates\n",
                "les corners sont tirés par l'un de vos coéquipiers\n",
                "los saques de esquina los lanza uno de tus compañeros\n",
                "Ecken führt einer deiner Mitspieler aus\n",
                "i calci d'angolo li batte uno dei tuoi compagni\n",
                "os cantos são marcados por um dos seus colegas de equipa\n"});
    // The word in brackets is the one entry 10 uses for the button in the same language, such as
    // "acción" in Spanish and "remate" in Portuguese. Rename the button in both places.
    put(t, 22, {"try a header or a bicycle kick (fire)\n", "essayez une tête ou un retourné (tir)\n",
                "intenta un cabezazo o una chilena (acción)\n",
                "Versuche einen Kopfball oder einen Fallrückzieher (Feuer)\n",
                "prova un colpo di testa o una rovesciata (tiro)\n",
                "tente um cabeceamento ou um pontapé de bicicleta (remate)\n"});
    // The same six texts as kYouWinEntry in competitionTexts, held separately: a new wording has
    // to be made in both.
    put(t, 25, {"you win", "vous avez gagné", "has ganado", "du hast gewonnen", "hai vinto", "ganhou"});
    const char* gain[] = {"you gain ", "vous gagnez ", "obtienes ", "du bekommst ", "ottieni ", "recebe "};
    const char* credits[] = {" credits", " crédits", " créditos", " Credits", " crediti", " créditos"};
    // put takes fixed words, so the entry with a number inside is joined here: npoint 3 reads "you
    // gain 3 credits" in English. The spaces around the number come from the two arrays, and n
    // being a std::string is what makes + join the plain C strings. This indexing is unchecked, so
    // both arrays must keep six words in the order of the languages.
    for (std::size_t lang = 0; lang < 6; ++lang) t[lang][26] = gain[lang] + n + credits[lang];
    return t;
}

TextTable competitionTexts() {
    TextTable t = blank(6, 5);
    put(t, kNextEntry, {"NEXT", "SUIVANT", "SIGUIENTE", "WEITER", "AVANTI", "SEGUINTE"});
    // Ends in a space so that the group's own name or number can follow directly.
    put(t, kGroupEntry, {"GROUP ", "GROUPE ", "GRUPO ", "GRUPPE ", "GIRONE ", "GRUPO "});
    put(t, kYouLostEntry, {"you lost", "vous avez perdu", "has perdido", "du hast verloren", "hai perso", "perdeu"});
    put(t, kCongratulationsEntry,
        {"congratulations", "félicitations", "¡enhorabuena!", "Glückwunsch!", "congratulazioni", "parabéns"});
    put(t, kYouWinEntry, {"you win", "vous avez gagné", "has ganado", "du hast gewonnen", "hai vinto", "ganhou"});
    return t;
}

TextTable leaderboardTexts() {
    TextTable t = blank(6, 6);
    put(t, 0, {"LEADERBOARD", "CLASSEMENT", "CLASIFICACIÓN", "BESTENLISTE", "CLASSIFICA", "CLASSIFICAÇÃO"});
    put(t, 1, {"score", "score", "puntos", "Punkte", "punti", "pontos"});
    put(t, 2, {"date", "date", "fecha", "Datum", "data", "data"});
    put(t, 3, {"no scores yet: win a match", "pas encore de score : gagnez un match",
               "aún no hay puntuaciones: gana un partido", "noch keine Punkte: gewinne ein Spiel",
               "ancora nessun punteggio: vinci una partita", "ainda sem pontuações: ganhe um jogo"});
    // The closing space leaves room for the score to be appended.
    put(t, 4, {"your best: ", "votre record : ", "tu mejor marca: ", "dein Bestwert: ", "il tuo record: ",
               "o seu recorde: "});
    put(t, 5, {"close", "fermer", "cerrar", "schließen", "chiudi", "fechar"});
    return t;
}

TextTable houseAdTexts() {
    TextTable t = blank(6, 5);
    put(t, 0, {"Take your club all the way to the cup final", "Menez votre club jusqu'en finale de la coupe",
               "Lleva a tu club hasta la final de la copa", "Führe deinen Verein bis ins Pokalfinale",
               "Porta il tuo club fino alla finale di coppa", "Leve o seu clube até à final da taça"});
    // The figures have to agree with the competition itself: writeFreshCompetition fills 32 team
    // slots and writeTeamChoice takes four of them to a group, which makes 8 groups.
    put(t, 1, {"32 clubs  -  8 groups  -  one cup", "32 clubs  -  8 groupes  -  une coupe",
               "32 clubes  -  8 grupos  -  una copa", "32 Vereine  -  8 Gruppen  -  ein Pokal",
               "32 club  -  8 gironi  -  una coppa", "32 clubes  -  8 grupos  -  uma taça"});
    // Literals that follow one another without a comma are joined into one string, and only a
    // comma starts the next language. The space at the end of a broken line belongs to the
    // sentence: without it the French would run "et" into "l'expérience". A stray comma would make
    // a seventh word, on which put throws.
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
    put(t, 4, {"AD", "ANNONCE", "ANUNCIO", "ANZEIGE", "ANNUNCIO", "ANÚNCIO"});
    return t;
}

SizeClass sizeClass(int width, int height, const SizeThresholds& t) {
    SizeClass c;
    // The class by the CSS width, as the GUI's fonts have it; the layout by the pixels.
    c.size = eng::gui::sizeClass(width, t.widths);
    // Classes are taken as counting from 1, hence the minus one. t.glyph needs a value for each
    // class that t.widths can lead to.
    const float a = t.glyph[static_cast<std::size_t>(c.size - 1)];
    c.f = height / 800.0f;
    c.w = width / 1280.0f;
    c.scl = c.f < c.w ? c.f : c.w;
    // The side in pixels of one glyph's square before a title's own scale: a glyph factor of 1 and
    // a guiScale of 1 give 128 * 0.4 = 51.2. scl plays no part, so the letters follow the width
    // class while the frame follows the screen continuously.
    c.fontsize = a * 128 * 0.4f * eng::screen().guiScale;
    return c;
}

// An upright screen takes its class and font size as if it lay on its side, so at the same
// guiScale the letters keep their size when the device is turned. f, w and scl stay those of the
// screen as held, because the frame has to fit it: 800 by 1280 gives scl = 0.625 but the class of
// a width of 1280. A square screen counts as lying.
SizeClass deviceSizeClass(int width, int height, const SizeThresholds& t) {
    SizeClass c = sizeClass(width, height, t);
    if (height > width) {
        const SizeClass landscape = sizeClass(height, width, t);
        c.size = landscape.size;
        c.fontsize = landscape.fontsize;
    }
    return c;
}

// The design frame of 1380 by 900 units, centred. It is larger than the 1280 by 800 that scl is
// measured by, so its rim may lie off the screen: at 1280 by 800 with scl 1 the corner is at -50,
// -50.
eng::gui::Rect designFrame(float width, float height, float scl) {
    return {(width - 1380 * scl) / 2, (height - 900 * scl) / 2, 1380 * scl, 900 * scl};
}

// Larger than the design frame so that the picture reaches past the screen's edges: at 1280 by 800
// with scl 1 it starts at -360, -80. With the scl of sizeClass it covers screens from 4:3 to 5:2
// in shape; a taller or wider one keeps uncovered strips.
eng::gui::Rect backdropBox(float width, float height, float scl) {
    return {(width - 2000 * scl) / 2, (height - 960 * scl) / 2, 2000 * scl, 960 * scl};
}

// The order matters, as the panel lies over the background. Either texture may be null and is then
// left out, which lets a screen draw before its pictures are there. The size comes from
// eng::screen(), so scl has to be worked out for that same size.
void drawBackdrop(const eng::TextureRef& background, const eng::TextureRef& panel, float scl) {
    const float W = static_cast<float>(eng::screen().width), H = static_cast<float>(eng::screen().height);
    if (background) eng::gui::drawTexture(backdropBox(W, H, scl), background);
    if (panel) eng::gui::drawTexture(designFrame(W, H, scl), panel);
}

// The top left corner of designFrame, so texts placed from here stay on the panel. The two
// formulas have to change together.
TextOrigin formationOrigin(float width, float height, float scl) {
    return {(width - 1380 * scl) / 2, (height - 900 * scl) / 2};
}

// As wide as the design frame but 1500 units tall, centred the same way, so the origin lies well
// above the screen: at 1280 by 800 with scl 1 it is -50, -350. Positions measured from it need a
// correspondingly large y.
TextOrigin selectionOrigin(float width, float height, float scl) {
    return {(width - 1380 * scl) / 2, (height - 1500 * scl) / 2};
}

// Centred in height alone; x counts from the screen's left edge, so the caller has to do any
// centring across.
TextOrigin competitionOrigin(float height, float scl) { return {0, (height - 900 * scl) / 2}; }

// Turns UTF-8 into the units the glyph routines count by. Input that does not decode never stops
// it: each bad byte becomes one U+FFFD and reading goes on at the next byte, so the bytes E2 28 A1
// give U+FFFD, an opening bracket and U+FFFD.
std::u16string utf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell the length: 110 for two bytes, 1110 for three, 11110 for
        // four. A continuation byte in this place, or anything from 0xF8 up, gets 0 and counts as
        // stray.
        const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = 0xFFFD;
        // Tested before the bytes are read, so a character cut off by the end of the string is not
        // read past it.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        if (ok) {
            // Keeps the lead byte's payload bits; each continuation byte then adds six. For é, C3
            // A9, that is 3 shifted by six plus 0x29, which gives 0xE9.
            cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
            for (int k = 1; k < len; ++k) {
                const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
                // The loop runs on after a bad byte, but the cp it builds is then dropped by the
                // test below.
                if ((c >> 6) != 0x2) ok = false;
                cp = (cp << 6) | (c & 0x3F);
            }
        }
        if (!ok) {
            // A stray byte still takes one position, as the glyph routine counts units.
            out.push_back(u'\uFFFD');
            // Steps over the one byte and not the expected length, since the bytes after it may
            // start a valid character.
            ++i;
            continue;
        }
        // Beyond 16 bits a character becomes a surrogate pair, ten bits in each half: U+1F600 less
        // 0x10000 is 0xF600, which gives D83D and DE00. It therefore takes two positions in a line
        // of text.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        // The loop header has no step of its own: a decoded character moves on by its length here,
        // a bad byte by one above.
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Counts the positions that glyphCells will use, not bytes: "équipe" is 6 although it has 7 bytes.
// A title centred by its byte count would sit too far left.
int textLength(std::string_view s) { return static_cast<int>(utf16(s).size()); }

// Tells two kinds of nothing apart: -1 for a space, which is meant to stay blank, and
// kMissingGlyph for a character the sheet's table does not have, for which glyphCells puts a
// question mark.
int glyphIndex(char16_t c) {
    if (c == u' ') return -1;
    const int g = content::glyphs::cellOf(c);
    return g >= 0 ? g : kMissingGlyph;
}

// Lays a string out on a single row with a fixed advance of fontsize * scale, the same length as a
// glyph's side. A line break does not start a new row here, so text of several lines has to be
// split by the caller. The result can be shorter than the string, as spaces and cells off the
// sheet yield none.
std::vector<GlyphCell> glyphCells(std::string_view s, float x, float y, float scale, float fontsize,
                                  TextOrigin origin, SheetSize sheet) {
    std::vector<GlyphCell> cells;
    const std::u16string units = utf16(s);
    const float edge = fontsize * scale;
    static constexpr int kQuestionMark = content::glyphs::cellOf(U'?');
    for (std::size_t i = 0; i < units.size(); ++i) {
        int g = glyphIndex(units[i]);
        // Replaced before the test below, so that the question mark too is dropped if this sheet
        // does not reach its cell.
        if (g == kMissingGlyph) g = kQuestionMark;
        // A skipped unit still holds its place, because the position comes from i and not from the
        // number of cells so far.
        if (g < 0 || !content::glyphs::onSheet(g, sheet.width, sheet.height)) continue;
        GlyphCell c;
        c.glyph = g;
        // With fontsize 50 and scale 1, the unit at index 3 starts 150 pixels right of origin.x0 +
        // x. Only the advance and the side are scaled; x and y are taken as pixels.
        c.dst = {origin.x0 + x + fontsize * static_cast<float>(i) * scale, origin.y0 + y, edge, edge};
        const content::glyphs::CellUv uv = content::glyphs::cellUv(g, sheet.width, sheet.height);
        c.uv = {uv.u, uv.v, uv.w, uv.h};
        cells.push_back(c);
    }
    return cells;
}

void write(std::string_view s, float x, float y, const eng::TextureRef& font, float scale, float fontsize,
           TextOrigin origin) {
    // Without a font nothing is drawn; the test has to come first, as the sheet's size is read
    // from the font below.
    if (!font) return;
    for (const GlyphCell& c : glyphCells(s, x, y, scale, fontsize, origin, {font->width(), font->height()}))
        eng::gui::drawTextureWithTexCoords(c.dst, font, c.uv);
}

// Makes a title of any length 15 cells wide: the scale is 15 / n, so 30 characters are drawn at
// half size and 10 at one and a half. The middle lies at 690, half the frame's 1380, and y is 375
// design units down. With scl 1 and a fontsize of 51.2 the title is 768 wide and starts at 306. An
// empty title takes scale 1, which avoids the division by zero. n should come from textLength, to
// agree with what is drawn.
TitlePlacement fittedTitle(int n, float scl, float fontsize) {
    const float scale = n > 0 ? 15.0f / static_cast<float>(n) : 1.0f;
    return {690 * scl - fontsize * static_cast<float>(n) * scale * 0.5f, 75 * scl + 300 * scl, scale};
}

// Centred on the same 690 as fittedTitle but drawn at full size, so the width grows with n: 16
// characters at a fontsize of 51.2 start at 690 - 409.6 = 280.4 when scl is 1. A long title can
// start left of the frame, at a negative x.
TitlePlacement secondListTitle(int n, float scl, float fontsize) {
    return {690 * scl - fontsize * static_cast<float>(n) * 0.5f, 75 * scl, 1.0f};
}

// The question, its consequence and the two answers, with yes in entry 2 and no in entry 3.
TextTable changeTeamTexts() {
    TextTable t = blank(6, 4);
    put(t, 0, {"Change team?", "Changer d'équipe ?", "¿Cambiar de equipo?", "Mannschaft wechseln?", "Cambiare squadra?",
               "Mudar de equipa?"});
    put(t, 1, {"The competition in progress will be lost.", "La compétition en cours sera perdue.",
               "Se perderá la competición en curso.", "Der laufende Wettbewerb geht verloren.",
               "La competizione in corso andrà persa.", "A competição em curso será perdida."});
    put(t, 2, {"Yes", "Oui", "Sí", "Ja", "Sì", "Sim"});
    put(t, 3, {"No", "Non", "No", "Nein", "No", "Não"});
    return t;
}

// Holds nine entries, one for each name used below; a further name needs a larger table, or at()
// in put throws.
TextTable pauseTexts() {
    TextTable t = blank(6, 9);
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
    put(t, kReplay, {"Replay", "Ralenti", "Repetición", "Wiederholung", "Replay", "Repetição"});
    put(t, kHighlights, {"Highlights", "Résumé", "Resumen", "Höhepunkte", "Sintesi", "Melhores momentos"});
    return t;
}

// The keys as bindings.cpp and controls.cpp read them, the pad as game_pads.cpp maps it,
// the touch buttons by the captions below.
TextTable instructionTexts() {
    // The three kinds of control share one pattern of six lines: run, pass, shot, tackle, pause
    // and the ring. Keeping the count equal lets a screen swap one text for another in the same
    // space.
    TextTable t = blank(6, 6);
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
    // The touch instructions quote these three captions word for word in each language, so a
    // caption changed here has to be changed there too.
    put(t, kPassCaption, {"pass", "passe", "pase", "Pass", "passaggio", "passe"});
    put(t, kShotCaption, {"shot", "tir", "tiro", "Schuss", "tiro", "remate"});
    put(t, kTackleCaption, {"tackle", "tacle", "entrada", "Grätsche", "contrasto", "desarme"});
    return t;
}

// %1 and %2 stand for the two teams' names.
TextTable twoPlayerInstructionTexts() {
    // One entry of eight lines in each language. Each text names %1 and %2 three times, so whoever
    // fills in the names has to replace all the occurrences and not just the first. The numbers,
    // not their order in the sentence, tell the teams apart, which leaves a translation free to
    // move them.
    TextTable t = blank(6, 1);
    put(t, 0,
        {"%1, yellow ring: run with the arrow keys or W A S D\n"
         "pass X or Left Ctrl, shot C or Space, tackle V or Left Shift\n"
         "%2, magenta ring: run with J I K L\n"
         "pass U, shot O, tackle P\n"
         "Game pads: the first for %1, the second for %2\n"
         "left stick or D-pad, pass A, shot B, tackle X\n"
         "A pass goes to the other ring: blue for %1, white for %2\n"
         "Pause: Esc or Start",
         "%1, anneau jaune : courir avec les flèches ou W A S D\n"
         "passe X ou Ctrl gauche, tir C ou Espace, tacle V ou Maj gauche\n"
         "%2, anneau magenta : courir avec J I K L\n"
         "passe U, tir O, tacle P\n"
         "Manettes : la première pour %1, la seconde pour %2\n"
         "stick gauche ou croix directionnelle, passe A, tir B, tacle X\n"
         "Une passe va à l'autre anneau : bleu pour %1, blanc pour %2\n"
         "Pause : Échap ou Start",
         "%1, anillo amarillo: correr con las flechas o W A S D\n"
         "pase X o Ctrl izquierdo, tiro C o espacio, entrada V o Mayús izquierda\n"
         "%2, anillo magenta: correr con J I K L\n"
         "pase U, tiro O, entrada P\n"
         "Mandos: el primero para %1, el segundo para %2\n"
         "palanca izquierda o cruceta, pase A, tiro B, entrada X\n"
         "El pase va al otro anillo: azul para %1, blanco para %2\n"
         "Pausa: Esc o Start",
         "%1, gelber Ring: Laufen mit den Pfeiltasten oder W A S D\n"
         "Pass X oder linke Strg-Taste, Schuss C oder Leertaste, Grätsche V oder linke Umschalttaste\n"
         "%2, magentafarbener Ring: Laufen mit J I K L\n"
         "Pass U, Schuss O, Grätsche P\n"
         "Gamepads: das erste für %1, das zweite für %2\n"
         "linker Stick oder Steuerkreuz, Pass A, Schuss B, Grätsche X\n"
         "Ein Pass geht zum anderen Ring: blau für %1, weiß für %2\n"
         "Pause: Esc oder Start",
         "%1, anello giallo: correre con le frecce o W A S D\n"
         "passaggio X o Ctrl sinistro, tiro C o barra spaziatrice, contrasto V o Maiusc sinistro\n"
         "%2, anello magenta: correre con J I K L\n"
         "passaggio U, tiro O, contrasto P\n"
         "Gamepad: il primo per %1, il secondo per %2\n"
         "levetta sinistra o croce direzionale, passaggio A, tiro B, contrasto X\n"
         "Il passaggio va all'altro anello: blu per %1, bianco per %2\n"
         "Pausa: Esc o Start",
         "%1, anel amarelo: correr com as setas ou W A S D\n"
         "passe X ou Ctrl esquerdo, remate C ou barra de espaço, desarme V ou Shift esquerdo\n"
         "%2, anel magenta: correr com J I K L\n"
         "passe U, remate O, desarme P\n"
         "Comandos: o primeiro para %1, o segundo para %2\n"
         "manípulo esquerdo ou cruz direcional, passe A, remate B, desarme X\n"
         "O passe vai para o outro anel: azul para %1, branco para %2\n"
         "Pausa: Esc ou Start"});
    return t;
}
