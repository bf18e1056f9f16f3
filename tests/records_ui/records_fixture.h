#pragma once

// The real main window over a fresh copy of the delivered program folder,
// for the address book and the events pages: contacts and lines put into
// the tables directly, the web and e-mail links caught before they reach
// the desktop, the alert window and message boxes answered.

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QUrl>

#include "tasks_ui/planning_fixture.h"

namespace velmora::testing {

// Catches the links handed to the desktop.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

class RecordsUiTest : public PlanningUiTest {
protected:
    void SetUp() override {
        PlanningUiTest::SetUp();
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &links, "open");
        photos = folder.file(QStringLiteral("photos"));
        elsewhere = folder.file(QStringLiteral("elsewhere"));
        QDir().mkpath(elsewhere);
    }
    void TearDown() override {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        PlanningUiTest::TearDown();
    }

    // Appends records straight into a table (field, value pairs).
    void addRecord(store::TableId id, const QList<std::pair<QString, QVariant>>& values) {
        store::Dataset& t = form->database().table(id);
        form->database().ensureOpen(id);
        t.setReadOnly(false);
        t.append();
        for (const auto& [field, value] : values) t.setValue(field, value);
        t.post();
        t.setReadOnly(true);
    }
    void addContact(const QString& first, const QString& last, const QString& photo = {}) {
        addRecord(store::TableId::Book, {{QStringLiteral("PRENOM"), first},
                                         {QStringLiteral("NOM"), last},
                                         {QStringLiteral("PHOTO"), photo}});
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList photoFiles() const {
        return QDir(photos).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    bool navigationLocked() const { return !child(QStringLiteral("Image4"))->isEnabled(); }
    QStringList todoTexts() const {
        QStringList out;
        auto* list = child<QListView>(QStringLiteral("ListBoxTodo"));
        for (int i = 0; list && i < list->model()->rowCount(); ++i)
            out << list->model()->index(i, 0).data().toString();
        return out;
    }
    bool todoMentions(const QString& text) const {
        for (const QString& item : todoTexts())
            if (item.contains(text)) return true;
        return false;
    }

    LinkCatcher links;
    QString photos, elsewhere;
};

}  // namespace velmora::testing
