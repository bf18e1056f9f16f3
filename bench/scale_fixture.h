#pragma once

// A program folder for the benchmarks at scale: the delivered data folder
// with N tasks over two years around today (about 14 a day at 10 000), 500
// feasts, 50 periodic events, 72 lessons and 20 school-holiday periods,
// appended straight through the engine in one batch per table.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "calendar/calendar_texts.h"
#include "platform/dbf/dbf_table.h"
#include "store/french.h"
#include "store/hour_text.h"
#include "store/schemas.h"

namespace velmora::bench {

inline QList<QVariantList> ScaleTasks(int count, QDate today) {
    QList<QVariantList> tasks;
    tasks.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Spread the same way at every size: dates cycle over two years.
        const QDate date = today.addDays(i % 730 - 365);
        const bool timed = i % 2 == 0;
        const int start = 32 + (i * 7) % 40;
        tasks.append({date, timed ? store::HourTextOfQuarter(start) : QString(),
                      timed ? store::HourTextOfQuarter(start + 1 + i % 6) : QString(),
                      i % 3 == 0 ? QStringLiteral("MATH") : QString(),
                      QString::number(i % 4 == 3 ? 1 : i % 5),
                      QStringLiteral("Tâche numéro %1 du planning").arg(i)});
    }
    return tasks;
}

// Appends the calendar to the tables of `dataFolder` (created when missing).
inline void FillScaleCalendar(const QString& dataFolder, int taskCount, QDate today) {
    auto open = [&](store::TableId id) {
        const store::TableSchema& schema = store::SchemaOf(id);
        QString path = QDir(dataFolder).filePath(schema.fileName);
        for (const QString& entry : QDir(dataFolder).entryList(QDir::Files))
            if (entry.compare(schema.fileName, Qt::CaseInsensitive) == 0)
                path = QDir(dataFolder).filePath(entry);
        if (!QFileInfo::exists(path)) dbf::Table::create(path, schema.fields);
        return dbf::Table::open(path);
    };
    open(store::TableId::Task)->appendAll(ScaleTasks(taskCount, today));
    QList<QVariantList> fetes, periodic, horaires, holidays;
    for (int i = 0; i < 500; ++i) {
        const int month = 1 + i % 12;
        fetes.append({QString::number(1 + (i * 13) % 28), store::LongMonthName(month),
                      i % 10 == 0 ? QString::number(today.year()) : QString(),
                      QStringLiteral("Anniversaire %1").arg(i), i % 10 == 0});
    }
    for (int i = 0; i < 50; ++i) {
        const int rule = i % 12;
        periodic.append({QString::fromUtf16(calendar::texts::kPeriodicRules[rule]),
                         QStringLiteral("Evénement %1").arg(i),
                         rule == 11 ? QVariant(1 + i % 31) : QVariant()});
    }
    for (int i = 0; i < 72; ++i) {
        const int quarter = 32 + (i / 6) * 4;
        horaires.append({QStringLiteral("Matière %1").arg(i % 12),
                         store::HourTextOfQuarter(quarter), store::HourTextOfQuarter(quarter + 4),
                         QString::number(1 + i % 6)});
    }
    for (int i = 0; i < 20; ++i) {
        const QDate first = today.addDays(-400 + i * 40);
        holidays.append({first, first.addDays(9), QStringLiteral("Vacances %1").arg(i)});
    }
    open(store::TableId::Fetes)->appendAll(fetes);
    open(store::TableId::Periodic)->appendAll(periodic);
    open(store::TableId::Horaires)->appendAll(horaires);
    open(store::TableId::Holidays)->appendAll(holidays);
}

inline void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + u'/' + QDir(from).relativeFilePath(src);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(dst);
        } else {
            QFile::copy(src, dst);
            QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

// A program folder: the delivered data and photos, and the calendar above.
struct ScaleFolder {
    explicit ScaleFolder(int taskCount, QDate today = QDate::currentDate()) {
        CopyTree(QStringLiteral(VELMORA_DELIVERED_DIR "/data"), dataPath());
        CopyTree(QStringLiteral(VELMORA_DELIVERED_DIR "/photos"), path() + u"photos");
        FillScaleCalendar(dataPath(), taskCount, today);
    }
    QString path() const { return dir.path() + u'/'; }
    QString dataPath() const { return path() + u"data/"; }
    QTemporaryDir dir;
};

}  // namespace velmora::bench
