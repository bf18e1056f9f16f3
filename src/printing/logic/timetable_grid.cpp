#include "printing/logic/timetable_grid.h"

#include <algorithm>

#include "store/hour_text.h"

namespace velmora::printing {

QString ClassText(const QString& start, const QString& end, const QString& subject) {
    return start + u'-' + end + u' ' + subject;
}

TimetableGrid BuildTimetableGrid(const store::Dataset& horaires) {
    struct Class {
        int day, start, end;
        QString text;
    };
    std::vector<Class> classes;
    const int fMatiere = horaires.fieldIndex(u"MATIERE");
    const int fDebut = horaires.fieldIndex(u"DEBUT");
    const int fFin = horaires.fieldIndex(u"FIN");
    const int fJour = horaires.fieldIndex(u"JOUR");
    horaires.forEach([&](const store::RecordView& r) {
        const QString debut = r.text(fDebut).trimmed();
        const QString fin = r.text(fFin).trimmed();
        const auto s = store::ParseHourText(debut);
        const auto e = store::ParseHourText(fin);
        const QString jour = r.text(fJour).trimmed();
        const int day = jour.size() == 1 ? jour.at(0).unicode() - u'1' : -1;
        if (!s || !e || day < 0 || day > 5) return;
        classes.push_back({day, s->hour * 60 + s->minute, e->hour * 60 + e->minute,
                           ClassText(debut, fin, r.text(fMatiere).trimmed())});
    });

    TimetableGrid grid;
    for (const Class& c : classes) {
        grid.times.push_back(c.start);
        grid.times.push_back(c.end);
    }
    std::sort(grid.times.begin(), grid.times.end());
    grid.times.erase(std::unique(grid.times.begin(), grid.times.end()), grid.times.end());
    grid.rows.resize(std::max<size_t>(1, grid.times.size()));

    for (const Class& c : classes) {
        const auto at = std::lower_bound(grid.times.begin(), grid.times.end(), c.start);
        const size_t row = size_t(at - grid.times.begin());
        grid.rows[row][size_t(c.day)] = c.text;
        // The first time strictly inside the class, when there is one.
        const auto inside = std::upper_bound(grid.times.begin(), grid.times.end(), c.start);
        if (inside != grid.times.end() && *inside < c.end)
            grid.rows[size_t(inside - grid.times.begin())][size_t(c.day)] = c.text;
    }
    return grid;
}

}  // namespace velmora::printing
