#pragma once

// The calendar exchange commands of velmora-tables, callable without a
// process: "ical DATA_FOLDER" writes the agenda (iCalendar) to the output.

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <functional>

namespace velmora::exchange {

// True for the commands RunExchangeTool handles.
bool IsExchangeCommand(QStringView command);
// Their lines for the tool's --help.
QString ExchangeToolHelp();

// The whole command line (arguments after the program name); `now` is the
// clock's; `ask` puts a yes-or-no question to the user (none: no). Returns
// the exit code: 0 ok, 1 refused or failed (the French reason in *err),
// 2 usage. "restore DAY [PROGRAM_FOLDER]" works on `programFolder` unless
// the folder is given.
int RunExchangeTool(const QStringList& args, const QDateTime& now, QByteArray* out, QByteArray* err,
                    const std::function<bool(const QString&)>& ask = {},
                    const QString& programFolder = {});

}  // namespace velmora::exchange
