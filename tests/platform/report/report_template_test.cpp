// The template reader: what it accepts, and the file and line it names on
// everything else.

#include "platform/report/report_template.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/error.h"

namespace velmora::report {
namespace {

TEST(ReportTemplate, ReadsPageBandsAndObjects) {
    const ReportTemplate t = ParseTemplate(QByteArrayLiteral(R"(velmora-report 1
# a comment
page size=A4 orientation=landscape margins=5,6,7,8
band data height=12.5 breakafter
text x=1 y=2 w=30 h=4 font="DejaVu Sans" size=12 bold italic align=right valign=middle color=#102030 fill=#ffffff frame=0.2 | Un « texte »\nsur deux lignes \| \\
picture x=0 y=0 w=10 h=10 | [Picture]
)"),
                                           QStringLiteral("/x/RepBook.frf"));
    EXPECT_EQ(t.name, u"RepBook"_qs);
    EXPECT_EQ(t.pageSize, QSizeF(297, 210));
    EXPECT_EQ(t.marginLeft, 5);
    EXPECT_EQ(t.marginBottom, 8);
    ASSERT_EQ(t.bands.size(), 1u);
    const Band& b = t.bands[0];
    EXPECT_EQ(b.kind, BandKind::MasterData);
    EXPECT_EQ(b.height, 12.5);
    EXPECT_TRUE(b.breakAfter);
    ASSERT_EQ(b.objects.size(), 2u);
    const ReportObject& o = b.objects[0];
    EXPECT_EQ(o.rect, QRectF(1, 2, 30, 4));
    EXPECT_EQ(o.style.family, u"DejaVu Sans"_qs);
    EXPECT_TRUE(o.style.bold && o.style.italic && !o.style.underline);
    EXPECT_EQ(o.style.align, int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(o.style.color, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(o.lines, (QStringList{u"Un « texte »"_qs, u"sur deux lignes | \\"_qs}));
    EXPECT_EQ(b.objects[1].kind, ObjectKind::Picture);
    EXPECT_EQ(b.objects[1].lines, QStringList{u"[Picture]"_qs});
}

struct BadCase {
    const char* name;
    const char* text;
    int line;
    const char16_t* why;  // part of the message
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

const BadCase kBad[] = {
    {"Empty", "", 1, u"velmora-report"},
    {"NoHeader", "band data height=5\n", 1, u"velmora-report"},
    {"FutureVersion", "velmora-report 2\n", 1, u"version 2"},
    {"UnknownKeyword", "velmora-report 1\nband data height=5\nbarcode x=0 y=0 w=1 h=1\n", 3,
     u"barcode"},
    {"ObjectOutsideBand", "velmora-report 1\ntext x=0 y=0 w=1 h=1 | a\n", 2, u"hors"},
    {"UnknownBand", "velmora-report 1\nband detail height=5\n", 2, u"detail"},
    {"TwoDataBands", "velmora-report 1\nband data height=5\nband data height=5\n", 3, u"double"},
    {"MissingHeight", "velmora-report 1\nband data\n", 2, u"height"},
    {"NegativeWidth", "velmora-report 1\nband data height=5\ntext x=0 y=0 w=-1 h=1\n", 3, u"w"},
    {"HugeNumber", "velmora-report 1\nband data height=1e400\n", 2, u"height"},
    {"NotANumber", "velmora-report 1\nband data height=abc\n", 2, u"abc"},
    {"UnknownAttribute", "velmora-report 1\nband data height=5\ntext x=0 y=0 w=1 h=1 blink\n", 3,
     u"blink"},
    {"RepeatedAttribute", "velmora-report 1\nband data height=5 height=6\n", 2, u"répété"},
    {"UnclosedQuote", "velmora-report 1\nband data height=5\ntext x=0 y=0 w=1 h=1 font=\"Ar\n", 3,
     u"guillemet"},
    {"BadColour", "velmora-report 1\nband data height=5\nrect x=0 y=0 w=1 h=1 fill=red\n", 3,
     u"couleur"},
    {"BadShape", "velmora-report 1\nband data height=5\nshape x=0 y=0 w=1 h=1 kind=blob\n", 3,
     u"blob"},
    {"RichTextWithoutField", "velmora-report 1\nband data height=5\nrichtext x=0 y=0 w=1 h=1\n", 3,
     u"field"},
    {"MarginsCoverPage", "velmora-report 1\npage margins=100,0,100,0 width=150\n", 2, u"marges"},
    {"PageAfterBands", "velmora-report 1\nband data height=5\npage size=A4\n", 3, u"page"},
    {"HeaderAndFooterFillPage",
     "velmora-report 1\nband pageheader height=150\nband pagefooter height=150\n", 3, u"place"},
    {"BreakAfterOnTitle", "velmora-report 1\nband title height=5 breakafter\n", 2, u"breakafter"},
    {"NotUtf8", "velmora-report 1\nband data height=5\ntext x=0 y=0 w=1 h=1 | \xe9t\xe9\n", 3,
     u"UTF-8"},
    {"TruncatedMidLine", "velmora-report 1\nband data height=5\ntext x=0 y=0 w=", 3, u"pour w"},
};

class BadTemplate : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadTemplate, IsRefusedNamingFileAndLine) {
    const BadCase& c = GetParam();
    try {
        ParseTemplate(QByteArray(c.text), QStringLiteral("data/RepBook.frf"));
        FAIL() << "accepted";
    } catch (const Error& e) {
        const QString expected =
            QStringLiteral("Modèle d'impression data/RepBook.frf, ligne %1 : ").arg(c.line);
        EXPECT_TRUE(e.message().startsWith(expected)) << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromUtf16(c.why))) << e.what();
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, BadTemplate, ::testing::ValuesIn(kBad),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ReportTemplate, FileThatCannotBeReadIsNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RepAchats.frf"));
    try {
        LoadTemplate(path);
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(kMaxTemplateBytes + 1, '#'));
    f.close();
    EXPECT_THROW(LoadTemplate(path), Error);
}

}  // namespace
}  // namespace velmora::report
