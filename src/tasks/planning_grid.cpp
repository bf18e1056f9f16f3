#include "tasks/planning_grid.h"

#include <algorithm>

#include "store/dataset.h"
#include "store/french.h"

namespace velmora::tasks {

const QStringList& PlanningHeaders() {
    static const QStringList headers = {QStringLiteral("Date"),   QStringLiteral("Début"),
                                        QStringLiteral(" Fin"),   QStringLiteral("Projet"),
                                        QStringLiteral("Etat"),   QStringLiteral(" Libellé")};
    return headers;
}

std::vector<PlanningRow> LoadPlanning(const store::Dataset& task) {
    struct Keyed {
        QDate date;
        PlanningRow row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(task.liveCount()));
    task.forEach([&](const store::RecordView& r) {
        Keyed k;
        k.date = r.date(u"DATE");
        k.row.recordNumber = r.number();
        k.row.cells[ColDate] = k.date.isValid() ? store::ShortDate(k.date) : QString();
        k.row.cells[ColDebut] = r.text(u"DEBUT");
        k.row.cells[ColFin] = r.text(u"FIN");
        k.row.cells[ColProjet] = r.text(u"CODE");
        k.row.cells[ColEtat] = r.text(u"PRIORITE");
        k.row.cells[ColLibelle] = r.text(u"LIBELLE");
        keyed.push_back(std::move(k));
    });
    // Stable, so tasks of one date keep the table order; blank dates last.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.date.isValid() != b.date.isValid()) return a.date.isValid();
        return a.date < b.date;
    });
    std::vector<PlanningRow> rows;
    rows.reserve(keyed.size());
    for (auto& k : keyed) rows.push_back(std::move(k.row));
    return rows;
}

bool RowHoldsTask(const PlanningRow& row) { return !row.cells[ColDate].isEmpty(); }

int RowOfRecord(const std::vector<PlanningRow>& rows, int recordNumber) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].recordNumber == recordNumber && RowHoldsTask(rows[i])) return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> PurgeCandidates(const store::Dataset& task, const QDate& today) {
    std::vector<int> numbers;
    task.forEach([&](const store::RecordView& r) {
        const QDate date = r.date(u"DATE");
        if (date.isValid() && date < today && r.text(u"PRIORITE") == QLatin1String("4"))
            numbers.push_back(r.number());
    });
    return numbers;
}

}  // namespace velmora::tasks
