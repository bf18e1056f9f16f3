// The address book and the events pages on large tables, in the real main
// window built offscreen: the chooser rebuilt over 2 000 contacts, a move to
// a contact with a 200-paragraph note and a photo, and the calendar refresh
// with the Today page's purchases over 500 feasts, 50 periodic events and
// 200 purchases.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "app/ui/main_window.h"
#include "calendar/calendar_texts.h"
#include "common/clock.h"
#include "platform/dbf/dbf_table.h"
#include "platform/richtext/rtf.h"
#include "records/logic/contact_chooser.h"
#include "records/ui/book_page.h"
#include "records/ui/photo_picture_widget.h"
#include "store/database.h"
#include "store/french.h"

namespace {

using namespace velmora;

QString LongNote() {
    QTextDocument doc;
    QTextCursor c(&doc);
    for (int i = 0; i < 200; ++i) {
        QTextCharFormat f;
        f.setFontWeight(i % 3 == 0 ? QFont::Bold : QFont::Normal);
        f.setFontItalic(i % 5 == 0);
        if (i > 0) c.insertBlock();
        c.insertText(QStringLiteral("Paragraphe %1 : rendez-vous, adresse, remarques sur le "
                                    "contact et www.exemple%1.fr pour la suite. ")
                         .arg(i),
                     f);
    }
    return richtext::WriteMemo(doc);
}

// A program folder: every table, 2 000 contacts (two with the long note and
// a 1600 × 1200 photo), 500 feasts, 50 periodic events, 200 purchases.
struct Folder {
    Folder() {
        data = dir.path() + QStringLiteral("/data/");
        const QString photos = dir.path() + QStringLiteral("/photos/");
        QDir().mkpath(data);
        QDir().mkpath(photos);
        for (const store::TableSchema& schema : store::Schemas())
            dbf::Table::create(data + schema.fileName, schema.fields);
        QImage placeholder(96, 96, QImage::Format_RGB32);
        placeholder.fill(Qt::lightGray);
        placeholder.save(photos + QStringLiteral("empty.jpg"), "JPG");
        QImage photo(1600, 1200, QImage::Format_RGB32);
        QPainter p(&photo);
        QLinearGradient g(0, 0, 1600, 1200);
        g.setColorAt(0, QColor(200, 120, 60));
        g.setColorAt(1, QColor(40, 90, 200));
        p.fillRect(photo.rect(), g);
        p.end();
        photo.save(photos + QStringLiteral("portrait.jpg"), "JPG", 90);

        store::Database db;
        db.setDataPath(data);
        db.ensureOpen(store::TableId::Book);
        store::Dataset& book = db.book();
        book.setReadOnly(false);
        const QString note = LongNote();
        for (int i = 0; i < 2000; ++i) {
            book.append();
            book.setValue(u"PRENOM", QStringLiteral("Prénom%1").arg(i));
            book.setValue(u"NOM", QStringLiteral("Nom%1").arg(i));
            book.setValue(u"VILLE", QStringLiteral("Lyon"));
            const bool rich = i == 0 || i == 1999;
            book.setValue(u"PHOTO",
                          rich ? QStringLiteral("portrait.jpg") : QStringLiteral("empty.jpg"));
            if (rich) book.setValue(u"NOTES", note);
            book.post();
        }
        book.setReadOnly(true);
        db.closeAll();

        auto fetes = dbf::Table::open(data + store::SchemaOf(store::TableId::Fetes).fileName);
        const int year = QDate::currentDate().year();
        for (int i = 0; i < 500; ++i)
            fetes->append({QString::number(1 + (i * 13) % 28), store::LongMonthName(1 + i % 12),
                           i % 10 == 0 ? QString::number(year) : QString(),
                           QStringLiteral("Anniversaire %1").arg(i), i % 10 == 0});
        auto periodic = dbf::Table::open(data + store::SchemaOf(store::TableId::Periodic).fileName);
        for (int i = 0; i < 50; ++i)
            periodic->append({QString::fromUtf16(calendar::texts::kPeriodicRules[i % 12]),
                              QStringLiteral("Evénement %1").arg(i),
                              i % 12 == 11 ? QVariant(1 + i % 31) : QVariant()});
        auto achats = dbf::Table::open(data + store::SchemaOf(store::TableId::Achats).fileName);
        for (int i = 0; i < 200; ++i) achats->append({QStringLiteral("Achat numéro %1").arg(i)});
    }
    QTemporaryDir dir;
    QString data;
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

struct Window {
    Window() : form(TheFolder().dir.path() + u'/', clock) {
        form.database().setDataPath(TheFolder().data);
        form.showPage(PageIndex::Book);
        book = form.findChild<records::BookPage*>();
    }
    Clock clock;
    TForm1 form;
    records::BookPage* book = nullptr;
};

void BM_ChooserBuild(benchmark::State& state) {
    store::Database db;
    db.setDataPath(TheFolder().data);
    db.ensureOpen(store::TableId::Book);
    for (auto _ : state) benchmark::DoNotOptimize(records::BuildChooser(db.book()).items.size());
}
BENCHMARK(BM_ChooserBuild)->Unit(benchmark::kMillisecond);

void BM_ChooserRebuildOnThePage(benchmark::State& state) {
    Window w;
    auto* chooser = w.form.findChild<QComboBox*>(QStringLiteral("ComboBoxBook"));
    for (auto _ : state) {
        w.book->DbfBookAfterOpen();
        benchmark::DoNotOptimize(chooser->count());
    }
    state.counters["items"] = chooser->count();
}
BENCHMARK(BM_ChooserRebuildOnThePage)->Unit(benchmark::kMillisecond);

// From one contact with the long note and the photo to the other: the
// bound edits, the note read from RTF and the photo decoded at its size.
void BM_OpenContactWithNoteAndPhoto(benchmark::State& state) {
    Window w;
    store::Dataset& book = w.form.database().book();
    QImage image(QSize(768, 472), QImage::Format_ARGB32_Premultiplied);
    bool last = false;
    for (auto _ : state) {
        records::MoveToContact(book, last ? 1 : 2000);
        last = !last;
        QPainter p(&image);
        w.form.page(PageIndex::Book)->render(&p);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_OpenContactWithNoteAndPhoto)->Unit(benchmark::kMillisecond);

void BM_OpenContactUnpainted(benchmark::State& state) {
    Window w;
    store::Dataset& book = w.form.database().book();
    bool last = false;
    for (auto _ : state) {
        records::MoveToContact(book, last ? 1 : 2000);
        last = !last;
    }
}
BENCHMARK(BM_OpenContactUnpainted)->Unit(benchmark::kMillisecond);

void BM_PaintContactPage(benchmark::State& state) {
    Window w;
    records::MoveToContact(w.form.database().book(), 1);
    QImage image(QSize(768, 472), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        w.form.page(PageIndex::Book)->render(&p);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_PaintContactPage)->Unit(benchmark::kMillisecond);

// The note alone in a plain text edit of the memo's size, read and painted:
// what the text layout costs without the page.
void BM_LayOutLongNote(benchmark::State& state) {
    const QString note = LongNote();
    QTextEdit edit;
    edit.resize(496, 230);
    QImage image(edit.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        richtext::ReadMemo(note, *edit.document());
        QPainter p(&image);
        edit.render(&p);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_LayOutLongNote)->Unit(benchmark::kMillisecond);

void BM_LayOutLongNoteOneEdit(benchmark::State& state) {
    const QString note = LongNote();
    QTextEdit edit;
    edit.resize(496, 230);
    QImage image(edit.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        edit.document()->clear();
        QTextCursor c(edit.document());
        c.beginEditBlock();
        richtext::ReadMemo(note, *edit.document());
        c.endEditBlock();
        QPainter p(&image);
        edit.render(&p);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_LayOutLongNoteOneEdit)->Unit(benchmark::kMillisecond);

// The two costly parts of that move alone.
void BM_ReadLongNote(benchmark::State& state) {
    const QString note = LongNote();
    for (auto _ : state) {
        QTextDocument doc;
        richtext::ReadMemo(note, doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
}
BENCHMARK(BM_ReadLongNote)->Unit(benchmark::kMillisecond);

void BM_ShowPhoto(benchmark::State& state) {
    records::PhotoPicture picture;
    picture.resize(156, 176);
    const QString file = TheFolder().dir.path() + QStringLiteral("/photos/portrait.jpg");
    for (auto _ : state) {
        picture.showFile(file);
        benchmark::DoNotOptimize(picture.hasPicture());
    }
}
BENCHMARK(BM_ShowPhoto)->Unit(benchmark::kMillisecond);

// The calendar refresh a purchase's "Valider" runs, with the Today page's
// purchases shown, and the Today page painted.
void BM_TodayRefreshAfterAPurchase(benchmark::State& state) {
    Window w;
    w.form.showPage(PageIndex::Today);
    if (auto* toBuy = w.form.findChild<QPushButton*>(QStringLiteral("BtnToBuy"))) toBuy->click();
    QImage image(QSize(768, 472), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.form.calendarRefresh();
        QPainter p(&image);
        w.form.page(PageIndex::Today)->render(&p);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_TodayRefreshAfterAPurchase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
