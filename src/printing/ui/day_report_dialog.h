#pragma once

// TFormprttoday: the first and last hour of the day report. The hours keep
// their values from one opening to the next.

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace velmora::printing {

class TFormprttoday : public QDialog {
    Q_OBJECT
public:
    explicit TFormprttoday(QWidget* parent = nullptr);

    // Prepares and shows the report for the hours; the dialog stays open.
    std::function<void(int firstHour, int lastHour)> preview;

    QComboBox* start() const { return debut_; }
    QComboBox* end() const { return fin_; }
    QLabel* error() const { return label4_; }

    void BtnPreviewClick();
    void BtnQuitClick();

private:
    QComboBox* debut_;
    QComboBox* fin_;
    QLabel* label4_;
};

}  // namespace velmora::printing
