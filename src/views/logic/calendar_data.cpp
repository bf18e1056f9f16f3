#include "views/logic/calendar_data.h"

#include "calendar/date_helpers.h"
#include "store/database.h"
#include "views/logic/item_codes.h"

namespace velmora::views {

namespace {

QChar QuickPriority(QByteArrayView raw, const store::RecordView& task, int field) {
    if (raw.size() == 1 && uchar(raw[0]) < 0x80) return QLatin1Char(raw[0]);
    return PriorityChar(task.text(field));
}

// A task's entry from the bytes of its DATE and PRIORITE. A stored date is
// read without the engine's decoding; anything else (blank, odd bytes) is
// left to the store.
std::optional<TaskEntry> EntryOf(const store::RecordView& task, const TaskFields& fields,
                                 QByteArrayView date, QByteArrayView priority) {
    std::optional<qint32> day = calendar::StoredDateDay(date);
    if (!day) {
        const QDate stored = task.date(fields.date);
        if (!stored.isValid()) return std::nullopt;
        day = qint32(stored.toJulianDay());
    }
    return TaskEntry{*day, QuickPriority(priority, task, fields.priorite), task};
}

}  // namespace

TaskFields TaskFields::Of(const store::Dataset& task) {
    return {task.fieldIndex(u"DEBUT"), task.fieldIndex(u"FIN"), task.fieldIndex(u"LIBELLE"),
            task.fieldIndex(u"DATE"), task.fieldIndex(u"PRIORITE")};
}

TaskFields TaskFields::Of(const dbf::Table& task) {
    return {task.fieldIndex(u"DEBUT"), task.fieldIndex(u"FIN"), task.fieldIndex(u"LIBELLE"),
            task.fieldIndex(u"DATE"), task.fieldIndex(u"PRIORITE")};
}

std::optional<TaskEntry> TaskEntryOf(const store::RecordView& task, const TaskFields& fields) {
    return EntryOf(task, fields, task.raw(fields.date), task.raw(fields.priorite));
}

store::TableScanMaker TaskScanMaker() {
    return [](const dbf::Table& table, const std::vector<int>& live) {
        auto scan = std::make_unique<TaskScan>();
        scan->fields = TaskFields::Of(table);
        scan->tasks.reserve(live.size());
        const TaskFields& fields = scan->fields;
        // The bytes straight from the table: the start reads every task here.
        for (size_t i = 0; i < live.size(); ++i) {
            const int physical = live[i];
            if (auto entry = EntryOf(store::RecordView(table, physical, int(i) + 1), fields,
                                     table.rawValue(physical, fields.date),
                                     table.rawValue(physical, fields.priorite)))
                scan->tasks.push_back(*entry);
        }
        return std::unique_ptr<store::TableScan>(std::move(scan));
    };
}

void ReadCalendarTasks(store::Database& db, CalendarData& data) {
    db.EnsureTablesOpen(1);
    if (const std::unique_ptr<store::TableScan> scan = db.task().takeScan()) {
        if (auto* ahead = dynamic_cast<TaskScan*>(scan.get())) {
            data.tasks = std::move(ahead->tasks);
            data.taskFields = ahead->fields;
            return;
        }
    }
    data.tasks.clear();
    data.tasks.reserve(size_t(db.task().liveCount()));
    data.taskFields = TaskFields::Of(db.task());
    db.task().forEach([&](const store::RecordView& task) {
        if (auto entry = TaskEntryOf(task, data.taskFields)) data.tasks.push_back(*entry);
    });
}

CalendarData ReadCalendarData(store::Database& db) {
    CalendarData data;
    ReadCalendarAnnotations(db, data);
    ReadCalendarTasks(db, data);
    return data;
}

void ReadCalendarAnnotations(store::Database& db, CalendarData& data) {
    data.lessons.clear();
    db.EnsureTablesOpen(4);
    // forEach sees every record whatever weekday filter the timetable page set.
    db.horaires().forEach([&](const store::RecordView& lesson) {
        bool ok = false;
        const int jour = lesson.text(u"JOUR").trimmed().toInt(&ok);
        data.lessons.push_back(
            {ok ? jour : 0, lesson.text(u"DEBUT"), lesson.text(u"FIN"), lesson.text(u"MATIERE")});
    });
    data.schoolHolidays = calendar::ReadSchoolHolidays(db.holidays());
    db.EnsureTablesOpen(2);
    data.feasts = calendar::ReadFeasts(db.fetes());
    db.EnsureTablesOpen(3);
    data.periodic = calendar::ReadPeriodic(db.periodic());
}

}  // namespace velmora::views
