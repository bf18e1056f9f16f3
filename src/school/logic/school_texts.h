#pragma once

// What the school pages say, in one place.

#include <QString>

namespace velmora::school::texts {

// Subjects
inline const QString kSubjectsTitle = QStringLiteral("Matières scolaires");
inline const QString kDuplicateSubject = QStringLiteral("Cette matière existe déjà !");
inline const QString kDeleteSubject = QStringLiteral("Supprimer ?");

// Timetable
inline const QString kTimetableTitle = QStringLiteral("Planning scolaire");
inline const QString kNoSubjectAdding = QStringLiteral("La matière n'est pas définie !");
inline const QString kNoSubjectModifying = QStringLiteral("Erreur: choisissez une matière");
inline const QString kOverlap =
    QStringLiteral("Erreur: 2 cours simultanés ou heure debut = heure fin !");
inline const QString kEmptyTime =
    QStringLiteral("Erreur: indiquez les heures et les minutes du début et de la fin !");
inline const QString kEndBeforeStart =
    QStringLiteral("Erreur: l'heure de fin doit suivre l'heure de début !");
inline const QString kDeleteClass = QStringLiteral("Confirmez-vous la suppression?");

// School holidays
inline const QString kDeleteHolidays = QStringLiteral(" Supprimer ?");

// Results
inline const QString kResultsTitle = QStringLiteral("Résultats scolaires");
inline const QString kEmptyMark = QStringLiteral("Erreur: indiquez la note !");

}  // namespace velmora::school::texts
