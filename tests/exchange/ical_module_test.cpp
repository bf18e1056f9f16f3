// The iCalendar module loaded on first use: without a usable one, export
// and import say why in French and neither writes anything.

#include "exchange/logic/ical_module.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "calendar/public_holidays.h"
#include "common/error.h"
#include "exchange/logic/exchange_tool.h"
#include "exchange/logic/ical_export.h"
#include "exchange/logic/ical_import.h"
#include "exchange_fixture.h"
#include "store/database.h"
#include "support/broken_modules.h"
#include "support/data_folder.h"

namespace velmora::exchange {
namespace {

using namespace Qt::StringLiterals;

// Puts the built module back whatever the test did.
struct ModuleRestorer {
    ~ModuleRestorer() { SetIcalModulePath(QStringLiteral(VELMORA_ICAL_MODULE)); }
};

QString Message(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.message();
    }
    return u"<no error>"_qs;
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

TEST(IcalModule, WithoutAUsableModuleExportAndImportSayWhyAndWriteNothing) {
    ModuleRestorer restorer;
    const velmora::testing::BrokenModules broken(u"velmora-ical.so"_qs);
    ASSERT_TRUE(broken.ready);
    const QString& missing = broken.missing;
    const QString& folder = broken.folder;
    const QString& garbage = broken.garbage;
    const QString& noEntry = broken.noEntry;
    const QString otherVersion = QStringLiteral(VELMORA_ICAL_OTHER_VERSION);
    const struct {
        QString module;
        QString said;
    } cases[] = {
        {missing, u"Le module iCalendar « "_qs + missing + u" » est introuvable"_qs},
        {folder, u"Le module iCalendar « "_qs + folder + u" » est introuvable"_qs},
        {garbage, u"Le module iCalendar « "_qs + garbage + u" » ne peut pas être chargé ("_qs},
        {noEntry, u"« "_qs + noEntry + u" » n'est pas le module iCalendar de Velmora"_qs},
        {otherVersion,
         u"Le module iCalendar « "_qs + otherVersion + u" » est d'une autre version"_qs},
    };

    testing::AgendaFolder agenda;
    agenda.fill();
    const QString icsIn = broken.dir.filePath(u"zone_a.ics"_qs);
    ASSERT_TRUE(
        QFile::copy(velmora::testing::FixturePath(u"exchange/vacances_zone_a.ics"_qs), icsIn));
    const QString icsOut = broken.dir.filePath(u"agenda.ics"_qs);
    const QDate today(2026, 12, 24);
    const calendar::HolidayCalendar holidays;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module.toStdString());
        SetIcalModulePath(c.module);
        store::Database db;
        db.setDataPath(agenda.dataPath());
        const QString exported = Message([&] {
            ExportAgendaToFile(db, holidays, today, QDateTime(today, QTime(10, 0)), icsOut);
        });
        EXPECT_TRUE(exported.startsWith(c.said)) << qPrintable(exported);
        EXPECT_TRUE(
            exported.endsWith(u"l'agenda ne peut être ni exporté ni importé. "
                              u"Réinstallez Velmora."_qs))
            << qPrintable(exported);
        EXPECT_FALSE(QFile::exists(icsOut));
        // Said as it stands, not as a fault of the file read.
        EXPECT_EQ(Message([&] { ReadHolidayPeriodsFile(icsIn); }), exported);
        EXPECT_EQ(Message([&] { ReadHolidayPeriods(Read(icsIn)); }), exported);

        // The tool: refused, nothing on the output, nothing stored.
        QByteArray out, err;
        const QDateTime now(today, QTime(8, 0));
        EXPECT_EQ(RunExchangeTool({u"ical"_qs, agenda.dataPath()}, now, &out, &err), 1);
        EXPECT_TRUE(out.isEmpty());
        EXPECT_EQ(QString::fromUtf8(err).trimmed(), exported);
        const QByteArray holidaysBefore = Read(agenda.dataPath() + u"holidays.dbf"_qs);
        err.clear();
        EXPECT_EQ(RunExchangeTool({u"ical-import-holidays"_qs, agenda.dataPath(), icsIn}, now, &out,
                                  &err),
                  1);
        EXPECT_TRUE(out.isEmpty());
        EXPECT_EQ(QString::fromUtf8(err).trimmed(), exported);
        EXPECT_EQ(Read(agenda.dataPath() + u"holidays.dbf"_qs), holidaysBefore);
    }

    // An earlier file is left as it was.
    {
        QFile f(icsOut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("last week's agenda");
    }
    SetIcalModulePath(missing);
    store::Database db;
    db.setDataPath(agenda.dataPath());
    EXPECT_THROW(ExportAgendaToFile(db, holidays, today, QDateTime(today, QTime(10, 0)), icsOut),
                 Error);
    EXPECT_EQ(Read(icsOut), QByteArray("last week's agenda"));

    // The module installed since: taken at the next call.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_ICAL_MODULE), missing));
    ExportAgendaToFile(db, holidays, today, QDateTime(today, QTime(10, 0)), icsOut);
    EXPECT_TRUE(Read(icsOut).startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_EQ(ReadHolidayPeriodsFile(icsIn).size(), 6u);
}

TEST(IcalModule, TheToolLooksBesideItself) {
    // velmora-tables copied alone into a folder, then with the module.
    QTemporaryDir dir;
    const QString tool = dir.filePath(u"velmora-tables"_qs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_BINARY_DIR "/velmora-tables"), tool));
    testing::AgendaFolder agenda;
    agenda.fill();
    const auto run = [&] {
        QProcess p;
        p.start(tool, {u"ical"_qs, agenda.dataPath()});
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::tuple{p.exitCode(), p.readAllStandardOutput(),
                          QString::fromUtf8(p.readAllStandardError())};
    };
    const auto [code, out, err] = run();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(err.contains(u"Le module iCalendar « "_qs + dir.filePath(u"velmora-ical.so"_qs) +
                             u" » est introuvable"_qs))
        << qPrintable(err);

    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VELMORA_ICAL_MODULE), dir.filePath(u"velmora-ical.so"_qs)));
    const auto [code2, out2, err2] = run();
    EXPECT_EQ(code2, 0) << qPrintable(err2);
    EXPECT_TRUE(out2.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(out2.contains("SUMMARY:Exposé\r\n"));
}

}  // namespace
}  // namespace velmora::exchange
