#pragma once

// The French texts of the main window, its menus, tray and About box.

#include <QString>

namespace velmora::shell_texts {

inline QString Close() { return QStringLiteral("X"); }
inline QString CloseHint() { return QStringLiteral("fermer"); }
inline QString Reduce() { return QStringLiteral("_"); }
inline QString ReduceHint() { return QStringLiteral("réduire"); }

inline QString HintToday() { return QStringLiteral("Aujourd'hui"); }
inline QString HintWeek() { return QStringLiteral("Semaine"); }
inline QString HintMonth() { return QStringLiteral("Mois"); }
inline QString HintPlanning() { return QStringLiteral("Planning"); }
inline QString HintSchool() { return QStringLiteral("Scolaire"); }
inline QString HintEvents() { return QStringLiteral("Fêtes et événements"); }
inline QString HintBook() { return QStringLiteral("Carnet d'adresses"); }
inline QString HintPrinter() { return QStringLiteral("Impressions"); }
inline QString HintPostit() { return QStringLiteral("Postit"); }
inline QString HintOptions() { return QStringLiteral("Options"); }
inline QString HintFetes() { return QStringLiteral("Fêtes et anniversaires"); }
inline QString HintEvtPeriod() { return QStringLiteral("Evénements périodiques"); }
inline QString HintAchats() { return QStringLiteral("Achats"); }
inline QString HintPrets() { return QStringLiteral("Prêts et emprunts"); }

inline QString MenuSubjects() { return QStringLiteral("Matières scolaires"); }
inline QString MenuTimetable() { return QStringLiteral("Planning scolaire"); }
inline QString MenuResults() { return QStringLiteral("Résultats scolaires"); }
inline QString MenuFeasts() { return QStringLiteral("Fêtes, Anniversaires..."); }
inline QString MenuPeriodic() { return QStringLiteral("Evénements périodiques"); }
inline QString MenuPurchases() { return QStringLiteral("Achats"); }
inline QString MenuLoans() { return QStringLiteral("Prêts et emprunts"); }
inline QString TrayOpen() { return QStringLiteral("Ouvrir"); }
inline QString TrayClose() { return QStringLiteral("Fermer"); }
inline QString TrayAbout() { return QStringLiteral("A propos"); }

// On standard output, when a start hands over to the copy already running.
inline QString HandedOver() {
    return QStringLiteral(
        "Velmora est déjà ouvert pour cet utilisateur et ce dossier : sa fenêtre passe au "
        "premier plan.");
}

// Asked in the alert window when the program is closed with a record open.
inline QString SaveBeforeClosingQuestion() {
    return QStringLiteral(" Enregistrer la saisie en cours avant de fermer ?     ");
}

inline QString AboutCaption() { return QStringLiteral("A propos"); }
inline QString AboutProduct() { return QStringLiteral("Velmora Planning étudiant"); }
inline QString AboutVersion() { return QStringLiteral("Version %1"); }
inline QString ProgramVersion() { return QStringLiteral("0.1.0"); }
inline QString AboutContinue() { return QStringLiteral("Continuer"); }

// Titles the pages show until their own content is installed.
inline QString PageTitle(int index) {
    static const char16_t* titles[] = {
        u"Aujourd'hui",        u"Semaine",           u"Mois",
        u"Matières scolaires", u"Planning scolaire", u"Résultats scolaires",
        u"Carnet d'adresses",  u"Planning",          u"Fêtes et événements",
        u"Calendrier",
    };
    return index >= 0 && index < 10 ? QString::fromUtf16(titles[index]) : QString();
}
inline QString EventsPageTitle(int index) {
    static const char16_t* titles[] = {u"Fêtes et anniversaires", u"Evénements périodiques",
                                       u"Achats", u"Prêts et emprunts"};
    return index >= 0 && index < 4 ? QString::fromUtf16(titles[index]) : QString();
}

// The box of the unexpected-error handler.
inline QString ErrorCaption() { return QStringLiteral("Erreur"); }
inline QString UnknownError() { return QStringLiteral("Erreur inattendue."); }

}  // namespace velmora::shell_texts
