// The engine on small templates: bands, expressions, page breaks, callbacks.

#include "platform/report/report_engine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "common/error.h"

namespace velmora::report {
namespace {

// A data set of n records with a field NUM ("1".."n").
class Numbers : public DataSource {
public:
    explicit Numbers(int n) : n_(n) {}
    void first() override { i_ = 1; }
    void next() override { ++i_; }
    bool eof() const override { return i_ > n_; }
    std::optional<QString> field(const QString& name) const override {
        if (name == u"NUM") return QString::number(i_);
        return std::nullopt;
    }

private:
    int n_;
    int i_ = 0;
};

ReportTemplate Parse(const char* text) {
    return ParseTemplate(QByteArray(text), QStringLiteral("t.frf"));
}

std::vector<QString> Texts(const PreparedPage& page) {
    std::vector<QString> out;
    for (const Item& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item)) out.push_back(t->text);
    return out;
}

const char* kBanded = R"(velmora-report 1
page size=A4 margins=10,10,10,10
band title height=20
text x=0 y=0 w=100 h=10 | Titre
band pageheader height=10
text x=0 y=0 w=100 h=10 | En-tête [PAGE#]
band data height=50
text x=0 y=0 w=100 h=10 | Ligne [NUM]
band pagefooter height=10
text x=0 y=0 w=100 h=10 | Page [PAGE#] / [TOTALPAGES]
band summary height=20
text x=0 y=0 w=100 h=10 | Fin
)";

TEST(ReportEngine, BandsFillPagesInOrderAndBreakWhenFull) {
    const ReportTemplate t = Parse(kBanded);
    Numbers data(6);
    const PreparedReport r = Prepare(t, &data, {});
    // Usable height 277: header 10, footer 10, so 257 per page; the title
    // takes 20 on page 1: four data bands there (20+200 <= 257), two on page 2.
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(Texts(r.pages[0]),
              (std::vector<QString>{u"En-tête 1"_qs, u"Titre"_qs, u"Ligne 1"_qs, u"Ligne 2"_qs,
                                    u"Ligne 3"_qs, u"Ligne 4"_qs, u"Page 1 / 2"_qs}));
    EXPECT_EQ(Texts(r.pages[1]),
              (std::vector<QString>{u"En-tête 2"_qs, u"Ligne 5"_qs, u"Ligne 6"_qs, u"Fin"_qs,
                                    u"Page 2 / 2"_qs}));
    // The footer sits at the foot of the page, the header at the top margin.
    const auto& footer = std::get<TextItem>(r.pages[1].items.back());
    EXPECT_DOUBLE_EQ(footer.rect.top(), 297 - 10 - 10);
    EXPECT_DOUBLE_EQ(std::get<TextItem>(r.pages[1].items.front()).rect.top(), 10);
    EXPECT_DOUBLE_EQ(std::get<TextItem>(r.pages[1].items[1]).rect.top(), 20);
}

TEST(ReportEngine, BreakAfterPutsEachRecordOnItsOwnPage) {
    const ReportTemplate t =
        Parse("velmora-report 1\nband data height=10 breakafter\ntext x=0 y=0 w=10 h=10 | [NUM]\n");
    Numbers data(3);
    const PreparedReport r = Prepare(t, &data, {});
    ASSERT_EQ(r.pages.size(), 3u);
    EXPECT_EQ(Texts(r.pages[2]), std::vector<QString>{u"3"_qs});
}

TEST(ReportEngine, EmptyDataSetGivesOnePageWithTitleAndSummary) {
    const ReportTemplate t = Parse(kBanded);
    Numbers data(0);
    const PreparedReport r = Prepare(t, &data, {});
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(Texts(r.pages[0]),
              (std::vector<QString>{u"En-tête 1"_qs, u"Titre"_qs, u"Fin"_qs, u"Page 1 / 1"_qs}));
}

TEST(ReportEngine, CallbacksRunInOrderAndEnterRectChangesOneBandOnly) {
    const ReportTemplate t = Parse(R"(velmora-report 1
band data height=10
text x=0 y=0 w=50 h=5 | [NUM]: [var] [NUM2] [[x] [unclosed
picture x=60 y=0 w=5 h=5 | [Picture]
)");
    std::vector<QString> calls;
    ReportCallbacks cb;
    cb.beginDoc = [&] { calls.push_back(u"begin"_qs); };
    cb.getValue = [&](const QString& name) -> std::optional<QString> {
        calls.push_back(u"get "_qs + name);
        if (name == u"var") return u"V"_qs;
        return std::nullopt;
    };
    int n = 0;
    cb.enterRect = [&](ReportObject& o) {
        calls.push_back(u"enter "_qs + o.lines.value(0));
        // A picture only for the first record: the second must not keep it.
        if (o.kind == ObjectKind::Picture && n++ == 0) {
            o.picture = QImage(4, 4, QImage::Format_RGB32);
            o.picture.fill(Qt::red);
        }
    };
    Numbers data(2);
    const PreparedReport r = Prepare(t, &data, cb);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(Texts(r.pages[0]),
              (std::vector<QString>{u"1: V  [x] [unclosed"_qs, u"2: V  [x] [unclosed"_qs}));
    EXPECT_FALSE(std::get<ImageItem>(r.pages[0].items[1]).image.isNull());
    EXPECT_TRUE(std::get<ImageItem>(r.pages[0].items[3]).image.isNull());
    EXPECT_EQ(calls.front(), u"begin"_qs);
    EXPECT_EQ(calls[1], u"enter [NUM]: [var] [NUM2] [[x] [unclosed"_qs);
    EXPECT_EQ(calls[2], u"get var"_qs);  // fields do not reach the callback
    EXPECT_EQ(calls[3], u"get NUM2"_qs);
    EXPECT_EQ(calls[4], u"enter [Picture]"_qs);
}

TEST(ReportEngine, UserDataSetDrivesTheBands) {
    const ReportTemplate t =
        Parse("velmora-report 1\nband data height=5\ntext x=0 y=0 w=5 h=5 | [row]\n");
    int row = -1;
    UserDataSource data;
    data.onFirst = [&] { row = 0; };
    data.onNext = [&] { ++row; };
    data.onCheckEof = [&] { return row >= 3; };
    ReportCallbacks cb;
    cb.getValue = [&](const QString&) -> std::optional<QString> { return QString::number(row); };
    const PreparedReport r = Prepare(t, &data, cb);
    EXPECT_EQ(Texts(r.pages[0]), (std::vector<QString>{u"0"_qs, u"1"_qs, u"2"_qs}));
}

TEST(ReportEngine, RunawayDataSetIsStoppedWithAMessage) {
    const ReportTemplate t = Parse("velmora-report 1\nband data height=100\n");
    UserDataSource endless;
    endless.onCheckEof = [] { return false; };
    try {
        Prepare(t, &endless, {});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(u"pages"_qs)) << e.what();
    }
}

TEST(ReportEngine, ObjectsBecomeTheirItems) {
    const ReportTemplate t = Parse(R"(velmora-report 1
band title height=40
line x=0 y=0 w=100 h=0 pen=0.5 color=#ff0000
rect x=0 y=5 w=10 h=10 fill=#00ff00
roundrect x=20 y=5 w=10 h=10 radius=2
shape x=40 y=5 w=10 h=10 kind=star
richtext x=0 y=20 w=50 h=20 field=NOTES
)");
    class Notes : public DataSource {
        void first() override {}
        void next() override {}
        bool eof() const override { return true; }
        std::optional<QString> field(const QString& n) const override {
            return n == u"NOTES" ? std::optional<QString>(u"{\\rtf1 \\b gras}"_qs) : std::nullopt;
        }
    } notes;
    const PreparedReport r = Prepare(t, &notes, {});
    const auto& items = r.pages[0].items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(std::get<LineItem>(items[0]).line, QLineF(10, 10, 110, 10));
    EXPECT_EQ(std::get<LineItem>(items[0]).color, QColor(255, 0, 0));
    EXPECT_EQ(std::get<BoxItem>(items[1]).fill, QColor(0, 255, 0));
    EXPECT_EQ(std::get<BoxItem>(items[2]).kind, BoxKind::RoundRect);
    EXPECT_EQ(std::get<BoxItem>(items[3]).kind, BoxKind::Star);
    EXPECT_EQ(std::get<RichTextItem>(items[4]).memo, u"{\\rtf1 \\b gras}"_qs);

    // Every kind draws without trouble, the rich text with its own text.
    QImage image(420, 594, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawPage(p, r.pages[0], QRectF(0, 0, 420, 594));
    p.end();
    EXPECT_EQ(image.pixelColor(40, 20), QColor(255, 0, 0));  // the line
    EXPECT_EQ(image.pixelColor(30, 40), QColor(0, 255, 0));  // the filled rectangle
}

}  // namespace
}  // namespace velmora::report
