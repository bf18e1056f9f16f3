// Pictures of the address book and the events pages with a student's
// records, for a look by eye (build/screenshots/), and the layout checked:
// every visible control inside its parent, its text not cut, clear of its
// visible siblings.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "app/ui/main_window.h"
#include "calendar/calendar_texts.h"
#include "common/clock.h"
#include "platform/richtext/rtf.h"
#include "records/ui/book_page.h"
#include "store/database.h"
#include "support/data_folder.h"
#include "support/layout_problems.h"

namespace velmora::testing {
namespace {

QString Notes() {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Correspondante d'allemand"), bold);
    c.insertBlock();
    c.insertText(QStringLiteral("Anniversaire le 12 mai, aime la musique et le tennis."),
                 QTextCharFormat());
    c.insertBlock();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.insertText(QStringLiteral("Photos du voyage : https://www.exemple.fr/album"));
    return richtext::WriteMemo(doc);
}

class ScreenshotsRecords : public ::testing::Test {
protected:
    void SetUp() override {
        clock.setFixed(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        form = std::make_unique<TForm1>(folder.path(), clock);
        form->setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        form->setQuitHandler([] {});
        fill();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->FormActivate();
    }
    static void add(store::Dataset& t, const QList<std::pair<QString, QVariant>>& values) {
        t.setReadOnly(false);
        t.append();
        for (const auto& [f, v] : values) t.setValue(f, v);
        t.post();
        t.setReadOnly(true);
    }
    void fill() {
        QImage portrait(300, 400, QImage::Format_RGB32);
        QPainter p(&portrait);
        QLinearGradient g(0, 0, 0, 400);
        g.setColorAt(0, QColor(170, 210, 240));
        g.setColorAt(1, QColor(60, 110, 170));
        p.fillRect(portrait.rect(), g);
        p.setBrush(QColor(240, 200, 170));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(95, 70, 110, 140));
        p.setBrush(QColor(80, 60, 50));
        p.drawRect(QRect(60, 230, 180, 170));
        p.end();
        portrait.save(folder.file(QStringLiteral("photos/lea.jpg")), "JPG");

        store::Database& db = form->database();
        for (auto id : {store::TableId::Book, store::TableId::Fetes, store::TableId::Periodic,
                        store::TableId::Achats, store::TableId::Prets})
            db.ensureOpen(id);
        add(db.book(), {{QStringLiteral("PRENOM"), QStringLiteral("Léa")},
                        {QStringLiteral("NOM"), QStringLiteral("Schneider-Dupont")},
                        {QStringLiteral("ADRESSE"), QStringLiteral("12, rue des Lilas, bât. B")},
                        {QStringLiteral("CP"), QStringLiteral("69003")},
                        {QStringLiteral("VILLE"), QStringLiteral("Lyon")},
                        {QStringLiteral("TEL"), QStringLiteral("04 78 00 00 00")},
                        {QStringLiteral("PORTABLE"), QStringLiteral("06 12 34 56 78")},
                        {QStringLiteral("FAX"), QStringLiteral("04 78 00 00 01")},
                        {QStringLiteral("WEB"), QStringLiteral("https://www.exemple.fr/lea")},
                        {QStringLiteral("MAIL"), QStringLiteral("lea.schneider@exemple.fr")},
                        {QStringLiteral("PHOTO"), QStringLiteral("lea.jpg")},
                        {QStringLiteral("NOTES"), Notes()}});
        for (const char* name : {"Tom Martin", "Inès Bernard", "Hugo Petit"}) {
            const QStringList parts = QString::fromUtf8(name).split(u' ');
            add(db.book(), {{QStringLiteral("PRENOM"), parts[0]},
                            {QStringLiteral("NOM"), parts[1]},
                            {QStringLiteral("PHOTO"), QStringLiteral("empty.jpg")}});
        }
        db.book().first();
        const struct {
            const char* jour;
            const char* mois;
            const char* annee;
            const char* libelle;
        } feasts[] = {{"5", "mars", "2010", "Anniversaire de Léa"},
                      {"14", "février", "", "Saint-Valentin"},
                      {"21", "juin", "", "Fête de la musique"},
                      {"29", "février", "", "Anniversaire de Hugo (bissextile)"}};
        for (const auto& f : feasts)
            add(db.fetes(), {{QStringLiteral("JOUR"), QString::fromUtf8(f.jour)},
                             {QStringLiteral("MOIS"), QString::fromUtf8(f.mois)},
                             {QStringLiteral("ANNEE"), QString::fromUtf8(f.annee)},
                             {QStringLiteral("LIBELLE"), QString::fromUtf8(f.libelle)},
                             {QStringLiteral("FLAG"), *f.annee != 0}});
        const struct {
            int rule;
            const char* libelle;
        } periodic[] = {{2, "Entraînement de handball"},
                        {11, "Argent de poche"},
                        {10, "Rendre les livres au CDI"}};
        for (const auto& e : periodic)
            add(db.periodic(),
                {{QStringLiteral("PERIODE"),
                  QString::fromUtf16(calendar::texts::kPeriodicRules[e.rule])},
                 {QStringLiteral("LIBELLE"), QString::fromUtf8(e.libelle)},
                 {QStringLiteral("NIEME"), e.rule == 11 ? QVariant(15) : QVariant()}});
        for (const char* line :
             {"Cahier grand format 96 pages", "Compas", "Piles pour la calculatrice"})
            add(db.achats(), {{QStringLiteral("LIBELLE"), QString::fromUtf8(line)}});
        for (const char* line : {"Livre de SVT prêté à Tom", "Clé USB empruntée à Inès"})
            add(db.prets(), {{QStringLiteral("LIBELLE"), QString::fromUtf8(line)}});
    }
    void shoot(QWidget* page, const char* file) {
        ASSERT_NE(page, nullptr) << file;
        ASSERT_TRUE(form->grab().save(ShotPath(QString::fromLatin1(file))));
        const QStringList problems = LayoutProblems(page);
        EXPECT_TRUE(problems.isEmpty()) << file << ": " << problems.join(u'\n').toStdString();
    }
    void click(const char* name) {
        auto* w = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    QWidget* holder(PageIndex page, int sub = -1) const {
        if (sub < 0) return form->page(page);
        return form->eventsNotebook()->widget(sub);
    }

    ProgramFolder folder;
    Clock clock;
    std::unique_ptr<TForm1> form;
};

TEST_F(ScreenshotsRecords, AddressBookBrowsingAndModifying) {
    form->showPage(PageIndex::Book);
    shoot(holder(PageIndex::Book), "records_book.png");
    click("BtnModifBook");
    shoot(holder(PageIndex::Book), "records_book_modify.png");
    click("BtnQuitBook");
    click("BtnAddBook");
    shoot(holder(PageIndex::Book), "records_book_add.png");
    click("BtnQuitBook");
}

TEST_F(ScreenshotsRecords, EventsPagesBrowsingAndEditing) {
    const struct {
        int sub;
        const char* file;
        const char* edit;
        const char* quit;
    } pages[] = {{0, "records_feasts", "BtnModifFetes", "BtnQuitFetes"},
                 {1, "records_periodic", "BtnModifPeriod", "BtnQuitPeriod"},
                 {2, "records_purchases", "BtnAddAchats", "BtnQuitAchats"},
                 {3, "records_loans", "BtnModifPrets", "BtnQuitPrets"}};
    for (const auto& p : pages) {
        form->showPage(PageIndex::Events, p.sub);
        if (p.sub == 1) form->database().periodic().moveToRecNo(2);  // the N rule
        // The page, not the shell's column of buttons on their stars.
        shoot(holder(PageIndex::Events, p.sub), (std::string(p.file) + ".png").c_str());
        click(p.edit);
        shoot(holder(PageIndex::Events, p.sub), (std::string(p.file) + "_edit.png").c_str());
        click(p.quit);
    }
}

}  // namespace
}  // namespace velmora::testing
