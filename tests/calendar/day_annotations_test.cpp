#include "calendar/day_annotations.h"

#include <gtest/gtest.h>

#include <QMap>

#include "calendar/annotation_scans.h"
#include "calendar/public_holidays.h"
#include "store/dataset.h"
#include "store/french.h"
#include "support/data_folder.h"
#include "table_fixture.h"

namespace velmora::calendar {
namespace {

using store::TableId;
using namespace Qt::StringLiterals;

QDate D(int y, int m, int d) { return QDate(y, m, d); }
QString S(const char16_t* text) { return QString::fromUtf16(text); }

struct TimeCase {
    const char* name;
    const char16_t* start;
    const char16_t* end;
    const char16_t* expected;
};

TEST(TaskTimeText, Examples) {
    const TimeCase cases[] = {
        {"Range", u"08h00", u"10h30", u" 8h à 10h30 "},
        {"RangeBothFull", u"10h15", u"12h45", u"10h15 à 12h45 "},
        {"RangeBothOnTheHour", u"09h00", u"24h00", u" 9h à 24h "},
        {"FromMidnight", u"00h00", u"01h00", u" 0h à  1h "},
        {"SameOnTheHour", u"14h00", u"14h00", u"14h "},
        {"SameWithMinutes", u"09h15", u"09h15", u" 9h15 "},
        {"SameMorningHour", u"07h00", u"07h00", u" 7h "},
        {"Midnight", u"00h00", u"00h00", u""},
        {"Blank", u"", u"", u""},
        {"PaddedBlank", u"     ", u"", u""},
        {"PaddedSame", u"14h00", u"14h00 ", u"14h "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaskTimeText(QStringView(c.start), QStringView(c.end)), S(c.expected)) << c.name;
}

struct NoticeCase {
    const char* name;
    QDate date;
    QString expected;
};

TEST(DaylightSavingNotice, FixedRuleOnTheEveOfTheLastSundays) {
    const QString summer = S(u"000000Cette nuit, passage à l'heure d'été.");
    const QString winter = S(u"000000Cette nuit, passage à l'heure d'hiver.");
    const NoticeCase cases[] = {
        {"Summer2007", D(2007, 3, 24), summer},
        {"LastSaturdayIsNotTheEve", D(2007, 3, 31), QString()},
        {"TheSundayItself", D(2007, 3, 25), QString()},
        {"Winter2007", D(2007, 10, 27), winter},
        {"Summer2008", D(2008, 3, 29), summer},
        {"Winter2008", D(2008, 10, 25), winter},
        {"SundayOnThe31st", D(2013, 3, 30), summer},
        {"EveInTheOtherMonth", D(2009, 10, 24), winter},
        {"OrdinaryDay", D(2008, 6, 14), QString()},
        {"None", QDate(), QString()},
    };
    // Without time-zone data (an invalid zone) the fixed rule stands.
    const QTimeZone none("Nowhere/Invalid");
    ASSERT_FALSE(none.isValid());
    for (const auto& c : cases) {
        EXPECT_EQ(FixedRuleDaylightSavingNotice(c.date), c.expected) << c.name;
        EXPECT_EQ(DaylightSavingNotice(c.date, none), c.expected) << c.name;
    }
}

// The notices follow Europe/Paris's real changes, which the fixed rule gets
// wrong before 1996 (summer time ended in September) and in 1976-1980
// (summer time began in the first days of April, or on 28 March 1976).
TEST(DaylightSavingNotice, FromTheTimeZoneDatabase) {
    const QTimeZone& paris = FrenchTimeZone();
    if (!paris.isValid() || !paris.hasTransitions())
        GTEST_SKIP() << "no time-zone data for Europe/Paris on this system";
    const QString summer = S(u"000000Cette nuit, passage à l'heure d'été.");
    const QString winter = S(u"000000Cette nuit, passage à l'heure d'hiver.");
    const NoticeCase known[] = {
        {"FirstSummer1976", D(1976, 3, 27), summer},
        {"FirstWinter1976", D(1976, 9, 25), winter},
        {"Summer1977FirstSundayOfApril", D(1977, 4, 2), summer},
        {"NotTheFixedRule1977", D(1977, 3, 26), QString()},
        {"Winter1995InSeptember", D(1995, 9, 23), winter},
        {"NoOctoberChange1995", D(1995, 10, 28), QString()},
        {"Winter1996", D(1996, 10, 26), winter},
        {"Summer2026", D(2026, 3, 28), summer},
        {"Summer2026Sunday", D(2026, 3, 29), QString()},
        {"Winter2026", D(2026, 10, 24), winter},
        {"Winter2026Sunday", D(2026, 10, 25), QString()},
        {"Summer2037", D(2037, 3, 28), summer},
        {"Winter2037", D(2037, 10, 24), winter},
        {"NoSummerTime1975", D(1975, 3, 29), QString()},
        {"OrdinaryDay", D(2008, 6, 14), QString()},
    };
    for (const auto& c : known)
        EXPECT_EQ(DaylightSavingNotice(c.date, paris), c.expected) << c.name;

    // Every day of 1976-2037 against the zone's own list of transitions:
    // a notice exactly on the Saturday before each change, none elsewhere.
    QMap<QDate, QString> expected;
    const QDateTime from(D(1976, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(D(2038, 1, 1), QTime(0, 0), Qt::UTC);
    const auto transitions = paris.transitions(from, to);
    ASSERT_EQ(transitions.size(), 2 * (2037 - 1976 + 1));
    for (const auto& t : transitions) {
        const QDate sunday = t.atUtc.toTimeZone(paris).date();
        ASSERT_EQ(sunday.dayOfWeek(), 7) << qPrintable(sunday.toString(Qt::ISODate));
        expected[sunday.addDays(-1)] = t.daylightTimeOffset > 0 ? summer : winter;
    }
    int notices = 0;
    for (QDate day = D(1976, 1, 1); day.year() <= 2037; day = day.addDays(1)) {
        const QString notice = DaylightSavingNotice(day);
        EXPECT_EQ(notice, expected.value(day)) << qPrintable(day.toString(Qt::ISODate));
        notices += !notice.isEmpty();
    }
    EXPECT_EQ(notices, transitions.size());
}

struct FeastCase {
    const char* name;
    int day;
    int month;
    int fixedYear;
    bool flag;
    int year;
    QDate expected;
};

TEST(FeastDate, YearRules) {
    const FeastCase cases[] = {
        {"Recurring", 14, 7, 0, false, 2010, D(2010, 7, 14)},
        {"RecurringIgnoresAnnee", 14, 7, 2006, false, 2010, D(2010, 7, 14)},
        {"OneYearOnly", 14, 7, 2006, true, 2010, D(2006, 7, 14)},
        {"LeapDayInLeapYear", 29, 2, 0, false, 2008, D(2008, 2, 29)},
        {"LeapDayInCommonYear", 29, 2, 0, false, 2007, D(2007, 2, 28)},
        {"LeapDayOfACommonYear", 29, 2, 2007, true, 2007, QDate()},
        {"NoSuchDay", 31, 4, 0, false, 2008, QDate()},
        {"NoMonth", 14, 0, 0, false, 2008, QDate()},
        {"NoDay", 0, 7, 0, false, 2008, QDate()},
        {"OneYearWithoutYear", 14, 7, 0, true, 2008, QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeastDate(c.day, c.month, c.fixedYear, c.flag, c.year), c.expected) << c.name;
}

TEST(FeastDate, FromStoredTexts) {
    EXPECT_EQ(FeastDate(u"5", store::LongMonthName(12), u"", false, 2009), D(2009, 12, 5));
    EXPECT_EQ(FeastDate(u"05", u"août", u"", false, 2009), D(2009, 8, 5));
    EXPECT_EQ(FeastDate(u"3", u"mars", u"2001", true, 2009), D(2001, 3, 3));
    EXPECT_EQ(FeastDate(u"3", u"Mars", u"", false, 2009), QDate()) << "month names are exact";
    EXPECT_EQ(FeastDate(u"x", u"mars", u"", false, 2009), QDate());
    EXPECT_EQ(FeastDate(u"3", u"mars", u"20x1", true, 2009), QDate());
}

class Periodic : public ::testing::Test {
protected:
    HolidayCalendar france;
};

struct RuleCase {
    const char* name;
    const char16_t* rule;
    int n;
    QDate inMonth;
    QDate expected;  // null: no date
};

TEST_F(Periodic, RuleDates) {
    const RuleCase cases[] = {
        {"Nth31InApril", u"Chaque Nième jour du mois", 31, D(2008, 4, 2), D(2008, 4, 30)},
        {"Nth31InLeapFebruary", u"Chaque Nième jour du mois", 31, D(2008, 2, 2), D(2008, 2, 29)},
        {"Nth31InFebruary", u"Chaque Nième jour du mois", 31, D(2007, 2, 2), D(2007, 2, 28)},
        {"Nth31InMay", u"Chaque Nième jour du mois", 31, D(2008, 5, 2), D(2008, 5, 31)},
        {"NthZeroIsFirst", u"Chaque Nième jour du mois", 0, D(2008, 5, 20), D(2008, 5, 1)},
        {"NthNegativeIsFirst", u"Chaque Nième jour du mois", -3, D(2008, 5, 20), D(2008, 5, 1)},
        {"Nth", u"Chaque Nième jour du mois", 12, D(2008, 5, 20), D(2008, 5, 12)},
        {"UpperCase", u"CHAQUE NIÈME JOUR DU MOIS", 12, D(2008, 5, 20), D(2008, 5, 12)},
        {"FirstDay", u"Premier jour du mois", 0, D(2008, 5, 20), D(2008, 5, 1)},
        {"LastDay", u"dernier jour du mois", 0, D(2008, 2, 3), D(2008, 2, 29)},
        {"FirstWorkingDay", u"Premier jour ouvré du mois", 0, D(2008, 5, 20), D(2008, 5, 2)},
        {"LastWorkingDay", u"Dernier jour ouvré du mois", 0, D(2008, 8, 3), D(2008, 8, 29)},
        {"WeeklyHasNoDate", u"Chaque lundi", 0, D(2008, 5, 20), QDate()},
        {"Unknown", u"Chaque année", 0, D(2008, 5, 20), QDate()},
        {"Blank", u"", 0, D(2008, 5, 20), QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeriodicRuleDate(france, QStringView(c.rule), c.n, c.inMonth), c.expected)
            << c.name;
}

TEST_F(Periodic, FallsOnWeekdaysAndRuleDates) {
    const QDate wednesday = D(2008, 5, 21);
    for (int i = 0; i < 7; ++i) {
        const auto rule = static_cast<PeriodicRule>(i);
        EXPECT_EQ(PeriodicFallsOn(france, rule, 0, wednesday), i == 2) << i;
        EXPECT_TRUE(IsWeeklyRule(rule));
    }
    EXPECT_TRUE(PeriodicFallsOn(france, ParsePeriodicRule(u"chaque MERCREDI"), 0, wednesday));
    EXPECT_TRUE(PeriodicFallsOn(france, PeriodicRule::NthDayOfMonth, 21, wednesday));
    EXPECT_FALSE(PeriodicFallsOn(france, PeriodicRule::NthDayOfMonth, 22, wednesday));
    EXPECT_TRUE(PeriodicFallsOn(france, PeriodicRule::FirstWorkingDay, 0, D(2008, 5, 2)));
    EXPECT_FALSE(PeriodicFallsOn(france, PeriodicRule::FirstWorkingDay, 0, D(2008, 5, 1)));
    EXPECT_FALSE(IsWeeklyRule(PeriodicRule::FirstDayOfMonth));
    EXPECT_FALSE(IsWeeklyRule(PeriodicRule::Unknown));
    for (QDate day = D(1950, 1, 1); day <= D(1950, 1, 31); day = day.addDays(1))
        EXPECT_FALSE(PeriodicFallsOn(france, PeriodicRule::Unknown, 0, day));
    for (int i = 0; i < 12; ++i) {
        const auto rule = static_cast<PeriodicRule>(i);
        EXPECT_EQ(ParsePeriodicRule(PeriodicRuleText(rule)), rule) << i;
    }
}

TEST(InPeriod, BothEndsIncluded) {
    // Monday to Friday of a winter holiday week.
    EXPECT_TRUE(InPeriod(D(2008, 2, 11), D(2008, 2, 15), D(2008, 2, 11)));
    EXPECT_TRUE(InPeriod(D(2008, 2, 11), D(2008, 2, 15), D(2008, 2, 15)));
    EXPECT_FALSE(InPeriod(D(2008, 2, 11), D(2008, 2, 15), D(2008, 2, 10)));
    EXPECT_FALSE(InPeriod(D(2008, 2, 11), D(2008, 2, 15), D(2008, 2, 16)));
    EXPECT_TRUE(InPeriod(D(2008, 2, 11), D(2008, 2, 11), D(2008, 2, 11)));
    EXPECT_FALSE(InPeriod(D(2008, 2, 15), D(2008, 2, 11), D(2008, 2, 13))) << "reversed";
    EXPECT_FALSE(InPeriod(D(2008, 2, 11), QDate(), D(2008, 2, 13))) << "no end";
    EXPECT_FALSE(InPeriod(QDate(), D(2008, 2, 15), D(2008, 2, 13))) << "no start";
}

// Annotations read from real tables, both the direct scans and the
// once-per-refresh forms, which must always agree.
class AnnotationTables : public ::testing::Test {
protected:
    testing::TableFolder folder;
    HolidayCalendar france;
};

TEST_F(AnnotationTables, FeastsFromTheTable) {
    const QString july = store::LongMonthName(7);
    const QString february = store::LongMonthName(2);
    const auto fetes =
        folder.make(TableId::Fetes,
                    {
                        {u"14"_s, july, QVariant(), u"Anniversaire de Léa"_s, false},
                        {u"14"_s, july, u"2006"_s, u"Fête au village"_s, true},
                        {u"29"_s, february, QVariant(), u"Anniversaire bissextil"_s, false},
                        {u"31"_s, store::LongMonthName(4), QVariant(), u"Jamais"_s, false},
                        {u"1"_s, u"Brumaire"_s, QVariant(), u"Sans mois"_s, false},
                        {u"1"_s, store::LongMonthName(1), QVariant(), u"Supprimé"_s, false},
                        {u"2"_s, store::LongMonthName(1), QVariant(), u"Nouvel an tardif"_s, false},
                    },
                    {5});

    const auto labelsOn = [&](QDate day) {
        QStringList labels;
        fetes->forEach([&](const store::RecordView& record) {
            if (FeastFallsOn(record, day)) labels.append(record.text(u"LIBELLE"));
        });
        return labels;
    };
    EXPECT_EQ(labelsOn(D(2006, 7, 14)),
              (QStringList{u"Anniversaire de Léa"_s, u"Fête au village"_s}));
    EXPECT_EQ(labelsOn(D(2007, 7, 14)), QStringList{u"Anniversaire de Léa"_s});
    EXPECT_EQ(labelsOn(D(2007, 2, 28)), QStringList{u"Anniversaire bissextil"_s});
    EXPECT_EQ(labelsOn(D(2008, 2, 28)), QStringList());
    EXPECT_EQ(labelsOn(D(2008, 2, 29)), QStringList{u"Anniversaire bissextil"_s});
    EXPECT_EQ(labelsOn(D(2008, 1, 1)), QStringList()) << "a deleted record is never seen";

    const std::vector<FeastItem> items = ReadFeasts(*fetes);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[5].number, 6);
    EXPECT_EQ(items[5].label, u"Nouvel an tardif"_s);
    EXPECT_EQ(items[4].month, 0);
    for (QDate day = D(2006, 1, 1); day <= D(2008, 12, 31); day = day.addDays(1)) {
        QStringList prepared;
        for (const FeastItem& item : items)
            if (item.fallsOn(day)) prepared.append(item.label);
        QStringList ofTheDay;
        for (const FeastItem* item : FeastsOn(items, day)) ofTheDay.append(item->label);
        ASSERT_EQ(prepared, labelsOn(day)) << day.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(ofTheDay, prepared) << day.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(AnnotationTables, PeriodicEventsFromTheTable) {
    const auto periodic = folder.make(
        TableId::Periodic, {
                               {u"Chaque mercredi"_s, u"Piscine"_s, QVariant()},
                               {u"Chaque Nième jour du mois"_s, u"Loyer"_s, 31},
                               {u"Chaque Nième jour du mois"_s, u"Sans jour"_s, QVariant()},
                               {u"premier jour ouvré du mois"_s, u"Réunion"_s, QVariant()},
                               {u"Tous les jours"_s, u"Inconnu"_s, QVariant()},
                           });
    const auto labelsOn = [&](QDate day) {
        QStringList labels;
        periodic->forEach([&](const store::RecordView& record) {
            if (PeriodicFallsOn(france, record, day)) labels.append(record.text(u"LIBELLE"));
        });
        return labels;
    };
    EXPECT_EQ(labelsOn(D(2008, 4, 30)), (QStringList{u"Piscine"_s, u"Loyer"_s}));
    EXPECT_EQ(labelsOn(D(2008, 5, 1)), QStringList{u"Sans jour"_s});
    EXPECT_EQ(labelsOn(D(2008, 5, 2)), QStringList{u"Réunion"_s});

    const std::vector<PeriodicItem> items = ReadPeriodic(*periodic);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[1].nieme, 31);
    EXPECT_EQ(items[4].rule, PeriodicRule::Unknown);
    for (QDate day = D(2008, 1, 1); day <= D(2008, 12, 31); day = day.addDays(1)) {
        QStringList prepared;
        for (const PeriodicItem& item : items)
            if (item.fallsOn(france, day)) prepared.append(item.label);
        QStringList ofTheDay;
        for (const PeriodicItem* item : PeriodicOn(items, france, day))
            ofTheDay.append(item->label);
        ASSERT_EQ(prepared, labelsOn(day)) << day.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(ofTheDay, prepared) << day.toString(Qt::ISODate).toStdString();
        EXPECT_FALSE(prepared.contains(u"Inconnu"_s));
    }
}

TEST_F(AnnotationTables, SchoolHolidaysAndLessons) {
    const auto holidays =
        folder.make(TableId::Holidays, {
                                           {D(2008, 2, 11), D(2008, 2, 15), u"Hiver"_s},
                                           {D(2008, 4, 20), D(2008, 4, 10), u"À l'envers"_s},
                                           {D(2008, 6, 2), QVariant(), u"Sans fin"_s},
                                           {D(2008, 12, 20), D(2009, 1, 4), u"Noël"_s},
                                       });
    const std::vector<SchoolHolidayPeriod> periods = ReadSchoolHolidays(*holidays);
    ASSERT_EQ(periods.size(), 4u);

    struct Case {
        QDate date;
        bool inHolidays;
        bool lessons;
    };
    const Case cases[] = {
        {D(2008, 2, 8), false, true},   {D(2008, 2, 11), true, false},
        {D(2008, 2, 15), true, false},  {D(2008, 2, 18), false, true},
        {D(2008, 4, 15), false, true},  {D(2008, 6, 3), false, true},
        {D(2008, 5, 12), false, false},  // Lundi de Pentecôte, outside school holidays
        {D(2008, 12, 31), true, false}, {D(2009, 1, 4), true, false},
        {D(2009, 1, 5), false, true},
    };
    for (const Case& c : cases) {
        const std::string when = c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(InSchoolHolidays(*holidays, c.date), c.inHolidays) << when;
        EXPECT_EQ(InSchoolHolidays(periods, c.date), c.inHolidays) << when;
        EXPECT_EQ(LessonsHeldOn(*holidays, france, c.date), c.lessons) << when;
        EXPECT_EQ(LessonsHeldOn(periods, france, c.date), c.lessons) << when;
    }
}

TEST_F(AnnotationTables, SaintOfDayFirstRecordWins) {
    const auto saint = folder.make(TableId::Saint,
                                   {
                                       {3, 4, u"Deleted"_s},
                                       {3, 4, u"Isidore"_s},
                                       {3, 4, u"Second"_s},
                                       {12, 31, u"Sylvestre"_s},
                                       {13, 1, u"Hors calendrier"_s},
                                       {QVariant(), QVariant(), u"Vide"_s},
                                   },
                                   {0});
    EXPECT_EQ(SaintOfDay(*saint, D(2008, 3, 4)), u"Isidore"_s);
    EXPECT_EQ(SaintOfDay(*saint, D(2008, 12, 31)), u"Sylvestre"_s);
    EXPECT_EQ(SaintOfDay(*saint, D(2008, 3, 5)), QString());
    EXPECT_EQ(SaintOfDay(*saint, QDate()), QString());
    const SaintCalendar saints(*saint);
    EXPECT_EQ(saints.saintOf(D(2008, 3, 4)), u"Isidore"_s);
    EXPECT_EQ(saints.saintOf(D(2008, 3, 5)), QString());
    EXPECT_EQ(saints.saintOf(QDate()), QString());
}

TEST(DeliveredSaints, EveryDayAndTodaysText) {
    velmora::testing::ProgramFolder program;
    store::Dataset saint(store::SchemaOf(TableId::Saint));
    saint.setDirectory(program.dataPath());
    saint.open();
    const HolidayCalendar france;

    EXPECT_EQ(SaintOfDay(saint, D(2008, 1, 2)), u"Basile"_s);
    EXPECT_EQ(SaintOfDay(saint, D(2008, 2, 29)), u"Auguste"_s);
    EXPECT_EQ(TodaySaintText(saint, france, D(2008, 1, 3)), S(u"Geneviève"));
    EXPECT_EQ(TodaySaintText(saint, france, D(2008, 7, 14)), S(u"Fête Nationale"));
    EXPECT_EQ(TodaySaintText(saint, france, D(2008, 5, 1)), S(u"Fête du Travail / Ascension"));

    const SaintCalendar saints(saint);
    for (QDate day = D(2008, 1, 1); day.year() == 2008; day = day.addDays(1)) {
        const QString name = SaintOfDay(saint, day);
        ASSERT_FALSE(name.isEmpty()) << day.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(saints.saintOf(day), name);
    }
}

}  // namespace
}  // namespace velmora::calendar
