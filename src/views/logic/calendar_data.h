#pragma once

// What the calendar views read from the tables, taken once per refresh so
// that the four builders of one calendar refresh scan each table once.
// The task entries keep no text: the typed day, the priority and the record
// they point to in the open task table, whose texts a builder decodes only
// for the tasks it shows. An entry must not be read after a change of the
// table; whoever keeps one longer reads its record again through the table
// (Dataset::recordView) and checks it is still in the same place.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/annotation_scans.h"
#include "store/dataset.h"

namespace velmora::store {
class Database;
}

namespace velmora::views {

struct LessonEntry {
    int jour = 0;  // 1..6; 0 when unreadable
    QString debut;
    QString fin;
    QString matiere;
};

struct TaskEntry {
    // Julian day of DATE (a stored date's year has four digits: 32 bits
    // hold it); tasks with a blank date are not kept.
    qint32 day = 0;
    QChar priority;  // PRIORITE, a blank for a blank field
    store::RecordView record;
    int number() const { return record.number(); }
};

// Field indexes of the task table, looked up once for the whole scan.
struct TaskFields {
    int debut = -1;
    int fin = -1;
    int libelle = -1;
    int date = -1;
    int priorite = -1;
    static TaskFields Of(const store::Dataset& task);
    static TaskFields Of(const dbf::Table& task);  // a table with the task fields
};

struct CalendarData {
    std::vector<LessonEntry> lessons;  // horaires, table order
    std::vector<calendar::SchoolHolidayPeriod> schoolHolidays;
    std::vector<calendar::FeastItem> feasts;
    std::vector<calendar::PeriodicItem> periodic;
    std::vector<TaskEntry> tasks;  // table order
    TaskFields taskFields;
};

// Opens the groups 4, 2, 3 and 1 when closed, then reads them.
CalendarData ReadCalendarData(store::Database& db);
// The parts of it: the lessons, school holidays, feasts and periodic events
// (groups 4, 2, 3), and the tasks (group 1).
void ReadCalendarAnnotations(store::Database& db, CalendarData& data);
void ReadCalendarTasks(store::Database& db, CalendarData& data);
// The entry of one task record; none for a blank date.
std::optional<TaskEntry> TaskEntryOf(const store::RecordView& task, const TaskFields& fields);

// The task entries ReadCalendarTasks reads, made by the thread that reads
// the task table ahead at start (store::TablePreload) from the table as it
// was read; the first ReadCalendarTasks takes them when the table has not
// changed since (store::Dataset::takeScan), instead of reading every record.
struct TaskScan : store::TableScan {
    std::vector<TaskEntry> tasks;
    TaskFields fields;
};
store::TableScanMaker TaskScanMaker();

}  // namespace velmora::views
