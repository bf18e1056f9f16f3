#pragma once

// The real main window over a fresh copy of the delivered program folder,
// turned to the planning page, with helpers that answer the alert window
// and message boxes the way a user would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>

#include "app/ui/main_window.h"
#include "common/clock.h"
#include "platform/dbf/dbf_table.h"
#include "reminders/ui/alert_window.h"
#include "reminders/ui/scrolling_label_widget.h"
#include "support/data_folder.h"
#include "tasks/ui/planning_page.h"
#include "tasks/ui/planning_table_widget.h"

namespace velmora::testing {

// What the alert window showed, and how it was answered.
struct AlertSeen {
    QString text;
    bool question = false;
};

// Answers every alert window and message box that comes up, while it lives.
class Responder : public QObject {
public:
    explicit Responder(QWidget* form) : form_(form) {
        connect(&timer_, &QTimer::timeout, this, &Responder::poll);
        timer_.start(5);
    }
    // Answers for the coming questions, in order; "Oui" once they run out.
    std::deque<bool> answers;
    std::vector<AlertSeen> alerts;
    QStringList boxes;  // texts of the message boxes, closed with OK

private:
    void poll() {
        for (auto* alert : form_->findChildren<reminders::TAvertissement*>()) {
            if (!alert->isVisible()) continue;
            const bool question = alert->label()->Tag() == 1;
            alerts.push_back({alert->label()->Caption(), question});
            bool yes = true;
            if (question && !answers.empty()) {
                yes = answers.front();
                answers.pop_front();
            }
            auto* button = alert->findChild<QPushButton*>(yes ? QStringLiteral("BtnOK")
                                                              : QStringLiteral("BtnNo"));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            boxes << box->text();
            box->accept();
        }
    }
    QWidget* form_;
    QTimer timer_;
};

struct TaskRecord {
    QDate date;
    QString debut, fin, code, priorite, libelle;
};

class PlanningUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.setFixed(QDateTime(kToday, QTime(10, 0)));
        form = std::make_unique<TForm1>(folder.path(), clock);
        form->setFatalMessageHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        form->setQuitHandler([] {});
        form->FormActivate();
        responder = std::make_unique<Responder>(form.get());
    }
    void TearDown() override {
        responder.reset();
        form.reset();
    }

    template <typename T = QWidget>
    T* child(const QString& name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    tasks::PlanningPage* page() const { return form->findChild<tasks::PlanningPage*>(); }
    tasks::TPlanningGrid* grid() const { return page()->grid(); }

    void click(const QString& name) {
        auto* w = child(name);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << name.toStdString() << " is hidden";
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    void openPlanning() {
        form->show();
        click(QStringLiteral("Image14"));
    }
    bool shown(const QString& name) const {
        QWidget* w = child(name);
        return w && w->isVisible();
    }
    QString caption(const QString& name) const {
        auto* b = child<QAbstractButton>(name);
        return b ? b->text() : QString();
    }
    // Types text into a control, character by character.
    void type(const QString& name, const QString& text) {
        QWidget* w = child(name);
        w->setFocus();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, c, {});
    }

    // Puts tasks straight into the table, then reloads the page.
    void addTasks(const std::vector<TaskRecord>& tasks) {
        store::Dataset& t = form->database().task();
        form->database().ensureOpen(store::TableId::Task);
        t.setReadOnly(false);
        for (const TaskRecord& r : tasks) {
            t.append();
            if (r.date.isValid()) t.setValue(u"DATE", r.date);
            t.setValue(u"DEBUT", r.debut);
            t.setValue(u"FIN", r.fin);
            t.setValue(u"CODE", r.code);
            t.setValue(u"PRIORITE", r.priorite);
            t.setValue(u"LIBELLE", r.libelle);
            t.post();
        }
        t.setReadOnly(true);
        form->reloadPlanning();
    }
    void addProject(const QString& code, const QString& libelle) {
        store::Dataset& p = form->database().projects();
        form->database().ensureOpen(store::TableId::Projects);
        p.setReadOnly(false);
        p.append();
        p.setValue(u"CODE", code);
        p.setValue(u"LIBELLE", libelle);
        p.post();
        p.setReadOnly(true);
    }

    // The live records of a table as another program reads them from disk.
    std::vector<QStringList> onDisk(const QString& fileName) const {
        auto table = dbf::Table::open(folder.dataPath() + fileName);
        std::vector<QStringList> out;
        for (int i = 0; i < table->recordCount(); ++i) {
            if (table->isDeleted(i)) continue;
            QStringList values;
            for (const QVariant& v : table->values(i))
                values << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                          : v.toString().trimmed());
            out.push_back(values);
        }
        return out;
    }
    std::vector<QStringList> tasksOnDisk() const { return onDisk(QStringLiteral("task.DBF")); }

    static inline const QDate kToday{2026, 3, 15};
    ProgramFolder folder;
    Clock clock;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<Responder> responder;
};

}  // namespace velmora::testing
