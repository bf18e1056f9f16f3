// "Restaurer une sauvegarde…" in the options dialog of the real main window:
// the day chosen, the question, the tables put back and shown again.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "accessories/ui/options_dialog.h"
#include "app_ui/shell_fixture.h"
#include "backups/logic/daily_backup.h"
#include "backups/ui/restore_flow.h"
#include "platform/dbf/dbf_table.h"
#include "store/database.h"
#include "store/edit_session.h"
#include "tasks/logic/planning.h"

namespace velmora::accessories {
namespace {

class RestoreBackupTest : public velmora::testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        flow =
            form->options()->findChild<backups::RestoreFlow*>(QStringLiteral("RestoreBackupFlow"));
        ASSERT_NE(flow, nullptr);
        flow->chooseDay = [this](const QList<QDate>& days) -> std::optional<QDate> {
            offered = days;
            return chosen;
        };
        flow->ask = [this](const QString& q) {
            questions << q;
            return answer;
        };
        flow->showMessage = [this](const QString& m) { messages << m; };
    }
    void addTask(const QString& text) {
        store::Database& db = form->database();
        db.EnsureTablesOpen(1);
        store::Dataset& task = db.task();
        store::EditSession session(task, store::EditSession::Kind::Append);
        task.setValue(u"DATE", QDate(2026, 12, 24));
        task.setValue(u"LIBELLE", text);
        session.commit();
    }
    QStringList tasksOnDisk() {
        auto table = dbf::Table::open(folder.dataPath() + QStringLiteral("task.DBF"));
        QStringList texts;
        for (int r = 0; r < table->recordCount(); ++r)
            if (!table->isDeleted(r)) texts << table->value(r, 5).toString().trimmed();
        return texts;
    }
    void press() {
        auto* button = form->options()->findChild<QPushButton*>(QStringLiteral("BtnRestoreBackup"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("Restaurer une sauvegarde…"));
        button->click();
    }
    backups::RestoreFlow* flow = nullptr;
    QList<QDate> offered;
    std::optional<QDate> chosen;
    QStringList questions, messages;
    bool answer = true;
};

TEST_F(RestoreBackupTest, PutsTheChosenDayBackAndShowsIt) {
    press();  // no backup yet
    EXPECT_EQ(messages, QStringList{QStringLiteral("Il n'y a encore aucune sauvegarde.")});
    addTask(QStringLiteral("Exposé"));
    ASSERT_TRUE(backups::MakeDailyBackup(folder.path(), QDate(2026, 12, 23)));
    addTask(QStringLiteral("Erreur"));
    ASSERT_EQ(tasksOnDisk(), (QStringList{QStringLiteral("Exposé"), QStringLiteral("Erreur")}));

    chosen.reset();  // the choice cancelled
    press();
    EXPECT_EQ(offered, QList<QDate>{QDate(2026, 12, 23)});
    EXPECT_TRUE(questions.isEmpty());
    chosen = QDate(2026, 12, 23);
    answer = false;
    press();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("23/12/2026")));
    EXPECT_EQ(tasksOnDisk().size(), 2);

    answer = true;
    press();
    EXPECT_EQ(tasksOnDisk(), QStringList{QStringLiteral("Exposé")});
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(
        QStringLiteral("La sauvegarde du 23/12/2026 est remise en place")))
        << qPrintable(messages.last());
    // Open again, on the restored files.
    EXPECT_TRUE(form->database().task().isOpen());
    EXPECT_EQ(form->database().task().recordCount(), 1);
    const tasks::Planning& planning = form->planning();
    ASSERT_EQ(planning.rows().size(), 1u);
    EXPECT_EQ(planning.textsOf(planning.rows()[0]).text, QStringLiteral("Exposé"));
}

TEST_F(RestoreBackupTest, AnOpenRecordComesFirst) {
    ASSERT_TRUE(backups::MakeDailyBackup(folder.path(), QDate(2026, 12, 23)));
    chosen = QDate(2026, 12, 23);
    store::Dataset& task = form->database().task();
    form->database().EnsureTablesOpen(1);
    store::EditSession session(task, store::EditSession::Kind::Append);
    press();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(messages.last(),
              QStringLiteral("Terminez d'abord la saisie en cours (Valider ou Abandonner)."));
    EXPECT_TRUE(session.isOpen());
}

}  // namespace
}  // namespace velmora::accessories
