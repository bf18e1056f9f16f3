#pragma once

// TFRepPlanning, "Impression du planning": the kind of planning ("Mensuel"
// or "Quinzaine"), the period, and "Prévisualiser", which opens the kind's
// viewer. It keeps the printer the viewers lay their pages out for and print
// on, so a printer chosen in a viewer is the one of the next print; the
// printer is made at the first "Prévisualiser" (it loads the print module).

#include <QDialog>
#include <functional>
#include <memory>

#include "platform/desktop/printer.h"
#include "printing/logic/planning_period.h"

class QLabel;
class QLineEdit;
class QListWidget;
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
    // The viewers' printer, made at the first call. Throws Error with the
    // French cause when the print module cannot be loaded.
    desktop::Printer& printer();

    // Shows a viewer modally (replaceable for tests); the viewer is destroyed after.
    std::function<void(PlanningViewer&)> showViewer;
    // A message (replaceable for tests).
    std::function<void(const QString&)> showError;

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
    std::unique_ptr<desktop::Printer> printer_;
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
