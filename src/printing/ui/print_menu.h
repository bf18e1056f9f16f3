#pragma once

// PopupMenuprint: the ten items of the print button's menu, all handled by
// ResultatsscolairesprintClick. A table report whose table is empty shows
// its message; otherwise it is prepared and shown in the preview window.
// A template that cannot be read, or a preparation that fails, shows its
// message and opens no preview, and the pages of an earlier report are
// dropped so that they can never be taken for this one.

#include <QObject>
#include <functional>

#include "printing/logic/print_reports.h"

class QMenu;
class QWidget;

namespace velmora {
struct AppContext;
}

namespace velmora::printing {

class TForm9;
class TFormprttoday;
class TFRepPlanning;

class PrintMenu : public QObject {
    Q_OBJECT
public:
    // Fills `menu` (the main window's PopupMenuprint). The preview window, the
    // day dialog and the planning dialog are children of `window`, each
    // created the first time it is needed (the printer behind them loads
    // the print support) and kept for the run.
    PrintMenu(AppContext& context, QMenu& menu, QWidget& window);

    TForm9* preview();
    TFormprttoday* dayDialog();
    TFRepPlanning* planningDialog();

    // Shows the planning print dialog modally; replaceable for tests.
    std::function<void()> showPlanningDialog;
    // Plain message box, replaceable for tests.
    std::function<void(const QString&)> showMessage;
    // Shows the preview modally; replaceable for tests.
    std::function<void()> showPreview;
    // Asks where to export the agenda (blank: cancelled); replaceable for tests.
    std::function<QString()> askExportFile;

    void ResultatsscolairesprintClick(QObject* sender);
    // "Exporter l'agenda (iCalendar)…": the whole planner into an .ics file.
    void ExportAgendaClick();

private:
    void tableReport(PrintItem item);
    void planning();
    void dayReport(int firstHour, int lastHour);
    ReportFolders folders() const;

    AppContext& ctx_;
    QMenu& menu_;
    QWidget& window_;
    TForm9* preview_ = nullptr;
    TFormprttoday* dayDialog_ = nullptr;
    TFRepPlanning* planningDialog_ = nullptr;
};

}  // namespace velmora::printing
