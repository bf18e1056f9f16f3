#include "school/logic/results.h"

#include <QHash>
#include <cmath>

namespace velmora::school {

namespace {

const QString kNom = QStringLiteral("NOM");
const QString kMatiere = QStringLiteral("MATIERE");
const QString kNote = QStringLiteral("NOTE");

double MarkValue(const QVariant& v) { return v.isValid() ? v.toDouble() : 0.0; }

}  // namespace

QString MarkText(double mark) {
    QString text = QString::number(mark, 'g', 15);
    text.replace(u'.', u',');
    return text;
}

QString AverageText(double average) {
    // Rounded half away from zero to two decimals, as the "00.00" picture does.
    const double rounded = std::round(average * 100.0) / 100.0;
    QString text = QString::number(std::fabs(rounded), 'f', 2);
    if (text.indexOf(u'.') < 2) text.prepend(u'0');
    text.replace(u'.', u',');
    if (rounded < 0) text.prepend(u'-');
    return text;
}

ResultsGrid BuildResults(const store::Dataset& matieres, const store::Dataset& resultats) {
    struct Sum {
        QStringList marks;
        double total = 0;
        int count = 0;
    };
    QHash<QString, Sum> sums;
    const int nom = matieres.fieldIndex(kNom);
    QStringList subjects;
    matieres.forEach([&](const store::RecordView& r) {
        subjects.append(r.text(nom));
        sums.insert(subjects.last(), Sum{});
    });
    const int matiere = resultats.fieldIndex(kMatiere);
    const int note = resultats.fieldIndex(kNote);
    resultats.forEach([&](const store::RecordView& r) {
        const auto it = sums.find(r.text(matiere));
        if (it == sums.end()) return;
        const double mark = MarkValue(r.value(note));
        it->marks.append(MarkText(mark));
        it->total += mark;
        ++it->count;
    });
    ResultsGrid grid;
    double total = 0;
    int counted = 0;
    for (const QString& subject : subjects) {
        const Sum& s = sums[subject];
        SubjectResults row;
        row.subject = subject;
        row.marks = s.marks.join(QStringLiteral(" - "));
        row.markCount = s.count;
        if (s.count > 0) {
            const double average = s.total / s.count;
            row.average = QLatin1Char(' ') + AverageText(average);
            total += average;
            ++counted;
        } else {
            row.average = QStringLiteral(" ");
        }
        grid.rows.append(row);
    }
    if (counted > 0) grid.generalAverage = AverageText(total / counted);
    return grid;
}

QList<MarkItem> MarksOf(const store::Dataset& resultats, const QString& subject) {
    QList<MarkItem> items;
    const int matiere = resultats.fieldIndex(kMatiere);
    const int note = resultats.fieldIndex(kNote);
    resultats.forEach([&](const store::RecordView& r) {
        if (r.text(matiere) != subject) return;
        const QVariant v = r.value(note);
        items.append({r.number(), v.isValid() ? MarkText(v.toDouble()) : QString()});
    });
    return items;
}

}  // namespace velmora::school
