#include "exchange/logic/exchange_tool.h"

#include <QDir>
#include <QFileInfo>

#include "backups/logic/backup_texts.h"
#include "backups/logic/daily_backup.h"
#include "calendar/public_holidays.h"
#include "common/error.h"
#include "exchange/logic/exchange_texts.h"
#include "exchange/logic/ical_export.h"
#include "exchange/logic/ical_import.h"
#include "platform/dbf/dbf_table.h"
#include "store/database.h"
#include "store/program_folder.h"

namespace velmora::exchange {

namespace {

QByteArray Line(const QString& text) { return text.toUtf8() + '\n'; }

int Usage(QByteArray* err) {
    *err += Line(texts::ToolUsage());
    return 2;
}

bool DataFolderExists(const QString& folder, QByteArray* err) {
    if (QFileInfo(folder).isDir()) return true;
    *err += Line(texts::NoDataFolder(folder));
    return false;
}

int Export(const QString& folder, const QDateTime& now, QByteArray* out, QByteArray* err) {
    if (!DataFolderExists(folder, err)) return 1;
    store::Database db;
    db.setDataPath(QDir(folder).absolutePath());
    const calendar::HolidayCalendar holidays;
    *out += ExportAgenda(db, holidays, now.date(), now);
    return 0;
}

int ImportHolidays(const QString& folder, const QString& file, QByteArray* out, QByteArray* err) {
    if (!DataFolderExists(folder, err)) return 1;
    const std::vector<HolidayPeriod> periods = ReadHolidayPeriodsFile(file);
    if (periods.empty()) {
        *out += Line(texts::NoPeriods());
        return 0;
    }
    store::Database db;
    db.setDataPath(QDir(folder).absolutePath());
    db.ensureOpen(store::TableId::Holidays);
    const std::vector<HolidayPeriod> fresh = NewHolidayPeriods(periods, db.holidays());
    if (fresh.empty()) {
        *out += Line(texts::NothingNew());
        return 0;
    }
    QString error;
    const int stored = AppendHolidayPeriods(db.holidays(), fresh, &error);
    for (int i = 0; i < stored; ++i)
        *out += Line(texts::PeriodLine(fresh[size_t(i)].first, fresh[size_t(i)].last,
                                       fresh[size_t(i)].name));
    if (stored > 0) *out += Line(texts::Imported(stored));
    if (periods.size() > fresh.size())
        *out += Line(texts::Skipped(static_cast<int>(periods.size() - fresh.size())));
    if (!error.isEmpty()) {
        *err += Line(error);
        return 1;
    }
    return 0;
}

int Restore(const QString& dayText, QString programFolder, const QDateTime& now,
            const std::function<bool(const QString&)>& ask, QByteArray* out, QByteArray* err) {
    const QDate day = QDate::fromString(dayText, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) return Usage(err);
    if (!programFolder.endsWith(u'/')) programFolder += u'/';
    if (!backups::AvailableBackups(programFolder).contains(day)) {
        *err += Line(backups::texts::NoBackup(day));
        return 1;
    }
    // Refused while another program (Velmora) writes a table; the locks are
    // held until the files are back.
    const QString data = store::DataPath(programFolder);
    std::vector<std::unique_ptr<dbf::Table>> locked;
    for (const QString& name : backups::BackedUpFiles(data)) {
        if (!name.endsWith(u".dbf", Qt::CaseInsensitive)) continue;
        try {
            locked.push_back(dbf::Table::open(data + name));
            locked.back()->lockForWriting();
        } catch (const dbf::TableBusy&) {
            *err += Line(backups::texts::TablesBusy(name));
            return 1;
        } catch (const Error&) {
            // A table that cannot be opened is what a restore is for.
        }
    }
    if (!ask || !ask(backups::texts::RestoreQuestion(day))) {
        *out += Line(backups::texts::RestoreCancelled());
        return 1;
    }
    const QString kept = backups::RestoreBackup(programFolder, day, now);
    *out += Line(backups::texts::Restored(day, kept));
    return 0;
}

}  // namespace

bool IsExchangeCommand(QStringView command) {
    return command == u"ical" || command == u"ical-import-holidays" || command == u"restore";
}

QString ExchangeToolHelp() { return texts::ToolHelp(); }

int RunExchangeTool(const QStringList& args, const QDateTime& now, QByteArray* out, QByteArray* err,
                    const std::function<bool(const QString&)>& ask, const QString& programFolder) {
    const QString command = args.value(0);
    try {
        if (command == u"ical" && args.size() == 2) return Export(args[1], now, out, err);
        if (command == u"ical-import-holidays" && args.size() == 3)
            return ImportHolidays(args[1], args[2], out, err);
        if (command == u"restore" && (args.size() == 2 || args.size() == 3))
            return Restore(args[1], args.size() == 3 ? args[2] : programFolder, now, ask, out, err);
    } catch (const Error& e) {
        *err += Line(e.message());
        return 1;
    }
    return Usage(err);
}

}  // namespace velmora::exchange
