#include "records/logic/contact_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "store/store_fixture.h"

namespace velmora::records {
namespace {

TEST(ChooserTextTest, SortedAsText) {
    QStringList items = {
        QStringLiteral("2: Zoé Martin"), QStringLiteral("10: Anne Petit"),
        QStringLiteral("1: Paul Roux"),  QStringLiteral("21: élodie b"),
        QStringLiteral("3: A B"),        QStringLiteral("100: x y"),
    };
    std::sort(items.begin(), items.end(), TextLess);
    EXPECT_EQ(items, (QStringList{QStringLiteral("1: Paul Roux"), QStringLiteral("10: Anne Petit"),
                                  QStringLiteral("100: x y"), QStringLiteral("2: Zoé Martin"),
                                  QStringLiteral("21: élodie b"), QStringLiteral("3: A B")}));
    // Letters without regard to case or accents, the exact text last.
    EXPECT_TRUE(TextLess(QStringLiteral("élodie"), QStringLiteral("Emma")));
    EXPECT_TRUE(TextLess(QStringLiteral("emma"), QStringLiteral("Éric")));
    EXPECT_FALSE(TextLess(QStringLiteral("abc"), QStringLiteral("abc")));
    EXPECT_NE(TextLess(QStringLiteral("Abc"), QStringLiteral("abc")),
              TextLess(QStringLiteral("abc"), QStringLiteral("Abc")));
}

TEST(ChooserTextTest, ContactNumberOfATypedText) {
    const struct {
        const char* text;
        std::optional<int> number;
    } cases[] = {
        {"3: A B", 3}, {"12: ", 12},  {" 7 : x", 7}, {"Choisir", {}},        {": A", {}},
        {"a3: A", {}}, {"3 A B", {}}, {"", {}},      {"99999999999: A", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContactNumberOf(QString::fromUtf8(c.text)), c.number) << c.text;
}

class ChooserBookTest : public ::testing::Test, public store::StoreFixture {
protected:
    void add(const QString& first, const QString& last) {
        store::Dataset& book = db.book();
        book.setReadOnly(false);
        book.append();
        book.setValue(u"PRENOM", first);
        book.setValue(u"NOM", last);
        book.post();
        book.setReadOnly(true);
    }
};

TEST_F(ChooserBookTest, ItemsNumberContactsByTheirPlaceInTheFile) {
    db.ensureOpen(store::TableId::Book);
    for (int i = 1; i <= 11; ++i) add(QStringLiteral("P%1").arg(i), QStringLiteral("N%1").arg(i));
    store::Dataset& book = db.book();
    // Deleting contact 2 leaves the others their numbers.
    ASSERT_TRUE(MoveToContact(book, 2));
    book.setReadOnly(false);
    book.deleteRecord();
    book.setReadOnly(true);
    ASSERT_TRUE(MoveToContact(book, 10));
    EXPECT_EQ(ContactNumber(book), 10);
    EXPECT_EQ(book.text(u"PRENOM"), QStringLiteral("P10"));
    EXPECT_FALSE(MoveToContact(book, 2));
    EXPECT_EQ(ContactNumber(book), 10);
    const Chooser c = BuildChooser(book);
    EXPECT_EQ(c.current, QStringLiteral("10: P10 N10"));
    EXPECT_EQ(c.items, (QStringList{QStringLiteral("1: P1 N1"), QStringLiteral("10: P10 N10"),
                                    QStringLiteral("11: P11 N11"), QStringLiteral("3: P3 N3"),
                                    QStringLiteral("4: P4 N4"), QStringLiteral("5: P5 N5"),
                                    QStringLiteral("6: P6 N6"), QStringLiteral("7: P7 N7"),
                                    QStringLiteral("8: P8 N8"), QStringLiteral("9: P9 N9")}));
    EXPECT_EQ(ContactNumber(book), 10);  // the build moved nothing
}

}  // namespace
}  // namespace velmora::records
