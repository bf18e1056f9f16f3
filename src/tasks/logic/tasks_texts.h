#pragma once

// The French texts of the planning page, the task editor and the project
// codes dialog.

#include <QString>
#include <QStringList>

namespace velmora::tasks::texts {

inline QString PageTitle() { return QStringLiteral("PLANNING"); }

inline QString Add() { return QStringLiteral("Ajouter"); }
inline QString Modify() { return QStringLiteral("Modifier"); }
inline QString Delete() { return QStringLiteral("Supprimer"); }
inline QString Quit() { return QStringLiteral("Abandonner"); }
inline QString Validate() { return QStringLiteral("Valider"); }

inline QString HintProjects() { return QStringLiteral("Codes projets"); }
inline QString HintPurge() { return QStringLiteral("Epuration des taches obsolètes"); }

inline QString DateLabel() { return QStringLiteral("Date : "); }
inline QString ProjectLabel() { return QStringLiteral("Projet"); }
inline QString TextLabel() { return QStringLiteral("Libellé"); }
inline QString DurationCaption() { return QStringLiteral("Durée"); }
inline QStringList DurationItems() {
    return {QStringLiteral("Jour complet"), QStringLiteral("Plage horaire")};
}
inline QString PriorityCaption() { return QStringLiteral("Priorité de l'événement"); }
inline QStringList PriorityItems() {
    return {QStringLiteral("prioritaire"), QStringLiteral("normal"),
            QStringLiteral("peu important"), QStringLiteral("alarme"), QStringLiteral("réalisé")};
}
inline QString HourCaption() { return QStringLiteral("Heure"); }
inline QString StartLabel() { return QStringLiteral("Début"); }
inline QString EndLabel() { return QStringLiteral("Fin"); }

// Said on the page's refusal line.
inline QString DateMissing() {
    return QStringLiteral("Indiquez la date de la tâche : le jour, le mois et l'année.");
}

inline QString PastTaskQuestion() {
    return QStringLiteral(" La tâche antérieure à aujourd'hui. Approuvé ?");
}
inline QString DeleteTaskQuestion(const QString& libelle) {
    return QStringLiteral(" Supprimer la tâche : ") + libelle + QStringLiteral(" ?     ");
}
inline QString PurgeQuestion() {
    return QStringLiteral(" Supprimer les tâches terminées antérieures à aujourd'hui ?     ");
}

// Project codes dialog.
inline QString ProjectDialogTitle() { return QStringLiteral("Code projet"); }
inline QString CodeLabel() { return QStringLiteral("Code : "); }
inline QString ChooseCodeHint() { return QStringLiteral("<- 1 : sélectionnez le code"); }
inline QString DescriptionLabel() { return QStringLiteral("Libellé : "); }
inline QString CodeInUseNotice() {
    return QStringLiteral("Ce code est utilisé dans le planning et ne peut être supprimé !     ");
}
inline QString DeleteCodeQuestion(const QString& code) {
    return QStringLiteral("suppression ") + code + QStringLiteral(" ?     ");
}

}  // namespace velmora::tasks::texts
