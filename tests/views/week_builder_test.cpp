#include "views/logic/week_builder.h"

#include <gtest/gtest.h>

#include "platform/images/image_list.h"
#include "views/calendar_fixture.h"
#include "views/logic/calendar_paint.h"
#include "views/logic/item_codes.h"

namespace velmora::views {
namespace {

using testing::CalendarTables;

QString S(const char16_t* text) { return QString::fromUtf16(text); }

class WeekBuilderTest : public ::testing::Test {
protected:
    WeekView build(QDate reference, QDate clockToday = QDate(2000, 1, 1)) {
        return BuildWeek(t.db, t.holidays, reference, clockToday);
    }
    CalendarTables t;
};

// The week of the new year, whole: heading, the holiday, feasts dated on
// both sides of 1 January, lessons, a weekly event, tasks with and without
// hours, and the clock's day.
TEST_F(WeekBuilderTest, WeekAcrossTheNewYear) {
    t.feast(2, S(u"janvier"), S(u"Anniversaire Paul"));
    t.feast(30, S(u"décembre"), S(u"Anniversaire Léa"));
    t.feast(3, S(u"janvier"), S(u"Mariage"), 2010);  // another year only
    t.periodic(S(u"Chaque mercredi"), S(u"Piscine"));
    t.periodic(S(u"Dernier jour du mois"), S(u"Relevé"));
    t.lesson(S(u"Maths"), "08h00", "09h00", 1);
    t.lesson(S(u"Anglais"), "10h00", "11h00", 4);  // 1 January: no lesson
    t.task(QDate(), "", "", "1", S(u"sans date"));
    t.task(QDate(2009, 1, 2), "14h00", "15h30", "0", S(u"Exposé"));
    t.task(QDate(2009, 1, 2), "", "", "4", S(u"Lettre"));
    t.task(QDate(2009, 1, 5), "", "", "1", S(u"semaine suivante"));

    const WeekView week = build(QDate(2008, 12, 31), QDate(2009, 1, 2));
    EXPECT_EQ(week.monday, QDate(2008, 12, 29));
    EXPECT_EQ(week.heading,
              S(u"Semaine n°1 -  du lundi 29 décembre 2008 au dimanche 4 janvier 2009"));
    const std::array<QStringList, 7> expected = {
        QStringList{S(u"090000Lundi 29 décembre"), S(u"69000008h00-09h00 Maths")},
        QStringList{S(u"090000Mardi 30 décembre"), S(u"150002 Anniversaire Léa")},
        QStringList{S(u"090000Mercredi 31 décembre"), S(u"290001Piscine"), S(u"290002Relevé")},
        QStringList{S(u"090000Jeudi 1 janvier - Jour de l'an")},
        QStringList{S(u"090000Vendredi 2 janvier- Aujourd'hui"), S(u"150001 Anniversaire Paul"),
                    S(u"50000214h à 15h30 Exposé"), S(u"340003Lettre")},
        QStringList{S(u"090000Samedi 3 janvier")},
        QStringList{S(u"090000Dimanche 4 janvier")},
    };
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(week.items[i], expected[i]) << "LB" << i + 1;
    EXPECT_EQ(week.backgrounds[0], WeekWorkdayColor());
    EXPECT_EQ(week.backgrounds[3], WeekHolidayColor());
    EXPECT_EQ(week.backgrounds[4], WeekTodayColor());
    EXPECT_EQ(week.backgrounds[5], WeekWeekendColor());
    EXPECT_EQ(week.backgrounds[6], WeekWeekendColor());
}

TEST_F(WeekBuilderTest, HolidayThatIsTodayShowsItsNameThenToday) {
    const WeekView week = build(QDate(2026, 7, 15), QDate(2026, 7, 14));
    EXPECT_EQ(week.items[1].value(0), S(u"090000Mardi 14 juillet - Fête Nationale- Aujourd'hui"));
    EXPECT_EQ(week.backgrounds[1], WeekTodayColor());
    // The reference day itself is not marked.
    EXPECT_EQ(week.items[2].value(0), S(u"090000Mercredi 15 juillet"));
}

TEST_F(WeekBuilderTest, TwoHolidaysOnOneDayShowBothNames) {
    // 1 May 2008 was both "Fête du Travail" and "Ascension".
    const WeekView week = build(QDate(2008, 5, 1));
    EXPECT_EQ(week.items[3].value(0), S(u"090000Jeudi 1 mai - Fête du Travail / Ascension"));
}

TEST_F(WeekBuilderTest, LessonsFollowSchoolHolidaysAndPublicHolidays) {
    t.lesson(S(u"Sport"), "08h00", "10h00", 6);
    t.lesson(S(u"Histoire"), "14h00", "15h00", 1);
    t.schoolHoliday(QDate(2026, 2, 9), QDate(2026, 2, 14), S(u"Hiver"));
    struct Case {
        const char* name;
        QDate reference;
        bool saturday;
        bool monday;
    } cases[] = {
        {"holiday ending on Saturday", QDate(2026, 2, 11), false, false},
        {"normal week", QDate(2026, 2, 18), true, true},
        {"Easter Monday", QDate(2026, 4, 8), true, false},
    };
    for (const Case& c : cases) {
        const WeekView week = build(c.reference);
        EXPECT_EQ(week.items[5].contains(S(u"69000008h00-10h00 Sport")), c.saturday) << c.name;
        EXPECT_EQ(week.items[0].contains(S(u"69000014h00-15h00 Histoire")), c.monday) << c.name;
        EXPECT_EQ(week.items[6].size(), 1) << c.name;  // Sunday: the heading only
    }
}

TEST_F(WeekBuilderTest, PeriodicRulesShowOnTheirDaysOnly) {
    t.periodic(S(u"chaque MERCREDI"), S(u"Piscine"));
    t.periodic(S(u"Dernier jour ouvré du mois"), S(u"Paie"));
    t.periodic(S(u"Chaque Nième jour du mois"), S(u"Loyer"), 31);
    t.periodic(S(u"Tous les jours"), S(u"jamais"));
    // August 2008: the last working day is Friday 29, the 31st a Sunday.
    const WeekView last = build(QDate(2008, 8, 27));
    EXPECT_EQ(last.items[2].mid(1), QStringList{S(u"290001Piscine")});
    EXPECT_EQ(last.items[4].mid(1), QStringList{S(u"290002Paie")});
    EXPECT_EQ(last.items[6].mid(1), QStringList{S(u"290003Loyer")});
    const WeekView earlier = build(QDate(2008, 8, 20));
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(earlier.items[i].size(), i == 2 ? 2 : 1) << i;
}

TEST_F(WeekBuilderTest, TasksKeepTableOrderAndTheirTimeTexts) {
    t.task(QDate(2026, 3, 16), "10h00", "10h00", "2", S(u"plus tard"));
    t.task(QDate(2026, 3, 16), "09h15", "09h15", "3", S(u"alarme"));
    t.task(QDate(2026, 3, 16), "08h00", "", "1", S(u"sans fin"));
    const WeekView week = build(QDate(2026, 3, 16));
    EXPECT_EQ(week.items[0].mid(1),
              (QStringList{S(u"52000110h plus tard"), S(u"530002 9h15 alarme"),
                           S(u"510003 8h à  sans fin")}));
}

// Monday 26 January to Sunday 1 February 2026: items on the first and the
// last day of the week, at the first and the last quarter of the day, and
// on the days just outside, whichever day of the week is the reference.
TEST_F(WeekBuilderTest, BothEndsOfTheWeekAndNothingPast) {
    const QDate monday(2026, 1, 26), sunday(2026, 2, 1);
    t.task(monday.addDays(-1), "23h45", "24h00", "1", S(u"dimanche d'avant"));
    t.task(monday, "00h00", "00h15", "1", S(u"lundi minuit"));
    t.task(sunday, "23h45", "24h00", "2", S(u"dimanche soir"));
    t.task(sunday, "", "", "0", S(u"dimanche sans heure"));
    t.task(sunday.addDays(1), "00h00", "00h15", "1", S(u"lundi d'après"));
    t.feast(25, S(u"janvier"), S(u"veille"));
    t.feast(26, S(u"janvier"), S(u"premier jour"));
    t.feast(1, S(u"février"), S(u"dernier jour"));
    t.feast(2, S(u"février"), S(u"lendemain"));
    t.periodic(S(u"Chaque dimanche"), S(u"Marché"));
    t.periodic(S(u"Chaque lundi"), S(u"Piscine"));
    t.periodic(S(u"Premier jour du mois"), S(u"Loyer"));
    t.lesson(S(u"Maths"), "00h00", "00h15", 1);

    for (QDate reference : {monday, QDate(2026, 1, 28), sunday}) {
        SCOPED_TRACE(reference.toString(Qt::ISODate).toStdString());
        const WeekView week = build(reference);
        EXPECT_EQ(week.monday, monday);
        EXPECT_EQ(week.heading,
                  S(u"Semaine n°5 -  du lundi 26 janvier 2026 au dimanche 1 février 2026"));
        EXPECT_EQ(week.items[0],
                  (QStringList{S(u"090000Lundi 26 janvier"), S(u"69000000h00-00h15 Maths"),
                               S(u"150002 premier jour"), S(u"290002Piscine"),
                               S(u"510002 0h à  0h15 lundi minuit")}));
        EXPECT_EQ(
            week.items[6],
            (QStringList{S(u"090000Dimanche 1 février"), S(u"150003 dernier jour"),
                         S(u"290001Marché"), S(u"290003Loyer"),
                         S(u"52000323h45 à 24h dimanche soir"), S(u"300004dimanche sans heure")}));
        for (size_t i = 1; i < 6; ++i) EXPECT_EQ(week.items[i].size(), 1) << "LB" << i + 1;
    }
}

// A student's real week: hundreds of tasks on one day, typed in no order of
// hours, stay in the table's order on every day, Sunday included.
TEST_F(WeekBuilderTest, HundredsOfTasksOfADayKeepTheTableOrder) {
    const QDate days[3] = {QDate(2026, 3, 22), QDate(2026, 3, 16), QDate(2026, 3, 23)};
    const char* hours[3] = {"16h00", "08h00", ""};
    for (int i = 0; i < 450; ++i)
        t.task(days[i % 3], hours[i % 3 ? 1 : (i / 3) % 2 * 2], "", "1", QString::number(i + 1));
    const WeekView week = build(QDate(2026, 3, 18));
    for (size_t day : {size_t(0), size_t(6)}) {
        SCOPED_TRACE(day);
        const QStringList items = week.items[day].mid(1);
        ASSERT_EQ(items.size(), 150);
        int last = 0;
        for (const QString& item : items) {
            const int number = ItemRecordNumber(item);
            EXPECT_EQ(ItemText(item).section(u' ', -1).toInt(), number) << item.toStdString();
            EXPECT_GT(number, last) << "table order lost at " << item.toStdString();
            last = number;
        }
    }
}

// What the drawing reads from each kind of item.
TEST(WeekItemLook, ColoursAndPicturesByCode) {
    struct Case {
        const char16_t* item;
        QColor color;
        int image;
    } cases[] = {
        {u"090000Lundi 1 mars", Qt::black, -1},
        {u"690000 08h00-09h00 Maths", Qt::black, -1},
        {u"150003 Anniversaire", FeastTextColor(), kImgCake},
        {u"290004Piscine", PeriodicTextColor(), -1},
        {u"500005 9h Urgent", UrgentTextColor(), kImgRed},
        {u"310006Normal", Qt::black, kImgAmber},
        {u"320006Peu", Qt::black, kImgGreen},
        {u"330006Alarme", Qt::black, kImgAlarm},
        {u"540007 9h Fait", Qt::black, kImgDone},
    };
    for (const Case& c : cases) {
        const QString item = QString::fromUtf16(c.item);
        EXPECT_EQ(WeekItemTextColor(item), c.color) << item.toStdString();
        EXPECT_EQ(WeekItemImage(item), c.image) << item.toStdString();
    }
    EXPECT_EQ(ItemRecordNumber(S(u"540007 9h Fait")), 7);
    EXPECT_EQ(ItemCode(u'3', u'1', 42), S(u"310042"));
    EXPECT_EQ(ItemCode(u'3', u'1', 9999), S(u"319999"));
    // A number that does not fit names no record rather than another one.
    EXPECT_EQ(ItemCode(u'3', u'1', 10000), S(u"310000"));
    EXPECT_EQ(ItemRecordNumber(ItemCode(u'3', u'1', 12345)), 0);
    EXPECT_EQ(ItemText(S(u"540007 9h Fait")), S(u" 9h Fait"));
}

}  // namespace
}  // namespace velmora::views
