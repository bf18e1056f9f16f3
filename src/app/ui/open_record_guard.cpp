#include "app/ui/open_record_guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QStackedWidget>

#include "app/logic/shell_texts.h"
#include "reminders/ui/alert_window.h"
#include "reminders/ui/scrolling_label_widget.h"

namespace velmora {

OpenRecordGuard::OpenRecordGuard(Parts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {
    // Logging out with a record open asks as a close does, when the session
    // lets the program ask; otherwise nothing half-checked is stored.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!openEdit_) return;
        if (manager.allowsInteraction()) {
            if (!settleOpenEdit()) manager.cancel();
            manager.release();
        } else {
            openEdit_->abandonOpenEdit();
        }
    });
}

void OpenRecordGuard::setLocked(bool on) {
    if (on && !locked_) lockedPage_ = parts_.notebook.currentIndex();
    locked_ = on;
}

bool OpenRecordGuard::turnBack() {
    if (!locked_ || lockedPage_ < 0) return false;
    parts_.notebook.setCurrentIndex(lockedPage_);
    return true;
}

bool OpenRecordGuard::mayClose() {
    commitOpenCellEditors();
    return settleOpenEdit();
}

void OpenRecordGuard::commitOpenCellEditors() {
    // The view itself tells its cell editors from other widgets it holds.
    for (auto* view : parts_.window.findChildren<QAbstractItemView*>()) {
        for (QWidget* editor :
             view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (editor->isVisible())
                QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, editor));
        }
    }
}

bool OpenRecordGuard::settleOpenEdit() {
    if (!openEdit_) return true;
    // The student sees what the question is about.
    if (parts_.window.isHidden() || parts_.window.isMinimized()) parts_.showWindow();
    turnBack();
    reminders::TAvertissement* alert = parts_.alert();
    if (alert->isShowing()) return false;
    alert->label()->setTag(1);
    alert->label()->setCaption(shell_texts::SaveBeforeClosingQuestion());
    switch (alert->ShowModal()) {
        case reminders::TAvertissement::ResultYes:
            return !openEdit_ || openEdit_->saveOpenEdit();
        case reminders::TAvertissement::ResultNo:
            if (openEdit_) openEdit_->abandonOpenEdit();
            return true;
        default:
            return false;  // the question closed otherwise: the program stays
    }
}

void OpenRecordGuard::endOnSignal() {
    if (terminating_) return;
    terminating_ = true;
    // Open boxes and questions end as "Non"; their loops unwind first, then
    // the program ends from the main loop, with no action half-way.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (openEdit_) openEdit_->abandonOpenEdit();
            commitOpenCellEditors();
            parts_.endProgram();
        },
        Qt::QueuedConnection);
}

}  // namespace velmora
