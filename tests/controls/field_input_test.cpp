#include "controls/field_input.h"

#include <gtest/gtest.h>

#include "controls/link_finder.h"
#include "controls/stored_values.h"
#include "dataaware_fixture.h"

namespace velmora::dataaware {
namespace {

struct DateCase {
    const char* name;
    const char* typed;
    bool yearOptional;
    QDate expected;  // null: refused
};

TEST(ParseDateInput, TakesFrenchDaysWithShortAndOmittedYears) {
    const QDate today(2026, 12, 24);
    const DateCase cases[] = {
        {"full", "14/07/2008", false, QDate(2008, 7, 14)},
        {"one digit parts", "1/2/2010", false, QDate(2010, 2, 1)},
        {"two-digit year is 20xx", "14/07/08", false, QDate(2008, 7, 14)},
        {"99 is 2099, not 1999", "01/01/99", false, QDate(2099, 1, 1)},
        {"dots and dashes", "14.07-2008", false, QDate(2008, 7, 14)},
        {"blanks around", "  14/07/2008 ", false, QDate(2008, 7, 14)},
        {"omitted year means this year", "14/07", true, QDate(2026, 7, 14)},
        {"omitted year refused where not asked", "14/07", false, QDate()},
        {"no such day", "31/02/2008", false, QDate()},
        {"29 Feb without year in a common year", "29/02", true, QDate()},
        {"three-digit year", "14/07/200", false, QDate()},
        {"month 13", "01/13/2008", false, QDate()},
        {"letters", "14 juillet", true, QDate()},
        {"blank", "", true, QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDateInput(QString::fromUtf8(c.typed), today, c.yearOptional), c.expected)
            << c.name;
}

TEST(ParseNumberInput, TakesCommaOrPointAndRefusesTheRest) {
    EXPECT_EQ(ParseNumberInput(u"12,5"), 12.5);
    EXPECT_EQ(ParseNumberInput(u" -3.25 "), -3.25);
    EXPECT_EQ(ParseNumberInput(u""), std::nullopt);
    EXPECT_EQ(ParseNumberInput(u"12,5,1"), std::nullopt);
    EXPECT_EQ(ParseNumberInput(u"inf"), std::nullopt);
    EXPECT_EQ(ParseNumberInput(u"nan"), std::nullopt);
    EXPECT_EQ(ParseNumberInput(u"douze"), std::nullopt);
}

TEST(DisplayText, ShowsStoredValuesTheFrenchWay) {
    const dbf::FieldSpec note{QStringLiteral("NOTE"), dbf::FieldType::Numeric, 5, 2};
    const dbf::FieldSpec day{QStringLiteral("JOUR"), dbf::FieldType::Date, 8, 0};
    const dbf::FieldSpec count{QStringLiteral("N"), dbf::FieldType::Numeric, 2, 0};
    const dbf::FieldSpec text{QStringLiteral("T"), dbf::FieldType::Character, 10, 0};
    EXPECT_EQ(DisplayText(note, 12.5), QStringLiteral("12,50"));
    EXPECT_EQ(DisplayText(note, QVariant()), QString());
    EXPECT_EQ(DisplayText(count, 7), QStringLiteral("7"));
    EXPECT_EQ(DisplayText(day, QDate(2008, 7, 14)), QStringLiteral("14/07/2008"));
    EXPECT_EQ(DisplayText(day, QDate()), QString());
    EXPECT_EQ(DisplayText(text, QStringLiteral("abc   ")), QStringLiteral("abc"));
}

TEST(ValueFromInput, ConvertsCellTextToTheFieldTypeOrSaysWhy) {
    const QDate today(2026, 12, 24);
    const dbf::FieldSpec count{QStringLiteral("JOUR"), dbf::FieldType::Numeric, 2, 0};
    const dbf::FieldSpec day{QStringLiteral("D"), dbf::FieldType::Date, 8, 0};
    EXPECT_EQ(ValueFromInput(count, QStringLiteral("14"), today).value.toLongLong(), 14);
    EXPECT_FALSE(ValueFromInput(count, QStringLiteral("1,5"), today).error.isEmpty());
    EXPECT_FALSE(ValueFromInput(count, QStringLiteral("x"), today).error.isEmpty());
    // Too big for any integer: handed on as it is, for the store to refuse as
    // too wide, never cast into a wrong small number.
    for (const char* huge : {"1e300", "-1e19", "99999999999999999999"}) {
        const InputValue big = ValueFromInput(count, QString::fromLatin1(huge), today);
        EXPECT_TRUE(big.error.isEmpty()) << huge;
        EXPECT_EQ(big.value.typeId(), QMetaType::Double) << huge;
    }
    const InputValue blank = ValueFromInput(count, QStringLiteral(" "), today);
    EXPECT_TRUE(blank.error.isEmpty());
    EXPECT_FALSE(blank.value.isValid());
    EXPECT_EQ(ValueFromInput(day, QStringLiteral("1/2/09"), today).value.toDate(),
              QDate(2009, 2, 1));
    EXPECT_TRUE(ValueFromInput(day, QStringLiteral("31/02/09"), today)
                    .error.contains(QStringLiteral("31/02/09")));
}

struct LinkCase {
    const char* name;
    const char* text;
    QStringList urls;
};

TEST(FindLinks, DetectsWebAndMailLinksAndNothingElse) {
    const LinkCase cases[] = {
        {"http", "voir http://a.fr/page ici", {QStringLiteral("http://a.fr/page")}},
        {"https, sentence dot dropped",
         "Site : https://b.fr/x?y=1.",
         {QStringLiteral("https://b.fr/x?y=1")}},
        {"www gets http", "www.exemple.fr", {QStringLiteral("http://www.exemple.fr")}},
        {"upper-case scheme", "HTTP://A.FR", {QStringLiteral("HTTP://A.FR")}},
        {"mailto", "mailto:jo@a.fr", {QStringLiteral("mailto:jo@a.fr")}},
        {"bare address",
         "écrire à jo.martin@lycee.fr.",
         {QStringLiteral("mailto:jo.martin@lycee.fr")}},
        {"brackets kept when opened",
         "(voir http://w.org/A_(b))",
         {QStringLiteral("http://w.org/A_(b)")}},
        {"two links",
         "www.a.fr et x@y.fr",
         {QStringLiteral("http://www.a.fr"), QStringLiteral("mailto:x@y.fr")}},
        {"address inside a url is the url", "http://u@h.fr/", {QStringLiteral("http://u@h.fr/")}},
        {"other schemes are not links", "file:///etc/passwd ftp://h.fr javascript:alert(1)", {}},
        {"www inside a word", "awww.b.fr", {}},
        {"scheme alone", "http:// et www.", {}},
    };
    for (const auto& c : cases) {
        QStringList got;
        for (const TextLink& l : FindLinks(QString::fromUtf8(c.text))) got << l.url;
        EXPECT_EQ(got, c.urls) << c.name;
    }
}

TEST(FindLinks, GivesPositionsForClicks) {
    const QString text = QStringLiteral("ab www.c.fr d");
    const auto links = FindLinks(text);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].start, 3);
    EXPECT_EQ(links[0].length, 8);
    EXPECT_EQ(LinkAt(links, 2), nullptr);
    EXPECT_NE(LinkAt(links, 3), nullptr);
    EXPECT_NE(LinkAt(links, 10), nullptr);
    EXPECT_EQ(LinkAt(links, 11), nullptr);
}

TEST(StoredValues, MapsItemsToValuesWithABlankItemPastThem) {
    const StoredValues map{
        {QStringLiteral("Chaque lundi"), QStringLiteral("Premier jour"), QStringLiteral(" ")},
        {QStringLiteral("Chaque lundi"), QStringLiteral("Premier jour")}};
    EXPECT_EQ(map.indexOfValue(QStringLiteral("Premier jour")), 1);
    EXPECT_EQ(map.indexOfValue(QStringLiteral("chaque LUNDI")), 0);  // readers ignore case
    EXPECT_EQ(map.indexOfValue(QString()), 2);                       // the blank item
    EXPECT_EQ(map.indexOfValue(QStringLiteral("inconnu")), -1);
    EXPECT_EQ(map.valueOf(1), QStringLiteral("Premier jour"));
    EXPECT_EQ(map.valueOf(2), QString());
    EXPECT_EQ(map.valueOf(-1), QString());
    const StoredValues noBlank{{QStringLiteral("a")}, {QStringLiteral("a")}};
    EXPECT_EQ(noBlank.indexOfValue(QString()), -1);
}

}  // namespace
}  // namespace velmora::dataaware
