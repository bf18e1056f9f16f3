#include "tasks/logic/project_codes.h"

#include <vector>

#include "store/dataset.h"
#include "store/edit_session.h"

namespace velmora::tasks {

bool CodeInUse(const store::Dataset& task, const QString& code) {
    const QString wanted = code.trimmed();
    bool found = false;
    task.forEach([&](const store::RecordView& r) {
        if (!found && r.text(u"CODE").trimmed() == wanted) found = true;
    });
    return found;
}

int CarryOverCode(store::Dataset& task, const QString& oldCode, const QString& newCode) {
    const QString from = oldCode.trimmed();
    std::vector<int> numbers;
    task.forEach([&](const store::RecordView& r) {
        if (r.text(u"CODE").trimmed() == from) numbers.push_back(r.number());
    });
    for (int number : numbers) {
        if (!task.moveToRecNo(number)) continue;
        store::EditSession session(task, store::EditSession::Kind::Edit);
        task.setValue(u"CODE", newCode);
        session.commit();
    }
    return static_cast<int>(numbers.size());
}

}  // namespace velmora::tasks
