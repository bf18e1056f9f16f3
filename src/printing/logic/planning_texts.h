#pragma once

// The texts of the planning print: its dialog, its two viewers and its pages.

#include <QString>

namespace velmora::printing::planning_texts {

// Dialog TFRepPlanning.
inline QString DialogCaption() { return QStringLiteral("Impression du planning"); }
inline QString KindGroup() { return QStringLiteral("Type d'état"); }
inline QString Monthly() { return QStringLiteral("Mensuel"); }
inline QString Fortnight() { return QStringLiteral("Quinzaine"); }
inline QString MonthCount() { return QStringLiteral("Nombre de mois"); }
inline QString Earliest() { return QStringLiteral("Date  minimum existante: "); }
inline QString Latest() { return QStringLiteral("Date maximum existante: "); }
inline QString Preview() { return QStringLiteral("Prévisualiser"); }
inline QString Quit() { return QStringLiteral("Quitter"); }
inline QString MonthLinePrefix() { return QStringLiteral("  "); }

// "Semaine n°52 du 22/12/2008 au 28/12/2008" (dialog) and
// "Semaine n°52 du 22 décembre au 28/12/2008" (fortnight titles).
inline QString Week() { return QStringLiteral("Semaine n°"); }
inline QString From() { return QStringLiteral(" du "); }
inline QString To() { return QStringLiteral(" au "); }

// Viewers TFRepPlan and TFRepSem.
inline QString ViewerCaption() { return QStringLiteral("Planning"); }
inline QString FirstPageHint() { return QStringLiteral("première page"); }
inline QString PreviousPageHint() { return QStringLiteral("Page précédente"); }
inline QString NextPageHint() { return QStringLiteral("Page suivante"); }
inline QString LastPageHint() { return QStringLiteral("dernière page"); }
inline QString PrintHint() { return QStringLiteral("Imprimer"); }
inline QString PrinterSetupHint() { return QStringLiteral("Paramètres d'impression"); }
inline QString PdfHint() { return QStringLiteral("Enregistrer en PDF"); }
inline QString CloseHint() { return QStringLiteral("Fermer"); }
inline QString PdfFilter() { return QStringLiteral("Document PDF (*.pdf)"); }
inline QString PrintFailed() {
    return QStringLiteral("L'impression a échoué : l'imprimante n'a pas pu être ouverte.");
}

// Pages.
inline QString Title() { return QStringLiteral("PLANNING   -  "); }
inline QString Footer() { return QStringLiteral(" Planning : "); }
inline QString HeaderWeek() { return QStringLiteral("Sem."); }
inline QString HeaderDay() { return QStringLiteral("Jour"); }
inline QString HeaderHour() { return QStringLiteral("Heure"); }
inline QString HeaderProject() { return QStringLiteral("Projet"); }
inline QString HeaderState() { return QStringLiteral("Prio"); }
inline QString HeaderEvent() { return QStringLiteral("   Evénement"); }
// The sample texts that set the widths of the monthly columns.
inline QString SampleWeek() { return QStringLiteral(" Sem. "); }
inline QString SampleDay() { return QStringLiteral(" 22 "); }
inline QString SampleDayName() { return QStringLiteral(" Mer.. "); }
inline QString SampleHours() { return QStringLiteral(" 44h44 à 44h44 "); }
inline QString SampleProject() { return QStringLiteral(" Projet "); }
inline QString SampleState() { return QStringLiteral("  Prio  "); }
// The last row of a fortnight day too full for its rows.
inline QString LeftOut(int count) {
    return count == 1 ? QStringLiteral("… et 1 autre élément non imprimé")
                      : QStringLiteral("… et %1 autres éléments non imprimés").arg(count);
}

}  // namespace velmora::printing::planning_texts
