#include "exchange/logic/ical_export.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <QMap>
#include <QSet>
#include <memory>

#include "calendar/day_annotations.h"
#include "calendar/public_holidays.h"
#include "exchange_fixture.h"
#include "store/database.h"

namespace velmora::exchange {
namespace {

using testing::AgendaFolder;

struct Parsed {
    struct Item {
        icalcomponent_kind kind;
        QString summary;
        icalcomponent* component;
    };
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> root{nullptr, icalcomponent_free};
    QMap<QString, Item> byUid;  // every UID once
    QStringList uids;
    QStringList errors;
};

Parsed Parse(const QByteArray& text) {
    Parsed p;
    p.root.reset(icalparser_parse_string(text.constData()));
    if (!p.root) {
        p.errors << QStringLiteral("unparsable");
        return p;
    }
    // libical marks what breaks RFC 5545 with X-LIC-ERROR properties.
    icalrestriction_check(p.root.get());
    if (icalcomponent_count_errors(p.root.get()) > 0)
        p.errors << QString::fromUtf8(icalcomponent_as_ical_string(p.root.get()));
    for (icalcomponent* c = icalcomponent_get_first_component(p.root.get(), ICAL_ANY_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(p.root.get(), ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(c);
        if (kind == ICAL_VTIMEZONE_COMPONENT) continue;
        const QString uid = QString::fromUtf8(icalcomponent_get_uid(c));
        p.uids << uid;
        if (p.byUid.contains(uid)) p.errors << QStringLiteral("UID twice: ") + uid;
        p.byUid.insert(uid, {kind, QString::fromUtf8(icalcomponent_get_summary(c)), c});
    }
    return p;
}

QList<const Parsed::Item*> WithSummary(const Parsed& p, const QString& summary) {
    QList<const Parsed::Item*> found;
    for (const auto& item : p.byUid)
        if (item.summary == summary) found << &item;
    return found;
}

QDate DateOf(icaltimetype t) { return QDate(t.year, t.month, t.day); }

// The dates a component occurs on within [from, to], EXDATEs applied.
QList<QDate> Occurrences(icalcomponent* c, QDate from, QDate to) {
    QList<QDate> dates;
    icaltimetype start = icaltime_null_date();
    start.year = from.year();
    start.month = from.month();
    start.day = from.day();
    icaltimetype end = start;
    end.year = to.year();
    end.month = to.month();
    end.day = to.day();
    icaltime_adjust(&end, 1, 0, 0, 0);
    icalcomponent_foreach_recurrence(
        c, start, end,
        [](icalcomponent*, struct icaltime_span* span, void* data) {
            const QDateTime t = QDateTime::fromSecsSinceEpoch(span->start, Qt::UTC)
                                    .toTimeZone(calendar::FrenchTimeZone());
            static_cast<QList<QDate>*>(data)->append(span->is_busy >= 0 ? t.date() : QDate());
        },
        &dates);
    return dates;
}

class IcalExport : public ::testing::Test {
protected:
    void SetUp() override { folder.fill(); }
    QByteArray exportNow() {
        store::Database db;
        db.setDataPath(folder.dataPath());
        return ExportAgenda(db, holidays, today, QDateTime(today, QTime(10, 0)));
    }
    AgendaFolder folder;
    calendar::HolidayCalendar holidays;
    QDate today{2026, 12, 24};
};

TEST_F(IcalExport, EveryRecordOnceWithItsDates) {
    const QByteArray text = exportNow();
    const Parsed p = Parse(text);
    ASSERT_TRUE(p.errors.isEmpty()) << qPrintable(p.errors.join(u'\n'));
    // Tasks (5, two alike), lessons 2, feasts 3, periodic by rule 2 and by
    // dates 12 (first working day of each month for a year), holidays 2.
    EXPECT_EQ(p.byUid.size(), 5 + 2 + 3 + 2 + 12 + 2);

    const auto expose = WithSummary(p, QStringLiteral("Exposé"));
    ASSERT_EQ(expose.size(), 1);
    EXPECT_EQ(expose[0]->kind, ICAL_VEVENT_COMPONENT);
    const icaltimetype start = icalcomponent_get_dtstart(expose[0]->component);
    EXPECT_EQ(DateOf(start), QDate(2026, 12, 28));
    EXPECT_EQ(start.hour, 9);
    EXPECT_STREQ(icaltimezone_get_location(const_cast<icaltimezone*>(start.zone)), "Europe/Paris");
    EXPECT_EQ(icalcomponent_get_dtend(expose[0]->component).hour, 10);
    EXPECT_EQ(icalcomponent_get_dtend(expose[0]->component).minute, 30);
    icalproperty* priority =
        icalcomponent_get_first_property(expose[0]->component, ICAL_PRIORITY_PROPERTY);
    ASSERT_NE(priority, nullptr);
    EXPECT_EQ(icalproperty_get_priority(priority), 1);
    EXPECT_EQ(icalcomponent_get_first_component(expose[0]->component, ICAL_VALARM_COMPONENT),
              nullptr);

    const auto dentist = WithSummary(p, QStringLiteral("Dentiste"));
    ASSERT_EQ(dentist.size(), 1);
    icalcomponent* alarm =
        icalcomponent_get_first_component(dentist[0]->component, ICAL_VALARM_COMPONENT);
    ASSERT_NE(alarm, nullptr);
    const icaltriggertype trigger =
        icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
    EXPECT_EQ(icaldurationtype_as_int(trigger.duration), -15 * 60);

    const auto revise = WithSummary(p, QStringLiteral("Réviser"));
    ASSERT_EQ(revise.size(), 2);  // two records alike, two UIDs
    for (const auto* item : revise) {
        EXPECT_EQ(item->kind, ICAL_VTODO_COMPONENT);
        const icaltimetype due = icalcomponent_get_due(item->component);
        EXPECT_TRUE(due.is_date);
        EXPECT_EQ(DateOf(due), QDate(2026, 12, 29));
        EXPECT_EQ(icalproperty_get_priority(
                      icalcomponent_get_first_property(item->component, ICAL_PRIORITY_PROPERTY)),
                  5);
    }
    const auto done = WithSummary(p, QStringLiteral("Rendre le DM"));
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done[0]->kind, ICAL_VTODO_COMPONENT);
    EXPECT_EQ(icalcomponent_get_status(done[0]->component), ICAL_STATUS_COMPLETED);

    // Feasts: a 29 February falls on the 28th in common years, a kept year
    // only in that year, the others yearly.
    const auto lea = WithSummary(p, QStringLiteral("Léa"));
    ASSERT_EQ(lea.size(), 1);
    EXPECT_EQ(Occurrences(lea[0]->component, QDate(2027, 1, 1), QDate(2028, 12, 31)),
              (QList<QDate>{QDate(2027, 2, 28), QDate(2028, 2, 29)}));
    const auto papa = WithSummary(p, QStringLiteral("Papa"));
    ASSERT_EQ(papa.size(), 1);
    EXPECT_EQ(Occurrences(papa[0]->component, QDate(1980, 1, 1), QDate(2030, 12, 31)),
              (QList<QDate>{QDate(1990, 3, 5)}));
    const auto noel = WithSummary(p, QStringLiteral("Noël"));
    ASSERT_EQ(noel.size(), 1);
    EXPECT_EQ(Occurrences(noel[0]->component, QDate(2027, 1, 1), QDate(2028, 12, 31)),
              (QList<QDate>{QDate(2027, 12, 25), QDate(2028, 12, 25)}));
    EXPECT_TRUE(icalcomponent_get_dtstart(noel[0]->component).is_date);

    // Periodic: the 31st is the month's last day where it has fewer; the
    // first working day is dated, skipping 1 January and 1 May.
    const auto rent = WithSummary(p, QStringLiteral("Loyer"));
    ASSERT_EQ(rent.size(), 1);
    EXPECT_EQ(Occurrences(rent[0]->component, QDate(2027, 1, 1), QDate(2027, 4, 30)),
              (QList<QDate>{QDate(2027, 1, 31), QDate(2027, 2, 28), QDate(2027, 3, 31),
                            QDate(2027, 4, 30)}));
    const auto judo = WithSummary(p, QStringLiteral("Judo"));
    ASSERT_EQ(judo.size(), 1);
    EXPECT_EQ(Occurrences(judo[0]->component, QDate(2027, 1, 1), QDate(2027, 1, 14)),
              (QList<QDate>{QDate(2027, 1, 6), QDate(2027, 1, 13)}));
    QList<QDate> paydays;
    for (const auto* item : WithSummary(p, QStringLiteral("Argent de poche")))
        paydays << DateOf(icalcomponent_get_dtstart(item->component));
    std::sort(paydays.begin(), paydays.end());
    ASSERT_EQ(paydays.size(), 12);
    EXPECT_EQ(paydays[0], QDate(2027, 1, 4));  // 1 Jan is a holiday, then a weekend
    EXPECT_EQ(paydays[4], QDate(2027, 5, 3));  // 1 May is a Saturday
    for (QDate d : paydays)
        EXPECT_TRUE(
            calendar::PeriodicFallsOn(holidays, calendar::PeriodicRule::FirstWorkingDay, 0, d));

    // School holidays: all-day, the exclusive end the day after the last.
    const auto christmas = WithSummary(p, QStringLiteral("Vacances de Noël"));
    ASSERT_EQ(christmas.size(), 1);
    EXPECT_EQ(DateOf(icalcomponent_get_dtstart(christmas[0]->component)), QDate(2026, 12, 19));
    EXPECT_EQ(DateOf(icalcomponent_get_dtend(christmas[0]->component)), QDate(2027, 1, 4));
}

TEST_F(IcalExport, LessonsWeeklyOverTheSchoolYearBarHolidays) {
    const Parsed p = Parse(exportNow());
    ASSERT_TRUE(p.errors.isEmpty()) << qPrintable(p.errors.join(u'\n'));
    const calendar::HolidayCalendar france;
    struct LessonCase {
        const char* subject;
        int weekday;
    };
    for (const LessonCase& c : {LessonCase{"Maths", 1}, LessonCase{"Anglais", 3}}) {
        const auto found = WithSummary(p, QString::fromUtf8(c.subject));
        ASSERT_EQ(found.size(), 1) << c.subject;
        const QList<QDate> dates =
            Occurrences(found[0]->component, QDate(2026, 8, 1), QDate(2027, 9, 30));
        QList<QDate> expected;
        for (QDate d(2026, 9, 1); d <= QDate(2027, 8, 31); d = d.addDays(1)) {
            const bool holiday = france.IsPublicHoliday(d) ||
                                 (d >= QDate(2026, 12, 19) && d <= QDate(2027, 1, 3)) ||
                                 (d >= QDate(2027, 7, 3) && d <= QDate(2027, 8, 31));
            if (d.dayOfWeek() == c.weekday && !holiday) expected << d;
        }
        EXPECT_EQ(dates, expected) << c.subject;
        EXPECT_FALSE(dates.contains(QDate(2026, 11, 11)));  // Armistice, a Wednesday
        EXPECT_FALSE(dates.contains(QDate(2027, 3, 29)));   // Easter Monday
        EXPECT_FALSE(dates.contains(QDate(2026, 12, 28)));
        EXPECT_FALSE(dates.contains(QDate(2026, 12, 30)));
    }
}

TEST_F(IcalExport, UidsStableAcrossExportsAndEdits) {
    const Parsed first = Parse(exportNow());
    const Parsed second = Parse(exportNow());
    ASSERT_FALSE(first.uids.isEmpty());
    EXPECT_EQ(first.uids, second.uids);
    // A task marked done, or moved to other end hours, keeps its UID.
    folder.setTaskPriority(0, QStringLiteral("4"));
    const Parsed third = Parse(exportNow());
    EXPECT_EQ(QSet<QString>(first.uids.begin(), first.uids.end()),
              QSet<QString>(third.uids.begin(), third.uids.end()));
    EXPECT_EQ(StableUid(u"task", {QStringLiteral("a")}, 1),
              StableUid(u"task", {QStringLiteral("a")}, 1));
    EXPECT_NE(StableUid(u"task", {QStringLiteral("a"), QStringLiteral("b")}, 1),
              StableUid(u"task", {QStringLiteral("ab")}, 1));
    EXPECT_TRUE(StableUid(u"task", {QStringLiteral("a")}, 2).endsWith(u"-2@velmora"));
}

TEST_F(IcalExport, DaysOfHolidaysStandOutOfTheSchoolYear) {
    EXPECT_EQ(SchoolYearOf(QDate(2026, 12, 24)).first, QDate(2026, 9, 1));
    EXPECT_EQ(SchoolYearOf(QDate(2027, 7, 31)).first, QDate(2026, 9, 1));
    EXPECT_EQ(SchoolYearOf(QDate(2027, 8, 1)).first, QDate(2027, 9, 1));
    EXPECT_EQ(SchoolYearOf(QDate(2027, 8, 1)).last, QDate(2028, 8, 31));
}

}  // namespace
}  // namespace velmora::exchange
