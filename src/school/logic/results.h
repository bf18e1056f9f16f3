#pragma once

// Marks per subject and their averages, as the results grid shows them.

#include <QList>
#include <QString>

#include "store/dataset.h"

namespace velmora::school {

// A mark in its shortest decimal form with a comma: 12,5 and 15.
QString MarkText(double mark);
// An average with at least two integer digits and exactly two decimals,
// rounded, with a comma: 08,50.
QString AverageText(double average);

struct SubjectResults {
    QString subject;
    QString marks;    // "12 - 15", empty without marks
    QString average;  // " 13,50"; a single space without marks
    int markCount = 0;
};

struct ResultsGrid {
    QList<SubjectResults> rows;  // in the order of the subjects table
    // The mean of the averages of every subject that has marks (a subject
    // averaging 0 included), each weighing the same; empty when none has.
    QString generalAverage;
};

// One pass over the marks, whatever their number; marks naming no subject
// are neither shown nor counted. An empty mark counts as 0.
ResultsGrid BuildResults(const store::Dataset& matieres, const store::Dataset& resultats);

// The marks of one subject in table order, each with its record number, so
// that a click on an item reaches that very record.
struct MarkItem {
    int recNo = 0;
    QString text;  // MarkText, empty for an empty mark
};
QList<MarkItem> MarksOf(const store::Dataset& resultats, const QString& subject);

}  // namespace velmora::school
