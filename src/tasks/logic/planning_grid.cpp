#include "tasks/logic/planning_grid.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "store/dataset.h"
#include "store/french.h"

namespace velmora::tasks {

namespace {
// store::ShortDate's "dd/MM/yyyy" without the locale's formatter, which
// dominates a reload of thousands of rows.
QString DateCell(const QDate& date) {
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999) return store::ShortDate(date);
    const char16_t text[10] = {
        char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       u'/',
        char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'/',
        char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
        char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}
}  // namespace

const QStringList& PlanningHeaders() {
    static const QStringList headers = {QStringLiteral("Date"), QStringLiteral("Début"),
                                        QStringLiteral(" Fin"), QStringLiteral("Projet"),
                                        QStringLiteral("Etat"), QStringLiteral(" Libellé")};
    return headers;
}

std::vector<PlanningRow> LoadPlanning(const store::Dataset& task) {
    std::vector<PlanningRow> inTableOrder;
    // Sort keys apart from the rows, so the sort moves two numbers, not six strings.
    struct Key {
        qint64 day;  // blank dates last; they hold no task
        int index;
    };
    std::vector<Key> keys;
    inTableOrder.reserve(static_cast<size_t>(task.liveCount()));
    keys.reserve(inTableOrder.capacity());
    const int fDate = task.fieldIndex(u"DATE"), fDebut = task.fieldIndex(u"DEBUT"),
              fFin = task.fieldIndex(u"FIN"), fCode = task.fieldIndex(u"CODE"),
              fPriorite = task.fieldIndex(u"PRIORITE"), fLibelle = task.fieldIndex(u"LIBELLE");
    task.forEach([&](const store::RecordView& r) {
        const QDate date = r.date(fDate);
        PlanningRow row;
        row.recordNumber = r.number();
        row.cells[ColDate] = date.isValid() ? DateCell(date) : QString();
        row.cells[ColDebut] = r.text(fDebut);
        row.cells[ColFin] = r.text(fFin);
        row.cells[ColProjet] = r.text(fCode);
        row.cells[ColEtat] = r.text(fPriorite);
        row.cells[ColLibelle] = r.text(fLibelle);
        keys.push_back({date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::max(),
                        static_cast<int>(inTableOrder.size())});
        inTableOrder.push_back(std::move(row));
    });
    // Stable, so tasks of one date keep the table order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.day < b.day; });
    std::vector<PlanningRow> rows;
    rows.reserve(keys.size());
    for (const Key& k : keys) rows.push_back(std::move(inTableOrder[size_t(k.index)]));
    return rows;
}

bool RowHoldsTask(const PlanningRow& row) { return !row.cells[ColDate].isEmpty(); }

int RowOfRecord(const std::vector<PlanningRow>& rows, int recordNumber) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].recordNumber == recordNumber && RowHoldsTask(rows[i]))
            return static_cast<int>(i);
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

int PurgeDoneTasks(store::Dataset& task, const QDate& today) {
    std::vector<int> numbers = PurgeCandidates(task, today);
    // From the last: a deletion renumbers the records after it.
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    int deleted = 0;
    for (int number : numbers) {
        if (!task.moveToRecNo(number)) continue;
        task.setReadOnly(false);
        struct ReadOnlyAgain {
            store::Dataset& t;
            ~ReadOnlyAgain() { t.setReadOnly(true); }
        } again{task};
        task.deleteRecord();
        ++deleted;
    }
    return deleted;
}

bool LocateRow(store::Dataset& task, const PlanningRow& row, bool caseInsensitive) {
    const QDate date = store::ParseShortDate(row.cells[ColDate]);
    if (!date.isValid()) return false;
    return task.locate({QStringLiteral("DATE"), QStringLiteral("DEBUT"), QStringLiteral("FIN"),
                        QStringLiteral("CODE"), QStringLiteral("LIBELLE")},
                       {QVariant(date), row.cells[ColDebut], row.cells[ColFin],
                        row.cells[ColProjet], row.cells[ColLibelle]},
                       caseInsensitive);
}

}  // namespace velmora::tasks
