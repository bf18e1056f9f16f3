// Maintenance tool over the dBase engine: dump, check, export, import; and
// the calendar exchange: the agenda as iCalendar.
#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

#include "exchange/logic/exchange_tool.h"
#include "platform/dbf/dbf_tool.h"
#include "store/program_folder.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QByteArray out, err;
    const QStringList args = app.arguments().mid(1);
    int code = 0;
    if (velmora::exchange::IsExchangeCommand(args.value(0))) {
        // A question is answered on the standard input: "o" or "oui".
        const auto ask = [](const QString& question) {
            std::fputs((question + QStringLiteral(" (o/n) ")).toUtf8().constData(), stderr);
            std::fflush(stderr);
            std::string answer;
            if (!std::getline(std::cin, answer)) return false;
            const QString a = QString::fromStdString(answer).trimmed().toLower();
            return a == u"o" || a == u"oui";
        };
        code = velmora::exchange::RunExchangeTool(args, QDateTime::currentDateTime(), &out, &err,
                                                  ask, velmora::store::ProgramFolder());
    } else {
        // Written as it comes: an export of any size streams.
        code = velmora::dbf::RunTablesTool(
            args,
            [](QByteArrayView piece) {
                std::fwrite(piece.data(), 1, size_t(piece.size()), stdout);
            },
            &err);
        if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h"))
            out += velmora::exchange::ExchangeToolHelp().toUtf8();
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
    return code;
}
