#include "backups/ui/restore_flow.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

#include "backups/logic/backup_texts.h"
#include "backups/logic/daily_backup.h"
#include "common/app_context.h"
#include "common/clock.h"
#include "common/error.h"
#include "common/shell.h"
#include "store/database.h"
#include "tasks/logic/planning_source.h"

namespace velmora::backups {

RestoreFlow::RestoreFlow(AppContext& context, QString programFolder, QWidget& window)
    : QObject(&window), ctx_(context), programFolder_(std::move(programFolder)) {
    setObjectName(QStringLiteral("RestoreBackupFlow"));
    chooseDay = [&window](const QList<QDate>& days) -> std::optional<QDate> {
        QStringList items;
        for (QDate d : days) items << texts::DayName(d);
        bool ok = false;
        const QString item = QInputDialog::getItem(&window, texts::RestoreCaption(),
                                                   texts::ChooseDay(), items, 0, false, &ok);
        if (!ok) return std::nullopt;
        const qsizetype i = items.indexOf(item);
        return i >= 0 ? std::optional<QDate>(days[i]) : std::nullopt;
    };
    ask = [&window](const QString& question) {
        return QMessageBox::question(&window, texts::RestoreCaption(), question) ==
               QMessageBox::Yes;
    };
    showMessage = [&window](const QString& text) {
        QMessageBox::information(&window, texts::RestoreCaption(), text);
    };
}

void RestoreFlow::run() {
    const QList<QDate> days = AvailableBackups(programFolder_);
    if (days.isEmpty()) {
        showMessage(texts::NoBackups());
        return;
    }
    const std::optional<QDate> day = chooseDay(days);
    if (!day) return;
    for (int i = 0; i < store::kTableCount; ++i) {
        if (ctx_.db.table(static_cast<store::TableId>(i)).isEditing()) {
            showMessage(texts::FinishEditing());
            return;
        }
    }
    if (!ask(texts::RestoreQuestion(*day))) return;
    // Closed, the tables release their locks and nothing writes meanwhile.
    ctx_.db.closeAll();
    QString message;
    try {
        message = texts::Restored(*day, RestoreBackup(programFolder_, *day, ctx_.clock.now()));
    } catch (const Error& e) {
        message = e.message();
    }
    ctx_.db.EnsureTablesOpen(0);
    ctx_.planning.reload();
    ctx_.shell.calendarRefresh();
    showMessage(message);
}

}  // namespace velmora::backups
