#pragma once

// The printing's texts.

#include <QString>

namespace velmora::printing::texts {

inline QString PreviewCaption() { return QStringLiteral("Velmora-étudiant"); }
inline QString DayDialogTitle() { return QStringLiteral("Impression des tâches de la journée"); }
inline QString DayStart() { return QStringLiteral("Début : "); }
inline QString DayEnd() { return QStringLiteral("Fin : "); }
inline QString DayRangeError() { return QStringLiteral("Erreur: heure de fin < heure de début !"); }
inline QString DayPreview() { return QStringLiteral("Prévisualiser"); }
inline QString DayQuit() { return QStringLiteral("Quitter"); }
inline QString PlanningEmpty() { return QStringLiteral("Le planning est vide !"); }
inline QString PreparedFilter() {
    return QStringLiteral("Rapport d'impression (*.vrp);;Document PDF (*.pdf)");
}
inline QString PreparedOpenFilter() { return QStringLiteral("Rapport d'impression (*.vrp)"); }
inline QString PrintFailed() { return QStringLiteral("L'impression a échoué."); }

}  // namespace velmora::printing::texts
