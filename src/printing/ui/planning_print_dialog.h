#pragma once

// TFRepPlanning, "Impression du planning": the kind of planning ("Mensuel"
// or "Quinzaine"), the period, and "Prévisualiser", which opens the kind's
// viewer. It keeps the printer the viewers lay their pages out for and print
// on, so a printer chosen in a viewer is the one of the next print.

#include <QDialog>
#include <functional>
#include <memory>

#include "printing/logic/planning_period.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QRadioButton;
class QGroupBox;
class QToolButton;

namespace velmora {
struct AppContext;
}

namespace velmora::printing {

class PlanningViewer;

class TFRepPlanning : public QDialog {
    Q_OBJECT
public:
    explicit TFRepPlanning(AppContext& context, QWidget* parent = nullptr);
    ~TFRepPlanning() override;

    const PlanningPeriod& period() const { return period_; }
    QPrinter& printer() { return *printer_; }

    // Shows a viewer modally (replaceable for tests); the viewer is destroyed after.
    std::function<void(PlanningViewer&)> showViewer;

    void FormActivate();
    void RadioGroup1Click();
    void SpinButton1DownClick();
    void SpinButton1UpClick();
    void SpinButton2UpClick();
    void SpinButton2DownClick();
    void BtnPreviewClick();
    void BtnQuitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    AppContext& ctx_;
    PlanningPeriod period_;
    std::unique_ptr<QPrinter> printer_;
    QGroupBox* radioGroup_;
    QRadioButton* monthly_;
    QRadioButton* fortnight_;
    QListWidget* list_;
    QLabel* label3_;
    QLineEdit* edit2_;
    QWidget* spin2_;
    QLabel* label5_;
    QLabel* label6_;
};

}  // namespace velmora::printing
