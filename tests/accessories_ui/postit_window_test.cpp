// The post-it window through its menu items: what is written where, when it
// asks, and that no way out loses a note it could not write.

#include "accessories/ui/postit_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <deque>

#include "accessories/logic/accessories_texts.h"
#include "accessories/ui/plain_text_printer.h"
#include "app_ui/shell_fixture.h"
#include "common/error.h"
#include "platform/desktop/print_support.h"
#include "platform/richtext/rtf.h"

namespace velmora::accessories {
namespace {

QByteArray Slurp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

QString NoteText(const QString& path) {
    QTextDocument doc;
    richtext::ReadRichTextFile(path, doc);
    return doc.toPlainText();
}

void WriteNote(const QString& path, const QString& text) {
    QTextDocument doc;
    doc.setPlainText(text);
    richtext::WriteRtfFile(path, doc);
}

struct RecordingPrinter : PlainTextPrinter {
    int copies = 0;
    QList<QStringList> jobs;
    int askCopies(QWidget*) override { return copies; }
    void printJob(const QStringList& lines) override { jobs.append(lines); }
};

class PostitTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TFPostit>(folder());
        TFPostit::Prompts prompts;
        prompts.askYesNo = [this](const QString& q) {
            questions << q;
            if (answers.empty()) return false;
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        };
        prompts.message = [this](const QString& m, const QString&) { messages << m; };
        prompts.openFile = [this](const QString& f, const QString& proposed) {
            dialogs << f + u'|' + proposed;
            return openAnswer;
        };
        prompts.saveFile = [this](const QString& f, const QString& proposed) {
            dialogs << f + u'|' + proposed;
            return saveAnswer;
        };
        window->setPrompts(prompts);
        auto rec = std::make_unique<RecordingPrinter>();
        printer = rec.get();
        window->setPrinter(std::move(rec));
    }
    QString folder() const { return dir.path() + u'/'; }
    QString postit() const { return folder() + QStringLiteral("Postit.rtf"); }
    void open() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void menu(const char* name) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    void type(const QString& text) {
        QTextEdit* edit = window->editor();
        edit->moveCursor(QTextCursor::End);
        // keyClicks asserts on accented letters.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    QTemporaryDir dir;
    std::unique_ptr<TFPostit> window;
    RecordingPrinter* printer = nullptr;
    std::deque<bool> answers;
    QStringList questions, messages, dialogs;
    QString openAnswer, saveAnswer;
};

TEST_F(PostitTest, FirstOpeningIsAnEmptyYellowNoteThatQuitsWithoutAQuestion) {
    open();
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Panel1"))->size(), QSize(442, 236));
    EXPECT_EQ(window->editor()->palette().color(QPalette::Base), QColor(255, 255, 204));
    EXPECT_EQ(QApplication::focusWidget(), window->editor());
    EXPECT_EQ(window->menu()->title(), QStringLiteral("Post it"));
    QStringList items;
    for (QAction* a : window->menu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u' ' + a->text());
    EXPECT_EQ(items.join(u','),
              QStringLiteral("Ouvrir1 Ouvrir,-,Couper1 Couper,Copier1 Copier,Past1 Coller,-,"
                             "Enregistrer1 Enregistrer,Enregistrersous1 Enregistrer sous,"
                             "Imprimer1 Imprimer,-,Fermer1 Quitter"));
    EXPECT_TRUE(window->editor()->toPlainText().isEmpty());

    menu("Fermer1");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Slurp(postit()), QByteArray("<absent>"));
}

TEST_F(PostitTest, QuitterAnsweredNoWritesNothing) {
    WriteNote(postit(), QStringLiteral("ancien"));
    const QByteArray before = Slurp(postit());
    open();
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("ancien"));
    type(QStringLiteral(" et nouveau"));
    answers = {false};
    menu("Fermer1");
    EXPECT_EQ(questions, QStringList{QStringLiteral("Voulez vous sauver votre PostIt ?")});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Slurp(postit()), before);
}

TEST_F(PostitTest, EnregistrerWritesAndKeepsTheModifiedFlag) {
    open();
    type(QStringLiteral("Rendre le DM"));
    menu("Enregistrer1");
    EXPECT_EQ(NoteText(postit()), QStringLiteral("Rendre le DM"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->note().modified());
    // So "Quitter" asks again; "Oui" writes again.
    type(QStringLiteral(" lundi"));
    answers = {true};
    menu("Fermer1");
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(NoteText(postit()), QStringLiteral("Rendre le DM lundi"));
}

TEST_F(PostitTest, OuvrirAsksFirstThenEnregistrerRewritesTheOtherNote) {
    const QString other = folder() + QStringLiteral("sport.rtf");
    WriteNote(other, QStringLiteral("Baskets"));
    open();
    type(QStringLiteral("brouillon"));
    openAnswer = other;
    answers = {false};
    menu("Ouvrir1");
    EXPECT_EQ(questions, QStringList{QStringLiteral("Voulez vous sauver votre PostIt ?")});
    EXPECT_EQ(dialogs, QStringList{dir.path() + QStringLiteral("|PostIt.rtf")});
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Baskets"));
    EXPECT_EQ(window->menu()->title(), QStringLiteral("sport"));
    EXPECT_FALSE(window->note().modified());

    type(QStringLiteral(" et short"));
    menu("Enregistrer1");
    EXPECT_EQ(NoteText(other), QStringLiteral("Baskets et short"));
    EXPECT_EQ(Slurp(postit()), QByteArray("<absent>"));

    // "Oui" before another opening saves the note being left.
    answers = {true};
    openAnswer = postit();
    WriteNote(postit(), QStringLiteral("défaut"));
    type(QStringLiteral("!"));
    menu("Ouvrir1");
    EXPECT_EQ(NoteText(other), QStringLiteral("Baskets et short!"));
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("défaut"));
    EXPECT_EQ(dialogs.last(), dir.path() + QStringLiteral("|sport.rtf"));
}

TEST_F(PostitTest, EnregistrerSousCancelledKeepsTheFlagChosenClearsIt) {
    open();
    type(QStringLiteral("Idées"));
    menu("Enregistrersous1");
    EXPECT_TRUE(window->note().modified());
    answers = {false};
    menu("Fermer1");
    EXPECT_EQ(questions.size(), 1);

    open();
    type(QStringLiteral("Liste & idées"));
    saveAnswer = folder() + QStringLiteral("a&b.rtf");
    menu("Enregistrersous1");
    EXPECT_EQ(NoteText(saveAnswer), QStringLiteral("Liste & idées"));
    EXPECT_FALSE(window->note().modified());
    EXPECT_EQ(window->menu()->title(), QStringLiteral("a&&b"));  // no mnemonic
    questions.clear();
    menu("Fermer1");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Slurp(postit()), QByteArray("<absent>"));
}

TEST_F(PostitTest, ANoteThatCannotBeWrittenKeepsTheWindowOpenWhicheverWayOut) {
    WriteNote(postit(), QStringLiteral("protégé"));
    QFile::setPermissions(postit(), QFileDevice::ReadOwner);
    open();
    type(QStringLiteral(" et modifié"));
    const QString typed = window->editor()->toPlainText();

    answers = {true, true, true};
    menu("Fermer1");
    window->close();  // the system's close
    QTest::keyClick(window->editor(), Qt::Key_Escape);
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(messages, QStringList(3, QStringLiteral("Erreur écriture memo !")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->editor()->toPlainText(), typed);
    EXPECT_EQ(NoteText(postit()), QStringLiteral("protégé"));

    // Nor does "Ouvrir" replace it.
    openAnswer = folder() + QStringLiteral("autre.rtf");
    WriteNote(openAnswer, QStringLiteral("autre"));
    answers = {true};
    menu("Ouvrir1");
    EXPECT_EQ(window->editor()->toPlainText(), typed);
    EXPECT_EQ(window->note().file(), postit());

    answers = {false};
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PostitTest, TwoCopiesAreTwoPlainTextJobs) {
    open();
    QTextCursor cursor(window->editor()->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Devoirs"), bold);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Histoire p. 12"));
    printer->copies = 2;
    menu("Imprimer1");
    const QStringList lines{QStringLiteral("Velmora Planning"), QString(),
                            QStringLiteral("Devoirs"), QStringLiteral("Histoire p. 12")};
    EXPECT_EQ(printer->jobs, (QList<QStringList>{lines, lines}));

    printer->copies = 0;  // the print dialog cancelled
    menu("Imprimer1");
    EXPECT_EQ(printer->jobs.size(), 2);
}

TEST(PostitPrinter, ALongNoteTurnsPagesAndWrapsLongLines) {
    QTemporaryDir dir;
    const std::unique_ptr<desktop::Printer> module = desktop::NewPrinter();
    QPrinter& printer = module->qprinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    auto pages = [&](const QStringList& lines) {
        printer.setOutputFileName(dir.filePath(QStringLiteral("note.pdf")));
        EXPECT_TRUE(PrintPlainText(*module, lines));
        const QString pdf = QString::fromLatin1(Slurp(printer.outputFileName()));
        return int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    };
    const int one = pages({QStringLiteral("Velmora Planning"), QString(), QStringLiteral("x")});
    EXPECT_EQ(one, 1);
    QStringList many(150, QStringLiteral("ligne"));
    EXPECT_GE(pages(many), 2);
    // One line of two pages' worth of words still prints all of it.
    EXPECT_GE(pages({QStringList(3000, QStringLiteral("mot")).join(u' ')}), 2);
}

// The window's own printer without a loadable print module: "Imprimer" says
// why, and the window runs on.
TEST_F(PostitTest, WithoutThePrintModuleImprimerSaysWhy) {
    const QString module = dir.filePath(QStringLiteral("velmora-print.so"));
    window->setPrinter(std::make_unique<SystemPrinter>());
    QStringList details;
    TFPostit::Prompts prompts;
    prompts.message = [&](const QString& m, const QString& detail) {
        messages << m;
        details << detail;
    };
    window->setPrompts(prompts);
    open();
    desktop::SetPrintModulePath(module);
    menu("Imprimer1");
    desktop::SetPrintModulePath(QStringLiteral(VELMORA_PRINT_MODULE));
    EXPECT_EQ(messages, QStringList{texts::PrintError()});
    EXPECT_EQ(details, QStringList{desktop::print_texts::ModuleMissing(module)});
    EXPECT_TRUE(window->isVisible());
}

using PostitFromMainWindow = velmora::testing::ShellTest;

TEST_F(PostitFromMainWindow, EachClickOpensAFreshWindowOnTheDefaultNote) {
    WriteNote(folder.file(QStringLiteral("Postit.rtf")), QStringLiteral("Penser au CDI"));
    WriteNote(folder.file(QStringLiteral("autre.rtf")), QStringLiteral("autre"));
    QStringList seen;
    auto act = [&](bool openOther) {
        QTimer::singleShot(0, form.get(), [&, openOther] {
            auto* postit = qobject_cast<TFPostit*>(QApplication::activeModalWidget());
            ASSERT_NE(postit, nullptr);
            seen << postit->menu()->title() + u':' + postit->editor()->toPlainText();
            if (openOther) {
                TFPostit::Prompts prompts;
                prompts.openFile = [&](const QString&, const QString&) {
                    return folder.file(QStringLiteral("autre.rtf"));
                };
                postit->setPrompts(prompts);
                postit->Ouvrir1Click();
            }
            postit->Fermer1Click();
        });
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("Image3")), Qt::LeftButton);
    };
    act(true);
    EXPECT_EQ(form->findChild<TFPostit*>(), nullptr);
    act(false);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Post it:Penser au CDI"),
                                 QStringLiteral("Post it:Penser au CDI")}));
}

}  // namespace
}  // namespace velmora::accessories
