#include "exchange/logic/exchange_tool.h"

#include <QDir>
#include <QFileInfo>

#include "calendar/public_holidays.h"
#include "common/error.h"
#include "exchange/logic/exchange_texts.h"
#include "exchange/logic/ical_export.h"
#include "store/database.h"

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

}  // namespace

bool IsExchangeCommand(QStringView command) { return command == u"ical"; }

QString ExchangeToolHelp() { return texts::ToolHelp(); }

int RunExchangeTool(const QStringList& args, const QDateTime& now, QByteArray* out,
                    QByteArray* err) {
    const QString command = args.value(0);
    try {
        if (command == u"ical" && args.size() == 2) return Export(args[1], now, out, err);
    } catch (const Error& e) {
        *err += Line(e.message());
        return 1;
    }
    return Usage(err);
}

}  // namespace velmora::exchange
