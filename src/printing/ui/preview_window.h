#pragma once

// TForm9: the report preview window. Panel1, a lime strip of eleven flat
// buttons (three zoom modes, page navigation, loading and saving a prepared
// report, printing, closing) above frPreview1. Shown maximised and modal
// by the print actions once the report is prepared; "Fermer" is the way out.

#include <QDialog>
#include <functional>

#include "platform/report/prepared_report.h"

class QToolButton;
class QFrame;

namespace velmora::printing {

class PreviewWidget;

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    PreviewWidget* preview() const { return preview_; }
    QToolButton* button(int n) const;  // frSpeedButton1 .. frSpeedButton11

    // The dialogs, replaceable for tests: a file to open (empty: cancelled),
    // a file to save with the chosen filter, the printing, a message.
    std::function<QString()> chooseOpenFile;
    std::function<QString(QString* selectedFilter)> chooseSaveFile;
    std::function<void(const report::PreparedReport&)> print;
    std::function<void(const QString&)> showError;

    // Shows the window maximised and modal; returns its modal result.
    int showModalMaximised();

    void FormActivate();
    void frSpeedButton1Click();   // zoom whole page
    void frSpeedButton2Click();   // zoom 100 %
    void frSpeedButton3Click();   // zoom page width
    void frSpeedButton4Click();   // first page
    void frSpeedButton5Click();   // previous page
    void frSpeedButton6Click();   // next page
    void frSpeedButton7Click();   // last page
    void frSpeedButton8Click();   // load a prepared report
    void frSpeedButton9Click();   // save (or export to PDF)
    void frSpeedButton10Click();  // print
    void frSpeedButton11Click();  // close, modal result OK

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QFrame* panel_;
    PreviewWidget* preview_;
    QToolButton* buttons_[11] = {};
};

}  // namespace velmora::printing
