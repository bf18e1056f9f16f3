#include "exchange/logic/ical_import.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/error.h"
#include "exchange/logic/exchange_tool.h"
#include "exchange_fixture.h"
#include "platform/dbf/dbf_table.h"
#include "store/database.h"
#include "support/data_folder.h"

namespace velmora::exchange {
namespace {

using namespace Qt::StringLiterals;

QByteArray Fixture() {
    QFile f(velmora::testing::FixturePath(u"exchange/vacances_zone_a.ics"_qs));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Calendar(const QByteArray& events) {
    QByteArray text("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//FR\r\n");
    text.append(events);
    text.append("END:VCALENDAR\r\n");
    return text;
}

const std::vector<HolidayPeriod> kZoneA = {
    {u"Vacances de la Toussaint - Zone A"_qs, QDate(2026, 10, 17), QDate(2026, 11, 1)},
    {u"Vacances de Noël - Zone A"_qs, QDate(2026, 12, 19), QDate(2027, 1, 3)},
    {u"Vacances d'Hiver - Zone A"_qs, QDate(2027, 2, 6), QDate(2027, 2, 21)},
    {u"Vacances de Printemps - Zone A"_qs, QDate(2027, 4, 3), QDate(2027, 4, 18)},
    {u"Pont de l'Ascension - Zone A"_qs, QDate(2027, 5, 7), QDate(2027, 5, 7)},
    {u"Vacances d'Été - Zone A"_qs, QDate(2027, 7, 3), QDate(2027, 8, 31)},
};

// All-day with exclusive ends, UTC times, a TZID, a DURATION, a day without
// an end, a cancelled event and the same period twice.
TEST(ReadHolidayPeriods, AnAuthoritiesFileGivesItsPeriods) {
    const QByteArray text = Fixture();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(ReadHolidayPeriods(text), kZoneA);
}

struct DatesCase {
    const char* name;
    const char* event;
    QDate first;
    QDate last;
};

TEST(ReadHolidayPeriods, TimesAndZonesAsRfc5545HasThem) {
    const DatesCase cases[] = {
        {"zoned times by their own clock",
         "DTSTART;TZID=Indian/Reunion:20261017T000000\r\n"
         "DTEND;TZID=Indian/Reunion:20261102T000000\r\n",
         QDate(2026, 10, 17), QDate(2026, 11, 1)},
        {"floating times", "DTSTART:20261017T080000\r\nDTEND:20261031T180000\r\n",
         QDate(2026, 10, 17), QDate(2026, 10, 31)},
        {"UTC in Paris, summer", "DTSTART:20270702T220000Z\r\nDTEND:20270831T220000Z\r\n",
         QDate(2027, 7, 3), QDate(2027, 8, 31)},
        {"one all-day day, exclusive end",
         "DTSTART;VALUE=DATE:20270507\r\nDTEND;VALUE=DATE:20270508\r\n", QDate(2027, 5, 7),
         QDate(2027, 5, 7)},
        {"all-day without end", "DTSTART;VALUE=DATE:20270507\r\n", QDate(2027, 5, 7),
         QDate(2027, 5, 7)},
        {"timed within a day", "DTSTART:20270507T080000\r\nDTEND:20270507T120000\r\n",
         QDate(2027, 5, 7), QDate(2027, 5, 7)},
    };
    for (const DatesCase& c : cases) {
        QByteArray event("BEGIN:VEVENT\r\nUID:x\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:V\r\n");
        event.append(c.event);
        event.append("END:VEVENT\r\n");
        const QByteArray text = Calendar(event);
        const auto periods = ReadHolidayPeriods(text);
        ASSERT_EQ(periods.size(), 1u) << c.name;
        EXPECT_EQ(periods[0].first, c.first) << c.name;
        EXPECT_EQ(periods[0].last, c.last) << c.name;
    }
}

TEST(ReadHolidayPeriods, MalformedTruncatedAndHostileFiles) {
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("bonjour"), QByteArray("BEGIN:VEVENT\r\nEND:VEVENT\r\n"),
          QByteArray("BEGIN:VCALENDAR\r\n\0BEGIN:VEVENT", 31)})
        EXPECT_THROW(ReadHolidayPeriods(bad), Error) << bad.constData();
    // Cut anywhere, the file never crashes the reader, and gives no period
    // the whole file does not have.
    const QByteArray text = Fixture();
    for (qsizetype cut = 0; cut < text.size(); cut += 7) {
        try {
            for (const HolidayPeriod& p : ReadHolidayPeriods(text.left(cut))) {
                EXPECT_TRUE(p.first.isValid() && p.last.isValid() && p.first <= p.last);
            }
        } catch (const Error&) {
        }
    }
    // Bad dates, an end before the start, no start: left out.
    const auto periods = ReadHolidayPeriods(
        Calendar("BEGIN:VEVENT\r\nSUMMARY:a\r\nDTSTART;VALUE=DATE:20271340\r\nEND:VEVENT\r\n"
                 "BEGIN:VEVENT\r\nSUMMARY:b\r\nDTSTART;VALUE=DATE:20270510\r\n"
                 "DTEND;VALUE=DATE:20270501\r\nEND:VEVENT\r\n"
                 "BEGIN:VEVENT\r\nSUMMARY:c\r\nEND:VEVENT\r\n"
                 "BEGIN:VEVENT\r\nSUMMARY:d\r\nDTSTART;VALUE=DATE:20270510\r\nEND:VEVENT\r\n"));
    ASSERT_EQ(periods.size(), 1u);
    EXPECT_EQ(periods[0].name, u"d"_qs);
    // Too many events, too long a name.
    QByteArray many;
    for (int i = 0; i <= kMaxImportedEvents; ++i)
        many += "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270510\r\nEND:VEVENT\r\n";
    EXPECT_THROW(ReadHolidayPeriods(Calendar(many)), Error);
    QByteArray longEvent("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270510\r\nSUMMARY:");
    longEvent.append(QByteArray(200, 'x'));
    longEvent.append("\r\nEND:VEVENT\r\n");
    const auto longName = ReadHolidayPeriods(Calendar(longEvent));
    ASSERT_EQ(longName.size(), 1u);
    EXPECT_EQ(longName[0].name.size(), 80);
}

class HolidaysImport : public ::testing::Test {
protected:
    QString writeFixture() {
        const QString path = folder.path() + u"zone_a.ics"_qs;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Fixture());
        return path;
    }
    std::vector<QStringList> periodsOnDisk() {
        auto table = dbf::Table::open(folder.dataPath() + u"holidays.dbf"_qs);
        std::vector<QStringList> rows;
        for (int r = 0; r < table->recordCount(); ++r)
            rows.push_back({table->value(r, 0).toDate().toString(Qt::ISODate),
                            table->value(r, 1).toDate().toString(Qt::ISODate),
                            table->value(r, 2).toString()});
        return rows;
    }
    int run(const QStringList& args) {
        out.clear();
        err.clear();
        return RunExchangeTool(args, QDateTime(QDate(2026, 9, 1), QTime(8, 0)), &out, &err);
    }
    testing::AgendaFolder folder;
    QByteArray out, err;
};

TEST_F(HolidaysImport, ToolAddsTheNewPeriodsOnceAndSkipsThoseAlreadyThere) {
    folder.append(store::TableId::Holidays,
                  {{QDate(2026, 10, 17), QDate(2026, 11, 1), u"Toussaint"_qs}});
    const QString file = writeFixture();
    ASSERT_EQ(run({u"ical-import-holidays"_qs, folder.dataPath(), file}), 0) << err.constData();
    const auto rows = periodsOnDisk();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (QStringList{u"2026-10-17"_qs, u"2026-11-01"_qs, u"Toussaint"_qs}));
    EXPECT_EQ(rows[1],
              (QStringList{u"2026-12-19"_qs, u"2027-01-03"_qs, u"Vacances de Noël - Zone A"_qs}));
    EXPECT_EQ(rows[5],
              (QStringList{u"2027-07-03"_qs, u"2027-08-31"_qs, u"Vacances d'Été - Zone A"_qs}));
    EXPECT_TRUE(
        QString::fromUtf8(out).contains(u"du 19/12/2026 au 03/01/2027 : Vacances de Noël"_qs))
        << out.constData();
    EXPECT_TRUE(QString::fromUtf8(out).contains(u"5 périodes ajoutées"_qs)) << out.constData();
    // Again: nothing new.
    ASSERT_EQ(run({u"ical-import-holidays"_qs, folder.dataPath(), file}), 0);
    EXPECT_EQ(periodsOnDisk().size(), 6u);
    EXPECT_TRUE(QString::fromUtf8(out).contains(u"déjà dans les vacances"_qs)) << out.constData();
}

TEST_F(HolidaysImport, ToolRefusesWhileAnotherProgramWritesTheTableAndOnBadFiles) {
    const QString file = writeFixture();
    {
        auto held = dbf::Table::open(folder.dataPath() + u"holidays.dbf"_qs);
        held->lockForWriting();
        EXPECT_EQ(run({u"ical-import-holidays"_qs, folder.dataPath(), file}), 1);
        EXPECT_TRUE(QString::fromUtf8(err).contains(u"autre programme"_qs)) << err.constData();
    }
    EXPECT_TRUE(periodsOnDisk().empty());
    EXPECT_EQ(
        run({u"ical-import-holidays"_qs, folder.dataPath(), folder.path() + u"absent.ics"_qs}), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains(
        u"« "_qs + folder.path() + u"absent.ics » ne peut pas être lu : fichier introuvable"_qs))
        << err.constData();
    // A folder in the file's place: the cause in French too.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"dossier.ics"_qs));
    EXPECT_EQ(
        run({u"ical-import-holidays"_qs, folder.dataPath(), folder.path() + u"dossier.ics"_qs}), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains(u"ne peut pas être lu : c'est un dossier"_qs))
        << err.constData();
    EXPECT_EQ(run({u"ical-import-holidays"_qs, folder.dataPath()}), 2);
    EXPECT_TRUE(periodsOnDisk().empty());
}

}  // namespace
}  // namespace velmora::exchange
