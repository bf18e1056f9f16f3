#pragma once

// The real main window over a fresh program folder with school tables the
// test fills, driven through the named controls of the school pages.

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>

#include "store/database.h"
#include "tasks_ui/planning_fixture.h"

namespace velmora::testing {

class SchoolUiTest : public PlanningUiTest {
protected:
    store::Database& db() const { return form->database(); }

    void add(store::Dataset& t, const QList<std::pair<QString, QVariant>>& values) {
        db().EnsureTablesOpen(4);
        t.setReadOnly(false);
        t.append();
        for (const auto& [f, v] : values) t.setValue(f, v);
        t.post();
        t.setReadOnly(true);
    }
    void addSubject(const QString& name) { add(db().matieres(), {{QStringLiteral("NOM"), name}}); }
    void addClass(const QString& subject, const char* start, const char* end, int day) {
        add(db().horaires(), {{QStringLiteral("MATIERE"), subject},
                              {QStringLiteral("DEBUT"), QString::fromLatin1(start)},
                              {QStringLiteral("FIN"), QString::fromLatin1(end)},
                              {QStringLiteral("JOUR"), QString::number(day)}});
    }
    void addMark(const QString& subject, double mark) {
        add(db().resultats(),
            {{QStringLiteral("MATIERE"), subject}, {QStringLiteral("NOTE"), mark}});
    }

    // Through the school menu, as the user goes.
    void openSchoolPage(const char* entry) {
        form->show();
        click(QStringLiteral("Btnschool"));
        auto* menu = child<QMenu>(QStringLiteral("PopupMenuschool"));
        ASSERT_NE(menu, nullptr);
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr);
        menu->hide();
        action->trigger();
    }
    // Replaces the text of an edit as the user would: select all, type.
    void retype(const QString& name, const QString& text) {
        auto* e = child<QLineEdit>(name);
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        type(name, text);
    }
    bool enabled(const QString& name) const {
        QWidget* w = child(name);
        return w && w->isEnabled();
    }
    QString labelText(const QString& name) const {
        auto* l = child<QLabel>(name);
        return l ? l->text() : QString();
    }
    std::vector<QStringList> classesOnDisk() const {
        return onDisk(QStringLiteral("horaires.dbf"));
    }
    std::vector<QStringList> marksOnDisk() const { return onDisk(QStringLiteral("resultats.DBF")); }
};

}  // namespace velmora::testing
