/*
 * Compares the preference store's failure count with the count already told, once per call, and
 * shows a translated message when they differ or when the folder is in use. The message box sits
 * on a named node that outlives scene changes, so it is looked up before one is made.
 */
#include "game/ui/saving_notice.h"

#include <algorithm>

#include "engine/core/prefs.h"
#include "engine/gui/message_box.h"
#include "engine/scene/scene_manager.h"
#include "game/league/choices.h"

namespace {

constexpr const char* kNodeName = "SavingNotice";

// Needs an active scene, which the caller checks first. A node made here gets its MessageBox
// before the final get(), which is dereferenced unchecked.
eng::gui::MessageBox& box() {
    eng::Scene& s = eng::activeScene();
    eng::Node* n = s.find(kNodeName);
    if (!n) {
        n = s.createNode(kNodeName);
        n->add<eng::gui::MessageBox>();
        eng::dontDestroyOnLoad(n);
    }
    return *n->get<eng::gui::MessageBox>();
}

}  // namespace

// The row is the language number, 0 to 5, and the caller picks columns by position, so the order
// of rows and of the four strings must stay as it is.
TextTable savingNoticeTexts() {
    return {
        {"Progress not saved",
         "Your progress cannot be saved right now. The game goes on, keeps what you do in memory and saves it as "
         "soon as it can.",
         "Another Elevens is already using this data folder. This game starts fresh and keeps nothing when it "
         "ends: carry on in the other one.",
         "OK"},
        {"Progression non enregistrée",
         "Votre progression ne peut pas être enregistrée pour le moment. Le jeu continue, garde ce que vous "
         "faites en mémoire et l'enregistre dès que possible.",
         "Un autre Elevens utilise déjà ce dossier de données. Ce jeu repart de zéro et ne garde rien à la "
         "fermeture : continuez dans l'autre.",
         "OK"},
        {"Progreso no guardado",
         "Tu progreso no se puede guardar ahora mismo. El juego sigue, conserva en memoria lo que haces y lo "
         "guarda en cuanto puede.",
         "Otro Elevens ya está usando esta carpeta de datos. Este juego empieza de cero y no conserva nada al "
         "cerrarse: sigue en el otro.",
         "OK"},
        {"Fortschritt nicht gespeichert",
         "Dein Fortschritt kann gerade nicht gespeichert werden. Das Spiel läuft weiter, behält alles im "
         "Speicher und speichert es, sobald es wieder geht.",
         "Ein anderes Elevens verwendet diesen Datenordner bereits. Dieses Spiel beginnt neu und behält beim "
         "Beenden nichts: Spiele im anderen weiter.",
         "OK"},
        {"Progressi non salvati",
         "Non è possibile salvare i tuoi progressi in questo momento. Il gioco continua, tiene in memoria ciò "
         "che fai e lo salva appena possibile.",
         "Un altro Elevens sta già usando questa cartella dati. Questo gioco riparte da zero e non conserva "
         "nulla alla chiusura: continua nell'altro.",
         "OK"},
        {"Progresso não guardado",
         "Não é possível guardar o seu progresso neste momento. O jogo continua, mantém em memória o que faz e "
         "guarda-o assim que puder.",
         "Outro Elevens já está a usar esta pasta de dados. Este jogo começa do zero e não guarda nada ao "
         "fechar: continue no outro.",
         "OK"},
    };
}

void SavingNotice::operator()() {
    const int failures = eng::prefs().failures();
    // Without an active scene nothing is marked as told, so the notice stays due for a later call.
    if ((!folderInUse && failures == failuresTold) || !eng::hasActiveScene()) return;
    const TextTable texts = savingNoticeTexts();
    const auto& t = texts[static_cast<std::size_t>(std::clamp(TeamChoice::ilang, 0, 5))];
    // The folder text wins when both are due, and this one box settles both.
    box().show(t[0], folderInUse ? t[2] : t[1], t[3]);
    folderInUse = false;
    // Stores the count rather than a flag: going from 0 to 2 failures between calls gives one
    // notice, and a third failure later gives another.
    failuresTold = failures;
}
