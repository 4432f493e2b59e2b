/*
 * Supplies the words of the result screens in the language held by TeamChoice::ilang. The constant
 * table has one row per entry, and resultTexts turns it round so that the language comes first.
 * resultText picks from a copy built once, and the match and round names are made from its
 * entries, with fillIn putting figures into the patterns.
 */
#include "game/league/result_texts.h"

#include <algorithm>
#include <array>

#include "game/league/choices.h"
#include "game/league/cup.h"

namespace {

using Words = std::array<const char*, 6>;  // English, French, Spanish, German, Italian, Portuguese

// Rows stand in the order of ResultText, because the enum value is the row index. A new entry
// needs its row at the same place: a row missing at the end would leave null pointers, from which
// resultTexts cannot build strings.
constexpr std::array<Words, kResultTextCount> kWords{{
    {"Full time", "Fin du match", "Final del partido", "Spielende", "Fine partita", "Fim do jogo"},
    {"Friendly", "Match amical", "Amistoso", "Freundschaftsspiel", "Amichevole", "Jogo amigável"},
    {"Group %1, day %2 of 3", "Groupe %1, journée %2 sur 3", "Grupo %1, jornada %2 de 3", "Gruppe %1, Spieltag %2 von 3",
     "Girone %1, giornata %2 di 3", "Grupo %1, jornada %2 de 3"},
    {"Round of 16", "Huitièmes de finale", "Octavos de final", "Achtelfinale", "Ottavi di finale", "Oitavos de final"},
    {"Quarter-finals", "Quarts de finale", "Cuartos de final", "Viertelfinale", "Quarti di finale", "Quartos de final"},
    {"Semi-finals", "Demi-finales", "Semifinales", "Halbfinale", "Semifinali", "Meias-finais"},
    {"Final", "Finale", "Final", "Finale", "Finale", "Final"},
    {"You won", "Victoire", "Victoria", "Sieg", "Vittoria", "Vitória"},
    {"Draw", "Match nul", "Empate", "Unentschieden", "Pareggio", "Empate"},
    {"You lost", "Défaite", "Derrota", "Niederlage", "Sconfitta", "Derrota"},
    {"Possession", "Possession", "Posesión", "Ballbesitz", "Possesso palla", "Posse de bola"},
    {"Shots", "Tirs", "Tiros", "Schüsse", "Tiri", "Remates"},
    {"On target", "Cadrés", "A puerta", "Aufs Tor", "In porta", "Enquadrados"},
    {"Passes", "Passes", "Pases", "Pässe", "Passaggi", "Passes"},
    {"Fouls", "Fautes", "Faltas", "Fouls", "Falli", "Faltas"},
    {"Yellow cards", "Cartons jaunes", "Tarjetas amarillas", "Gelbe Karten", "Cartellini gialli", "Cartões amarelos"},
    {"Red cards", "Cartons rouges", "Tarjetas rojas", "Rote Karten", "Cartellini rossi", "Cartões vermelhos"},
    {"No. %1", "n° %1", "n.º %1", "Nr. %1", "n. %1", "n.º %1"},
    {"o.g.", "c.s.c.", "p.p.", "ET", "aut.", "p.b."},
    {"Results", "Résultats", "Resultados", "Ergebnisse", "Risultati", "Resultados"},
    {"Standings", "Classement", "Clasificación", "Tabelle", "Classifica", "Classificação"},
    {"Final standings", "Classement final", "Clasificación final", "Abschlusstabelle", "Classifica finale",
     "Classificação final"},
    {"Goals", "Buts", "Goles", "Tore", "Gol", "Golos"},
    {"GD", "Diff.", "DG", "Diff.", "DR", "DG"},
    {"Pts", "Pts", "Pts", "Pkt.", "Pt", "Pts"},
    {"Champion", "Champion", "Campeón", "Pokalsieger", "Campione", "Campeão"},
}};

}  // namespace

TextTable resultTexts() {
    TextTable t(6, std::vector<std::string>(kResultTextCount));
    for (std::size_t e = 0; e < kWords.size(); ++e)
        for (std::size_t lang = 0; lang < 6; ++lang) t[lang][e] = kWords[e][lang];
    return t;
}

const std::string& resultText(ResultText entry) {
    // Built at the first call and kept for the rest of the run, so the returned reference outlives
    // the call.
    static const TextTable table = resultTexts();
    // The clamp keeps an unexpected language inside the table: -1 reads as English and 9 as
    // Portuguese.
    return table[static_cast<std::size_t>(std::clamp(TeamChoice::ilang, 0, 5))][static_cast<std::size_t>(entry)];
}

std::string fillIn(std::string_view pattern, std::string_view a, std::string_view b) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A percent sign that is last or followed by another character is copied as it stands.
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            // The increment moves onto the digit and the loop then passes it. Inserted text is not
            // searched again, so a "%2" inside a stays as it is.
            out += pattern[++i] == '1' ? a : b;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::string roundName(int day) {
    if (day < kFirstCupDay || day > kFinalDay) return {};
    // Relies on the four round entries following one another in the enum: day 12 gives kRoundOf16
    // + 2, which is kSemiFinals.
    return resultText(static_cast<ResultText>(kRoundOf16 + day - kFirstCupDay));
}

std::string competitionMatchName(int day, int group) {
    // Days after the final also come this way and get an empty name.
    if (day >= kFirstCupDay) return roundName(day);
    // The second element ends the text, since the array is passed on as a C string. Group 3 gives
    // "D".
    const char letter[2] = {static_cast<char>('A' + std::clamp(group, 0, 7)), 0};
    // Stored days count from 0 and the shown ones from 1, so day 1 reads as day 2 of 3; a day from
    // 3 to 9 shows as day 3.
    return fillIn(resultText(kGroupDay), letter, std::to_string(std::clamp(day, 0, 2) + 1));
}
