#include "tasks/logic/planning_grid.h"

#include <algorithm>
#include <functional>

#include "store/dataset.h"
#include "store/edit_session.h"

namespace velmora::tasks {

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
        store::EditSession(task, store::EditSession::Kind::Delete).commit();
        ++deleted;
    }
    return deleted;
}

bool LocateRow(store::Dataset& task, const PlanningTask& row, const TaskTexts& texts,
               bool caseInsensitive) {
    if (!row.holdsTask()) return false;
    return task.locate(
        {QStringLiteral("DATE"), QStringLiteral("DEBUT"), QStringLiteral("FIN"),
         QStringLiteral("CODE"), QStringLiteral("LIBELLE")},
        {QVariant(row.date), texts.startText, texts.endText, texts.project, texts.text},
        caseInsensitive);
}

std::unique_ptr<KeptRow> KeepRow(const Planning& planning, const store::Dataset& task,
                                 const PlanningTask& row) {
    auto kept = std::make_unique<KeptRow>();
    kept->row = row;
    kept->texts = planning.textsOf(row);
    kept->locatable = planning.isCurrent(task);
    return kept;
}

}  // namespace velmora::tasks
